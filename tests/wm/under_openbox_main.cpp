// The window manager tests' program: every window goes to an X server of its
// own with openbox on it, so that placement, frames, stacking and full screen
// are the window manager's, as on a desktop.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>

#include "support/private_display.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The windows go to an X server of our own with openbox on it.
  tandomo::test::PrivateDisplay display({.WindowManager = true, .TrayHost = false});
  if (display.ok()) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    std::fprintf(stderr, "window manager tests skipped: %s\n", display.why().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int qtArgc = 1;
  char name[] = "wm_tests";
  char* qtArgv[] = {name, nullptr};
  int status = 0;
  {
    QApplication app(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");
    status = RUN_ALL_TESTS();
  }
  return status;
}
