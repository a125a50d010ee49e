// The player as a user starts it: a real process on the X server, a real file,
// closed the orderly way, then started again to resume where it stopped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::PlayerProcess;

class PlayerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
    if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
    if (!fs::exists(test::MediaPath("video.avi"))) TANDOMO_CANNOT_RUN("test media missing");
    // The settings live beside the executable: give the player a folder of
    // its own, and a store in which this version has run before.
    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    ASSERT_TRUE(test::PresetThisVersion());
    media_ = home_.dir().File("film.avi");
    fs::copy_file(test::MediaPath("long.avi"), media_);
  }

  ConfigLines SavedLines() {
    Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
    EXPECT_TRUE(lines.ok());
    return ConfigLines(lines.ok() ? *lines : std::vector<std::string>{});
  }

  // The first position (line 26 of Tmp.cnf, in tenths of a second) that the
  // auto-save stores for media_ other than previous; -1 after a generous
  // time, or when the player ends first.
  int WaitForNewSavedPosition(PlayerProcess& run, int previous) {
    int found = -1;
    test::WaitFor(
        [&] {
          Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
          if (lines.ok()) {
            const ConfigLines saved(*lines);
            const int position = std::atoi(saved.Line(26).c_str());
            if (saved.Line(25) == media_ && position != previous) found = position;
          }
          return found >= 0 || !run.Running();
        },
        std::chrono::seconds(60));
    return found;
  }

  test::ScopedXdgHome home_;
  std::string player_;
  std::string media_;
};

TEST_F(PlayerProcessTest, PlaysAFileSavesTheResumePointAndResumesThere) {
  {
    PlayerProcess run(player_, {media_});
    // Played half a second or more, and the auto-save has seen it.
    ASSERT_GT(WaitForNewSavedPosition(run, -1), 5) << "no position saved while playing";
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    EXPECT_EQ(run.Terminate(), 0);
  }
  ConfigLines first = SavedLines();
  EXPECT_EQ(first.Line(25), media_);
  const int firstPosition = std::atoi(first.Line(26).c_str());
  EXPECT_GT(firstPosition, 5) << "played less than half a second";
  EXPECT_EQ(fs::file_size(home_.dir().File("bin/Tmp.m4u")), 1122u);

  {
    PlayerProcess run(player_, {});
    // The first save of this run is already beyond the resume point: a start
    // from the beginning would save less.
    ASSERT_GT(WaitForNewSavedPosition(run, firstPosition), firstPosition + 5)
        << "did not play on from the saved position";
    ASSERT_TRUE(run.Running());
    EXPECT_EQ(run.Terminate(), 0);
  }
  ConfigLines second = SavedLines();
  EXPECT_EQ(second.Line(25), media_);
  // Resumed at the saved position and played on from there.
  EXPECT_GT(std::atoi(second.Line(26).c_str()), firstPosition + 5);
  EXPECT_EQ(fs::file_size(home_.dir().File("bin/Tmp.m4u")), 1122u);
}

}  // namespace
}  // namespace tandomo
