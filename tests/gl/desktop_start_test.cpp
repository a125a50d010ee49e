// A player started with "-bs" as a user starts it: after its waits it plays
// on the desktop (a window of the desktop type over the whole screen, the
// main and playlist windows gone) and the stored options stay as they were.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/app_paths.h"
#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::PlayerProcess;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

struct DesktopWindow {
  std::string id;
  int width = 0, height = 0;
};

// The top-level windows titled like the video window that carry the desktop
// type, read back with xwininfo and xprop.
std::optional<DesktopWindow> FindDesktopWindow() {
  std::istringstream tree(Output("xwininfo -root -children 2>/dev/null"));
  std::string line;
  while (std::getline(tree, line)) {
    if (line.find("\"Tandomo video\"") == std::string::npos) continue;
    std::istringstream fields(line);
    DesktopWindow window;
    fields >> window.id;
    const std::string type = Output("xprop -id " + window.id + " _NET_WM_WINDOW_TYPE 2>/dev/null");
    if (type.find("_NET_WM_WINDOW_TYPE_DESKTOP") == std::string::npos) continue;
    const std::string info = Output("xwininfo -id " + window.id + " 2>/dev/null");
    std::sscanf(info.c_str() + info.find("Width:"), "Width: %d", &window.width);
    std::sscanf(info.c_str() + info.find("Height:"), "Height: %d", &window.height);
    if (info.find("IsViewable") == std::string::npos) continue;
    return window;
  }
  return std::nullopt;
}

void EnsureApp() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "gl_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

TEST(DesktopStartTest, DashBsPlaysOnTheDesktopAfterItsWaits) {
  if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
  if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
  if (Output("command -v xprop xwininfo").empty()) TANDOMO_CANNOT_RUN("x11-utils missing");
  EnsureApp();
  test::ScopedXdgHome home;
  test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  KeyValueStore store = KeyValueStore(ProgramConfigFolder());
  ASSERT_TRUE(
      store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.175").ok());
  ASSERT_TRUE(
      store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "ExtendedBS", "1").ok());
  ASSERT_TRUE(
      store.WriteString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window", "10 20 30")
          .ok());
  // A first run plays the file and saves it as the one to resume.
  const std::string file = home.dir().File("zones.avi");
  fs::copy_file(test::MediaPath("zones.avi"), file);
  {
    PlayerProcess first(folder.program(), {file});
    ASSERT_TRUE(first.WaitUntilReady());
    // Its auto-save names the file as the one to resume.
    ASSERT_TRUE(test::WaitFor([&] {
      Result<std::vector<std::string>> lines = ReadConfigLines(folder.ConfigPath());
      return lines.ok() && ConfigLines(*lines).Line(25) == file;
    })) << "the first run did not save its file";
    ASSERT_EQ(first.Terminate(), 0);
  }
  ASSERT_TRUE(FindDesktopWindow() == std::nullopt);

  PlayerProcess desktop(folder.program(), {"-bs"});
  // Five seconds of waiting before the start, then one more for the timer.
  std::optional<DesktopWindow> found;
  test::WaitFor([&] {
    found = FindDesktopWindow();
    return found || !desktop.Running();
  });
  ASSERT_TRUE(found.has_value()) << "no window of the desktop type appeared";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(found->width, screen.width());
  EXPECT_EQ(found->height, screen.height());
  // The main and playlist windows are gone: the video window is the only one
  // to see. The picture covers the screen.
  std::vector<std::string> others;
  test::WaitFor([&] {
    std::optional<std::vector<std::string>> titles = test::ViewableWindowTitles(desktop.pid());
    others = {"(windows cannot be seen)"};
    if (!titles) return true;
    others.clear();
    for (const std::string& title : *titles)
      if (title != "Tandomo video") others.push_back(title);
    return others.empty();
  });
  EXPECT_EQ(others, std::vector<std::string>{}) << "windows still shown beside the desktop window";
  const bool green = test::WaitFor([] {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QRgb centre = shot.pixel(shot.width() / 2, shot.height() / 2);
    return qGreen(centre) > 150 && qRed(centre) < 80 && qBlue(centre) < 80;
  });
  EXPECT_TRUE(green) << "the picture's centre box is not on the screen";
  // The extended mode is off in such a run: the window colour stays.
  EXPECT_EQ(store.ReadString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window"),
            "10 20 30");
  EXPECT_EQ(desktop.Terminate(), 0);
  EXPECT_EQ(store.ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile", "ExtendedBS"), "1");
}

}  // namespace
}  // namespace tandomo
