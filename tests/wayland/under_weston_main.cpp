// The Wayland tests' program: every window goes to a weston of its own
// (headless, GL renderer), with Qt's Wayland platform, as in a Wayland
// session of a desktop.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>

#include "support/private_weston.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tandomo::test::PrivateWeston weston;
  if (weston.ok()) {
    qputenv("QT_QPA_PLATFORM", "wayland");
  } else {
    std::fprintf(stderr, "Wayland tests skipped: %s\n", weston.why().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int qtArgc = 1;
  char name[] = "wayland_tests";
  char* qtArgv[] = {name, nullptr};
  int status = 0;
  {
    QApplication app(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");
    status = RUN_ALL_TESTS();
  }
  return status;
}
