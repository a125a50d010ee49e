#pragma once
// The one QApplication of a Qt test program, made on first use and kept until
// the process ends. Without a platform named in the environment the
// offscreen platform is used.

#include <functional>

namespace tandomo::test {

void EnsureQtApplication();

// Runs the event loop until done() holds (true) or ms milliseconds have
// passed (false).
bool WaitFor(const std::function<bool()>& done, int ms);

}  // namespace tandomo::test
