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
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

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

// Reads value until it has shown the same for span (the caption follows
// the position once a second: a file that plays never stands still that
// long); what it showed then, or nullopt when it never stood still within a
// generous limit.
std::optional<int> StandsStill(const std::function<int()>& value, milliseconds span) {
  std::optional<int> last;
  auto since = std::chrono::steady_clock::now();
  std::optional<int> still;
  test::WaitFor([&] {
    const int now = value();
    const auto at = std::chrono::steady_clock::now();
    if (!last || *last != now) {
      last = now;
      since = at;
      return false;
    }
    if (at - since < span) return false;
    still = now;
    return true;
  });
  return still;
}

class HotKeysProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "xprop", "xwininfo", "ffmpeg"}) {
      if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
        TANDOMO_CANNOT_RUN(std::string(tool) + " missing");
    }
    if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
    if (!desktop_.ok()) TANDOMO_CANNOT_RUN(desktop_.why());
    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    ASSERT_TRUE(test::PresetThisVersion());
    // A minute of picture: long enough for four 5-second steps.
    media_ = home_.dir().File("minute.avi");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i "
                           "testsrc=size=160x120:rate=10:duration=60 -c:v mpeg4 -q:v 8 '" +
                           media_ + "'")
                              .c_str()),
              0);
  }

  std::string X(const std::string& command) const {
    return RunAndRead("DISPLAY=" + desktop_.name() + " " + command);
  }
  // The main window, found by its role (the caption that names the
  // instance; its title scrolls), activated for the keyboard.
  std::string ActivateMainWindow(pid_t pid) const {
    std::string id;
    test::WaitFor(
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
  void Keys(const std::string& keys) const { X("xdotool key --delay 150 " + keys); }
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
  int CaptionSeconds(const std::string& id) const { return test::CaptionSeconds(Name(id)); }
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
    ASSERT_TRUE(test::WaitFor(
        [&] {
          playlistId = FindPlaylistWindow(run.pid(), mainId);
          return !playlistId.empty();
        },
        milliseconds(10000)));
  }

  test::PrivateDisplay desktop_{{.WindowManager = true, .Screen = "1280x1024x24"}};
  test::ScopedXdgHome home_;
  std::string player_;
  std::string media_;
};

TEST_F(HotKeysProcessTest, RightFourTimesSpaceAndF3) {
  PlayerProcess run(player_, {media_});
  std::string mainId;
  std::string playlistId;
  ASSERT_NO_FATAL_FAILURE(FindWindows(run, mainId, playlistId));
  const int before = CaptionSeconds(playlistId);
  ASSERT_GE(before, 0);

  Keys("Right Right Right Right space");
  // Paused: the caption stands where it stopped, at least 20 s on.
  const std::optional<int> still =
      StandsStill([&] { return CaptionSeconds(playlistId); }, milliseconds(2500));
  ASSERT_TRUE(still.has_value()) << "the position runs on";
  const int paused = *still;
  EXPECT_GE(paused, before + 20);
  EXPECT_LE(paused, before + 20 + 6);

  // F3 hides the playlist window and shows it again.
  ASSERT_TRUE(Viewable(playlistId));
  Keys("F3");
  EXPECT_TRUE(test::WaitFor([&] { return !Viewable(playlistId); }));
  ActivateMainWindow(run.pid());
  Keys("F3");
  EXPECT_TRUE(test::WaitFor([&] { return Viewable(playlistId); }));

  // Still paused: the caption stands where it stopped, and the saved
  // position is there (the caption shows whole seconds, so it may lag up to
  // 2 s).
  EXPECT_EQ(StandsStill([&] { return CaptionSeconds(playlistId); }, milliseconds(2500)), paused);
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
  X("xdotool mousemove --sync --window " + mainId + " 60 60 click 1");
  X("xdotool click --delay 100 --repeat 3 5");
  // Paused: the caption stands still; the auto-save has the new volume.
  const std::optional<int> still =
      StandsStill([&] { return CaptionSeconds(playlistId); }, milliseconds(2500));
  ASSERT_TRUE(still.has_value()) << "the position runs on";
  const int paused = *still;
  EXPECT_TRUE(test::WaitFor([&] { return SavedVolume() == 4000 - 300; })) << SavedVolume();
  ASSERT_EQ(run.Terminate(), 0);
  EXPECT_EQ(SavedVolume(), 4000 - 300);
  EXPECT_GE(SavedPosition(), paused * 10);
  EXPECT_LE(SavedPosition(), paused * 10 + 20);
}

}  // namespace
}  // namespace tandomo
