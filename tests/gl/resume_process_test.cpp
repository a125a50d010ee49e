// Each file resumes where it was left, as a user meets it: a file played to
// 10 s and closed, another one played, then the first again starts near
// where it was left; with the switch off it starts at its beginning.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/comfort/comfort_settings.h"
#include "core/comfort/resume_point.h"
#include "core/common/app_paths.h"
#include "core/playback/file_memory.h"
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
using test::PlayerProcess;

class ResumeProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) TANDOMO_CANNOT_RUN("ffmpeg missing");
    display_ = std::make_unique<test::PrivateDisplay>(test::PrivateDisplay::Options{});
    if (!display_->ok()) TANDOMO_CANNOT_RUN(display_->why());
    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    ASSERT_TRUE(test::PresetThisVersion());
    first_ = home_.dir().File("first.avi");
    second_ = home_.dir().File("second.avi");
    // 30 s, made here: long enough to leave at 10 s far from its end.
    const std::string make =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
        "testsrc=size=160x120:rate=25:duration=30 -c:v mpeg4 -q:v 8 -an '" +
        first_ + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    fs::copy_file(test::MediaPath("video.avi"), second_);
  }

  // The first auto-saved position (Tmp.cnf line 26, tenths of a second) of
  // media that is at least atLeast; -1 after a generous time or when the
  // player ended first.
  int WaitForSavedPosition(PlayerProcess& run, const std::string& media, int atLeast) {
    int position = -1;
    const bool saved = test::WaitFor(
        [&] {
          if (!run.Running()) return true;
          Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
          if (!lines.ok()) return false;
          const ConfigLines config(*lines);
          const int seen = std::atoi(config.Line(26).c_str());
          if (config.Line(25) != media || seen < atLeast) return false;
          position = seen;
          return true;
        },
        std::chrono::seconds(60));
    return saved ? position : -1;
  }

  std::optional<int64_t> Remembered(const std::string& media) {
    FileMemory memory(ProgramConfigFolder());
    EXPECT_TRUE(memory.Load().ok());
    const std::optional<FileRecord> record = memory.Find(media);
    return record ? ResumePositionOf(*record) : std::nullopt;
  }

  // Plays media until the auto-save has seen atLeast, then closes the
  // player the orderly way.
  void PlayTo(const std::string& media, int atLeast) {
    PlayerProcess run(player_, {media});
    ASSERT_GE(WaitForSavedPosition(run, media, atLeast), atLeast) << media;
    EXPECT_EQ(run.Terminate(), 0);
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PrivateDisplay> display_;
  std::string player_;
  std::string first_;
  std::string second_;
};

TEST_F(ResumeProcessTest, AFilePlayedToTenSecondsThenAnotherThenTheFirstAgainStartsNearTen) {
  PlayTo(first_, 100);
  const std::optional<int64_t> left = Remembered(first_);
  ASSERT_TRUE(left.has_value()) << "no position kept for the first file";
  EXPECT_GE(*left, 10'000);
  EXPECT_LT(*left, 16'000);
  PlayTo(second_, 1);
  EXPECT_TRUE(Remembered(first_).has_value()) << "the other file pushed the first one out";

  PlayerProcess run(player_, {first_});
  // The first save lies beyond the point it was left: a start from the
  // beginning would save a few seconds at most.
  const int resumed = WaitForSavedPosition(run, first_, 1);
  EXPECT_GE(resumed, *left / 100 - 5);
  EXPECT_LT(resumed, *left / 100 + 60);
  EXPECT_EQ(run.Terminate(), 0);
}

TEST_F(ResumeProcessTest, WithTheSwitchOffAFileStartsAtItsBeginning) {
  KeyValueStore store(ProgramConfigFolder());
  ASSERT_TRUE(SaveComfortSettings(store, {.ResumeFiles = false}).ok());
  PlayTo(first_, 60);
  // Another file last, so that the last-file resume at start is not this one.
  PlayTo(second_, 1);
  EXPECT_FALSE(fs::exists(FileMemory(ProgramConfigFolder()).FilePath()));
  PlayerProcess run(player_, {first_});
  EXPECT_LT(WaitForSavedPosition(run, first_, 1), 50);
  EXPECT_EQ(run.Terminate(), 0);
}

}  // namespace
}  // namespace tandomo
