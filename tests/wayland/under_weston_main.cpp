// The Wayland tests' program: every window goes to a weston of its own
// (headless, GL renderer), with Qt's Wayland platform, as in a Wayland
// session of a desktop.

#include <gtest/gtest.h>

#include <QApplication>

#include <signal.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/private_weston.h"

namespace {

// A session bus of the program's own, so that the desktop services the
// tests play (a tray's watcher) are theirs alone; its pid, or -1.
int StartPrivateBus() {
  FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
  if (out == nullptr) return -1;
  char address[512] = {};
  char pid[32] = {};
  const bool read = std::fgets(address, sizeof address, out) != nullptr &&
                    std::fgets(pid, sizeof pid, out) != nullptr;
  ::pclose(out);
  if (!read) return -1;
  std::string text = address;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  ::setenv("DBUS_SESSION_BUS_ADDRESS", text.c_str(), 1);
  return std::atoi(pid);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int bus = StartPrivateBus();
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
  if (bus > 0) ::kill(bus, SIGTERM);
  return status;
}
