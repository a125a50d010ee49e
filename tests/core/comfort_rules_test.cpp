/*
 * Checks small playback rules one at a time: the A-B loop, typed times, sound steps, the hover
 * position, resuming, recent files and the names of saved pictures. The stateless ones are fed
 * inputs with the exact results expected, chosen around their limits. The loop and the recent list
 * keep state between calls, so the order of calls in their tests matters. The recent list is also
 * read back from a temporary folder by a second object, which shows what reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/comfort/ab_loop.h"
#include "core/comfort/hover_time.h"
#include "core/comfort/recent_files.h"
#include "core/comfort/resume_point.h"
#include "core/comfort/sound_steps.h"
#include "core/comfort/time_entry.h"
#include "core/modes/frame_files.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Advance returns the step it has carried out, while NextStep names the one a further call would
// take. A refused B therefore reports SetA again.
TEST(AbLoop, StepsThroughSetASetBAndClearWithBAlwaysAfterA) {
  AbLoop loop;
  EXPECT_EQ(loop.Advance(MsToEngineTime(2000)), AbLoop::Step::SetA);
  EXPECT_FALSE(loop.Looping());
  // B at A itself sets nothing: A stays and B is still to come.
  EXPECT_EQ(loop.Advance(MsToEngineTime(2000)), AbLoop::Step::SetA);
  EXPECT_EQ(loop.NextStep(), AbLoop::Step::SetB);
  // A B before A makes the two change places.
  EXPECT_EQ(loop.Advance(MsToEngineTime(500)), AbLoop::Step::SetB);
  EXPECT_TRUE(loop.Looping());
  EXPECT_EQ(*loop.A(), MsToEngineTime(500));
  EXPECT_EQ(*loop.B(), MsToEngineTime(2000));
  // The clearing step ignores the time it is given: 9000 ends up in neither A nor B.
  EXPECT_EQ(loop.Advance(MsToEngineTime(9000)), AbLoop::Step::Clear);
  EXPECT_FALSE(loop.A().has_value());
  EXPECT_FALSE(loop.B().has_value());
  EXPECT_EQ(loop.NextStep(), AbLoop::Step::SetA);
}

// Each colon multiplies by 60, so 1:02:03 is 3600 + 120 + 3 seconds, and a field after a colon
// must stay below 60. The fraction takes a dot or a comma and one to three digits, scaled to
// milliseconds: 12,25 gives 12250. Zero is a valid time, which is why refusal is nullopt and not
// 0.
TEST(GoToTime, TakesClockTimesAndSecondsAndRefusesTheRest) {
  const struct {
    const char* text;
    std::optional<int64_t> ms;
  } cases[] = {
      {"90", 90000},
      {" 1:02:03 ", 3723000},
      {"2:05", 125000},
      {"0:00:01.5", 1500},
      {"12,25", 12250},
      {"0", 0},
      {"1:60", std::nullopt},
      {"1:2:3:4", std::nullopt},
      {"1:123", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"abc", std::nullopt},
      {"1:", std::nullopt},
      {"5.", std::nullopt},
      {"5.1234", std::nullopt},
      {"9999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGoToTime(c.text), c.ms) << c.text;
}

// The second argument is the direction. A step past a limit lands on it: 9980 + 50 is held to
// 10000, and 145 + 10 to 150.
TEST(SoundSteps, DelayMovesIn50MsStepsWithinTenSecondsAndBoostWithin100To150) {
  EXPECT_EQ(StepAudioDelay(0, 1), 50);
  EXPECT_EQ(StepAudioDelay(0, -1), -50);
  EXPECT_EQ(StepAudioDelay(9980, 1), 10000);
  EXPECT_EQ(StepAudioDelay(10000, 1), 10000);
  EXPECT_EQ(StepAudioDelay(-10000, -1), -10000);
  EXPECT_EQ(StepVolumeBoost(100, 1), 110);
  EXPECT_EQ(StepVolumeBoost(150, 1), 150);
  EXPECT_EQ(StepVolumeBoost(100, -1), 100);
  EXPECT_EQ(StepVolumeBoost(145, 1), 150);
}

TEST(HoverTime, ThePositionUnderThePointerFollowsTheGrooveBetweenTheMargins) {
  // A bar 210 pixels wide with 5-pixel margins: the groove is 200 pixels.
  EXPECT_EQ(HoverPosition(5, 210, 5, 1000), 0);
  EXPECT_EQ(HoverPosition(105, 210, 5, 1000), 500);
  EXPECT_EQ(HoverPosition(55, 210, 5, 1000), 250);
  EXPECT_EQ(HoverPosition(205, 210, 5, 1000), 1000);
  EXPECT_EQ(HoverPosition(-40, 210, 5, 1000), 0);
  EXPECT_EQ(HoverPosition(400, 210, 5, 1000), 1000);
  EXPECT_EQ(HoverPosition(50, 8, 5, 1000), 0);  // no groove
  // HoverTimeText counts in tenths of a second and drops the rest: 655 is 65.5 s, shown as 1:05.
  EXPECT_EQ(HoverTimeText(0), "0:00");
  EXPECT_EQ(HoverTimeText(655), "1:05");
  EXPECT_EQ(HoverTimeText(36010), "1:00:01");
}

// Five percent of 60000 is 3000, so 57000 is already too late and 56999 still resumes. With a
// duration of 0 there is no end to measure from, and only the limit at the start applies.
TEST(ResumePoint, AFileStartsWhereItWasLeftUnlessInItsFirstSecondsOrLastFivePercent) {
  const struct {
    int64_t position, duration;
    bool resumes;
  } cases[] = {
      {10000, 60000, true},  {4999, 60000, false}, {56999, 60000, true}, {57000, 60000, false},
      {59999, 60000, false}, {600000, 0, true},    {3000, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorthResuming(c.position, c.duration), c.resumes) << c.position << "/" << c.duration;
    const std::optional<int64_t> back = ResumePositionOf(ResumeFields(c.position, c.duration));
    EXPECT_EQ(back.has_value(), c.resumes);
    if (back) {
      EXPECT_EQ(*back, c.position);
    }
  }
  // Stored text must be a whole non-negative number, and a missing "pos" means no resume point.
  EXPECT_FALSE(ResumePositionOf({{"pos", "12x"}}).has_value());
  EXPECT_FALSE(ResumePositionOf({{"pos", "-5"}}).has_value());
  EXPECT_FALSE(ResumePositionOf({{"audio", "2"}}).has_value());
}

TEST(RecentFiles, KeepsTheLastTenNewestFirstOnceEachAndWritesThemThrough) {
  test::TempDir dir;
  RecentFiles recent(dir.path());
  ASSERT_TRUE(recent.Load().ok());
  EXPECT_TRUE(recent.Items().empty());
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(recent.Add("/films/" + std::to_string(i) + ".mkv").ok());
  ASSERT_TRUE(recent.Add("https://example.org/live.m3u8").ok());
  ASSERT_TRUE(recent.Add("/films/5.mkv").ok());
  ASSERT_TRUE(recent.Add("").ok());
  ASSERT_TRUE(recent.Add("/films/two\nlines.mkv").ok());
  // After twelve files 2 to 11 remain, the address pushes out 2, and adding 5 again only moves it
  // to the front. The empty path and the one with a line break report success but are not listed;
  // the file holds one path per line, so a break would split the entry.
  ASSERT_EQ(recent.Items().size(), kRecentMax);
  EXPECT_EQ(recent.Items()[0], "/films/5.mkv");
  EXPECT_EQ(recent.Items()[1], "https://example.org/live.m3u8");
  EXPECT_EQ(recent.Items()[2], "/films/11.mkv");
  EXPECT_EQ(std::count(recent.Items().begin(), recent.Items().end(), "/films/5.mkv"), 1);

  RecentFiles again(dir.path());
  ASSERT_TRUE(again.Load().ok());
  EXPECT_EQ(again.Items(), recent.Items());
  // A damaged file: blank lines, CR LF ends and repeats are passed over.
  dir.Write(kRecentFilesName, "\n/a.mkv\r\n/a.mkv\n\n/b.avi\n");
  // Load replaces what the object held, so none of the ten earlier items survive.
  ASSERT_TRUE(again.Load().ok());
  EXPECT_EQ(again.Items(), (std::vector<std::string>{"/a.mkv", "/b.avi"}));
}

// Numbers are counted per extension: only clip.avi0.bmp is taken, so .png starts at 0 while the
// default .bmp moves on to 1.
TEST(FrameFiles, PngPicturesAreNumberedOnTheirOwn) {
  const auto exists = [](const std::string& path) { return path == "/f/clip.avi0.bmp"; };
  EXPECT_EQ(NextFramePictureName("/f/clip.avi", exists, ".png").Path, "/f/clip.avi0.png");
  EXPECT_EQ(NextFramePictureName("/f/clip.avi", exists, ".png").Notice, "File clip.avi0.png Saved");
  EXPECT_EQ(NextFramePictureName("/f/clip.avi", exists).Path, "/f/clip.avi1.bmp");
}

}  // namespace
}  // namespace tandomo
