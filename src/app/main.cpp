// The program entry: the switches, then the windows, then the message loop.

#include <clocale>
#include <csignal>
#include <string>
#include <vector>

#include <QApplication>

#include "app/player_app.h"
#include "platform/heap_settings.h"
#include "platform/startup_trace.h"
#include "platform/terminal_output.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails with an error the save reports,
  // instead of ending the player on the spot.
  tandomo::StartupMark("main");
  tandomo::UseSteadyHeapSettings();
  std::signal(SIGXFSZ, SIG_IGN);
  // The arguments as given, before Qt takes its own options out of argv.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Before any thread runs: the sound libraries read their settings later.
  tandomo::QuietSoundLibraries();
  // A native child window (the video's, the caption buttons') leaves its
  // siblings plain: each native window is one more X window titled with the
  // program's name.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  tandomo::StartupMark("qapplication");
  // Qt has set the process locale; libmpv needs the C numeric locale.
  std::setlocale(LC_NUMERIC, "C");
  // Only the name, not a display name: Qt appends a display name to every
  // window title, and the main window's caption must stand as it is set.
  // Message boxes take the name as their title.
  QApplication::setApplicationName(QStringLiteral("Tandomo"));
  QApplication::setQuitOnLastWindowClosed(false);
  return tandomo::RunPlayer(app, std::move(args));
}
