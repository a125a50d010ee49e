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
#include "support/player_process.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::PlayerProcess;

class PlayerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (DISPLAY unset)";
    if (!fs::exists(TANDOMO_PLAYER_PATH)) GTEST_SKIP() << "player not built";
    if (!fs::exists(test::MediaPath("video.avi"))) GTEST_SKIP() << "test media missing";
    // The settings live beside the executable: give the player a folder of
    // its own, and a store in which this version has run before.
    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    KeyValueStore store = UserKeyValueStore();
    ASSERT_TRUE(
        store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.175").ok());
    media_ = home_.dir().File("film.avi");
    fs::copy_file(test::MediaPath("long.avi"), media_);
  }

  ConfigLines SavedLines() {
    Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
    EXPECT_TRUE(lines.ok());
    return ConfigLines(lines.ok() ? *lines : std::vector<std::string>{});
  }

  test::ScopedXdgHome home_;
  std::string player_;
  std::string media_;
};

TEST_F(PlayerProcessTest, PlaysAFileSavesTheResumePointAndResumesThere) {
  {
    PlayerProcess run(player_, {media_});
    std::this_thread::sleep_for(std::chrono::seconds(4));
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
    std::this_thread::sleep_for(std::chrono::seconds(4));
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
