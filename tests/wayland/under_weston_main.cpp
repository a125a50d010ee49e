// The Wayland tests' program: every window goes to a weston of its own
// (headless, GL renderer), with Qt's Wayland platform, as in a Wayland
// session of a desktop.

#include <gtest/gtest.h>

#include <QApplication>

#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/private_weston.h"

namespace {

// A session bus of the program's own, so that the desktop services the
// tests play (a tray's watcher, a screen saver, the portal) are theirs
// alone: it starts no service of the machine's on a call; its pid, or -1.
int StartPrivateBus() {
  char config[] = "/tmp/tandomo-bus-XXXXXX";
  const int file = ::mkstemp(config);
  if (file < 0) return -1;
  const std::string busConfig =
      "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
  const bool written =
      ::write(file, busConfig.data(), busConfig.size()) == static_cast<ssize_t>(busConfig.size());
  ::close(file);
  FILE* out = written ? ::popen((std::string("dbus-daemon --fork --print-address=1 "
                                             "--print-pid=1 --config-file=") +
                                 config)
                                    .c_str(),
                                "r")
                      : nullptr;
  if (out == nullptr) {
    ::unlink(config);
    return -1;
  }
  char address[512] = {};
  char pid[32] = {};
  const bool read = std::fgets(address, sizeof address, out) != nullptr &&
                    std::fgets(pid, sizeof pid, out) != nullptr;
  ::pclose(out);
  // The daemon has read its configuration once it printed its address.
  ::unlink(config);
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
