#pragma once
// The composition of the program: creates the engine, the models and the
// windows in their order, connects them, runs the message loop and shuts down.

#include <QApplication>

#include <string>
#include <vector>

namespace tandomo {

// Runs the player for the command-line arguments (without the program path)
// and returns the process exit status.
int RunPlayer(QApplication& app, std::vector<std::string> args);

}  // namespace tandomo
