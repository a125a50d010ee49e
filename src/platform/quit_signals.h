#pragma once
// SIGTERM, SIGINT and SIGHUP end the player the orderly way: the message loop
// quits and the close steps (saving included) run as for a closed window.

#include <functional>

namespace tandomo {

// Installs the handlers; onQuit runs on the GUI thread when a signal came.
void QuitOnTerminationSignals(std::function<void()> onQuit);

}  // namespace tandomo
