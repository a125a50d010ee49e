// Hot keys from outside: the player runs as a real process on an X server of
// its own with a window manager (openbox), and xdotool types at it as a user
// would. The effect is read from its window titles and its saved settings.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::PlayerProcess;

std::string RunAndRead(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

template <typename F>
bool WaitFor(F condition, milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return condition();
}

// An X server on a free display with openbox on it, for one test.
class DesktopWithWindowManager {
 public:
  DesktopWithWindowManager() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    xvfb_ = ::fork();
    if (xvfb_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t got = ::read(fds[0], number, sizeof number - 1);
    ::close(fds[0]);
    if (got <= 0) return;
    display_ = ":" + std::string(number, static_cast<size_t>(got));
    while (!display_.empty() && (display_.back() == '\n')) display_.pop_back();
    wm_ = ::fork();
    if (wm_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~DesktopWithWindowManager() {
    for (pid_t pid : {wm_, xvfb_}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }
  // The window manager has taken the screen.
  bool Ready() const {
    return !display_.empty() &&
           WaitFor(
               [&] {
                 return RunAndRead("DISPLAY=" + display_ +
                                   " xprop -root _NET_SUPPORTING_WM_CHECK 2>&1")
                            .find("window id") != std::string::npos;
               },
               milliseconds(10000));
  }

 private:
  pid_t xvfb_ = -1;
  pid_t wm_ = -1;
  std::string display_;
};

class HotKeysProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "ffmpeg"}) {
      if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
        TANDOMO_CANNOT_RUN(std::string(tool) + " missing");
    }
    if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
    ASSERT_TRUE(desktop_.Ready()) << "no window manager came up";
    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    ASSERT_TRUE(test::PresetThisVersion());
    // A minute of picture: long enough for four 5-second steps.
    media_ = home_.dir().File("minute.avi");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i "
                           "testsrc=size=160x120:rate=10:duration=60 -c:v mpeg4 -q:v 8 '" +
                           media_ + "'")
                              .c_str()),
              0);
    oldDisplay_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", desktop_.display().c_str(), 1);
  }
  void TearDown() override {
    if (!oldDisplay_.empty()) ::setenv("DISPLAY", oldDisplay_.c_str(), 1);
  }

  std::string X(const std::string& command) const {
    return RunAndRead("DISPLAY=" + desktop_.display() + " " + command);
  }
  // The main window, found by its role (the caption that names the
  // instance; its title scrolls), activated for the keyboard.
  std::string ActivateMainWindow(pid_t pid) const {
    std::string id;
    WaitFor(
        [&] {
          id.clear();
          std::istringstream ids(
              X("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
          for (std::string w; id.empty() && std::getline(ids, w);) {
            if (X("xprop -id " + w + " WM_WINDOW_ROLE 2>/dev/null").find("QuillonXX") !=
                std::string::npos)
              id = w;
          }
          while (!id.empty() && id.back() == '\n') id.pop_back();
          return !id.empty();
        },
        milliseconds(10000));
    if (!id.empty()) X("xdotool windowactivate --sync " + id + " 2>/dev/null");
    return id;
  }
  void Keys(const std::string& keys) const {
    X("xdotool key --delay 150 " + keys);
    std::this_thread::sleep_for(milliseconds(300));
  }
  // The playlist window: the player's other top-level window, whose caption
  // shows the file's position and duration.
  std::string FindPlaylistWindow(pid_t pid, const std::string& mainId) const {
    const std::string ids =
        X("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name . 2>/dev/null");
    std::istringstream lines(ids);
    std::string id;
    while (std::getline(lines, id)) {
      if (id == mainId) continue;
      if (Name(id).find("/0:01:00") != std::string::npos) return id;
    }
    return "";
  }
  std::string Name(const std::string& id) const {
    std::string name = X("xdotool getwindowname " + id + " 2>/dev/null");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }
  bool Viewable(const std::string& id) const {
    return X("xwininfo -id " + id + " 2>/dev/null").find("IsViewable") != std::string::npos;
  }
  // The position the caption "... H:MM:SS/0:01:00" shows, in seconds; -1
  // when it shows none.
  int CaptionSeconds(const std::string& id) const {
    const std::string title = Name(id);
    const size_t slash = title.rfind('/');
    if (slash == std::string::npos) return -1;
    const size_t space = title.rfind(' ', slash);
    const size_t from = space == std::string::npos ? 0 : space + 1;
    int h = 0, m = 0, sec = 0;
    if (std::sscanf(title.substr(from, slash - from).c_str(), "%d:%2d:%2d", &h, &m, &sec) != 3)
      return -1;
    return h * 3600 + m * 60 + sec;
  }
  int SavedLine(int line) const {
    Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
    if (!lines.ok()) return -1;
    return std::atoi(ConfigLines(*lines).Line(line).c_str());
  }
  int SavedPosition() const { return SavedLine(26); }
  int SavedVolume() const { return SavedLine(11); }

  // Waits for the started player's two windows; the main one is made active.
  void FindWindows(PlayerProcess& run, std::string& mainId, std::string& playlistId) const {
    ASSERT_TRUE(run.WaitUntilReady());
    mainId = ActivateMainWindow(run.pid());
    ASSERT_FALSE(mainId.empty());
    ASSERT_TRUE(WaitFor(
        [&] {
          playlistId = FindPlaylistWindow(run.pid(), mainId);
          return !playlistId.empty();
        },
        milliseconds(10000)));
  }

  DesktopWithWindowManager desktop_;
  test::ScopedXdgHome home_;
  std::string player_;
  std::string media_;
  std::string oldDisplay_;
};

TEST_F(HotKeysProcessTest, RightFourTimesSpaceAndF3) {
  PlayerProcess run(player_, {media_});
  std::string mainId;
  std::string playlistId;
  ASSERT_NO_FATAL_FAILURE(FindWindows(run, mainId, playlistId));
  const int before = CaptionSeconds(playlistId);
  ASSERT_GE(before, 0);

  Keys("Right Right Right Right space");
  // Paused: the caption shows where it stopped, at least 20 s on.
  std::this_thread::sleep_for(milliseconds(1500));
  const int paused = CaptionSeconds(playlistId);
  EXPECT_GE(paused, before + 20);
  EXPECT_LE(paused, before + 20 + 6);

  // F3 hides the playlist window and shows it again.
  ASSERT_TRUE(Viewable(playlistId));
  Keys("F3");
  EXPECT_TRUE(WaitFor([&] { return !Viewable(playlistId); }, milliseconds(5000)));
  ActivateMainWindow(run.pid());
  Keys("F3");
  EXPECT_TRUE(WaitFor([&] { return Viewable(playlistId); }, milliseconds(5000)));

  // Still paused after a while: the saved position is where it stopped (the
  // caption shows whole seconds and follows the position once a second, so
  // it may lag up to 2 s; three more seconds of playing would show).
  std::this_thread::sleep_for(milliseconds(2000));
  ASSERT_EQ(run.Terminate(), 0);
  const int saved = SavedPosition();
  EXPECT_GE(saved, paused * 10);
  EXPECT_LE(saved, paused * 10 + 20);
}

TEST_F(HotKeysProcessTest, AClickOnTheVideoPausesAndTheWheelSetsTheVolume) {
  PlayerProcess run(player_, {media_});
  std::string mainId;
  std::string playlistId;
  ASSERT_NO_FATAL_FAILURE(FindWindows(run, mainId, playlistId));
  // The real pointer over the picture: a click, then three notches down.
  X("xdotool mousemove --window " + mainId + " 60 60 click 1");
  std::this_thread::sleep_for(milliseconds(300));
  X("xdotool click --delay 100 --repeat 3 5");
  std::this_thread::sleep_for(milliseconds(1500));
  const int paused = CaptionSeconds(playlistId);
  std::this_thread::sleep_for(milliseconds(2500));
  EXPECT_EQ(CaptionSeconds(playlistId), paused);
  ASSERT_EQ(run.Terminate(), 0);
  EXPECT_EQ(SavedVolume(), 4000 - 300);
  EXPECT_GE(SavedPosition(), paused * 10);
  EXPECT_LE(SavedPosition(), paused * 10 + 20);
}

}  // namespace
}  // namespace tandomo
