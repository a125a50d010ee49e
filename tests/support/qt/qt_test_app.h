#pragma once
// The one QApplication of a Qt test program, made on first use and kept until
// the process ends. Without a platform named in the environment the
// offscreen platform is used. In a program linked with this, WaitFor runs the
// event loop while it waits, once there is an application.

#include "support/wait_for.h"

namespace tandomo::test {

void EnsureQtApplication();

}  // namespace tandomo::test
