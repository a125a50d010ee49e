/*
 * Drives the subtitle display one call at a time with chosen engine positions and checks the label
 * text, cue index, panel and font it leaves behind. A reader fills the track, a completed read
 * with cues activates the display, and from then on CueStep moves the index forward while
 * ResyncCues places it anew after a seek. Display and test share one track, so a test can change
 * cues between two steps and see the effect on the next. Layout, overlap, colour and font tests
 * feed in area sizes as plain numbers, and the DSTrackBar1Timer tests check the order in which one
 * tick runs all of this.
 */
#include "core/subtitles/subtitle_display.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/subtitles/subtitle_tick.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr EngineTime At(int64_t ms) { return ms * kEngineTicksPerMs; }
constexpr int64_t kHour = 3'600'000;

// Cues A (1 s - 3 s) and B (5 s - 6 s), loaded and shown.
class LoadedDisplay : public ::testing::Test {
 protected:
  // Loops over scenarios call this again to restore the cues, Active and Panel.Visible. It leaves
  // CurrentCueIndex, Label.Text and TimeShiftMs alone, so such a loop has to reset those it
  // depends on itself.
  void SetUp() override {
    track.Cues = {{1000, 3000, "A"}, {5000, 6000, "B"}};
    display.Active = true;
    display.Panel.Visible = true;
  }

  // Declared before the display, which works on this very object: it must be built first and
  // outlive it.
  SubtitleTrack track;
  SubtitleDisplay display{track};
};

struct TickExpectation {
  int64_t positionMs;
  const char* text;
  int index;
  bool active;
};

// The ticks of a scenario run in order on one display, so each expectation rests on the state the
// ticks before it left.
struct TickScenario {
  const char* name;
  int shiftMs;
  std::vector<TickExpectation> ticks;
};

TEST_F(LoadedDisplay, CueStepWalksTheTrackOneCueAtATime) {
  // A cue's start belongs to it and its end does not: with no shift, the tick at 3000 blanks A and
  // moves the index to 1, and the one at 6000 moves it to 2, the cue count, which ends the
  // display. The shift is added to the position: 4000 - 5000 is below zero and changes nothing,
  // while 7000 - 5000 = 2000 falls in A. After a jump to 10000 both cues are over, yet it takes
  // two ticks to pass them.
  const TickScenario scenarios[] = {
      {"no shift",
       0,
       {{0, " ", 0, true},
        {2000, "A", 0, true},
        {3000, " ", 1, true},
        {4000, " ", 1, true},
        {5000, "B", 1, true},
        {6000, " ", 2, false},
        {7000, " ", 2, false}}},
      {"shift 1000 shows A from the first tick",
       1000,
       {{0, "A", 0, true}, {1900, "A", 0, true}, {2000, " ", 1, true}}},
      {"a jump forward catches up one cue per tick",
       0,
       {{10000, " ", 1, true}, {10100, " ", 2, false}}},
      {"negative shift below zero leaves the step",
       -5000,
       {{4000, " ", 0, true}, {7000, "A", 0, true}}},
      {"positions of 24 hours or more count as the last time",
       0,
       {{25 * kHour, " ", 1, true}, {25 * kHour, " ", 2, false}}},
  };
  for (const TickScenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    SetUp();
    display.CurrentCueIndex = 0;
    display.Label.Text = " ";
    display.TimeShiftMs = scenario.shiftMs;
    for (const TickExpectation& tick : scenario.ticks) {
      SCOPED_TRACE(tick.positionMs);
      display.CueStep(At(tick.positionMs));
      EXPECT_EQ(display.Label.Text, tick.text);
      EXPECT_EQ(display.CurrentCueIndex, tick.index);
      EXPECT_EQ(display.Active, tick.active);
    }
  }
}

// The label is written from the cue on every tick inside it, not just when the cue starts, so a
// text changed between 1500 and 1600 appears at once. An empty text becomes a single space, the
// same value the label holds between cues.
TEST_F(LoadedDisplay, CueStepKeepsShowingTheCurrentCueAndBlanksEmptyTexts) {
  track.Cues[0].Text.clear();
  display.Label.Text = "stale";
  display.CueStep(At(1500));
  EXPECT_EQ(display.Label.Text, " ");
  track.Cues[0].Text = "A\r\nsecond line";
  display.CueStep(At(1600));
  EXPECT_EQ(display.Label.Text, "A\r\nsecond line");
}

TEST_F(LoadedDisplay, CueStepNearAndBeyondTheEndOfTheTimeScale) {
  track.Cues = {{23 * kHour, kLastTimeValue, "late"}};
  // One millisecond before its end the cue still shows. A position of 24 hours counts as
  // kLastTimeValue, which equals this cue's end, so even a cue running to the end of the scale
  // does finish.
  display.CueStep(At(kLastTimeValue - 1));
  EXPECT_EQ(display.Label.Text, "late");
  EXPECT_TRUE(display.Active);
  display.CueStep(At(24 * kHour));  // 24:00:00,000 is not on the time scale
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_FALSE(display.Active);

  // The largest engine positions do not overflow.
  track.Cues = {{1000, 2000, "A"}};
  display.Active = true;
  display.CurrentCueIndex = 0;
  // A large shift on top of the largest position tests the sum as well as the conversion. The
  // result has to land past 2000, so that the only cue ends in this single tick.
  display.TimeShiftMs = 1'000'000'000;
  display.CueStep(INT64_MAX);
  EXPECT_FALSE(display.Active);
}

TEST_F(LoadedDisplay, HiddenPanelKeepsTheIndexInStepWithPlayback) {
  display.CueStep(At(2000));
  display.Panel.Visible = false;  // "Subs Enabled" cleared
  // These ticks cross the end of A at 3000 and the start of B at 5000 while the panel is hidden.
  // CueStep goes on updating index and label all the same, which is why B is there as soon as the
  // panel returns, with no further tick.
  for (int64_t ms = 2100; ms <= 5500; ms += 100) display.CueStep(At(ms));
  display.Panel.Visible = true;
  EXPECT_EQ(display.CurrentCueIndex, 1);
  EXPECT_EQ(display.Label.Text, "B");
}

TEST_F(LoadedDisplay, CueStepDeactivatesWhenTheTrackChangedUnderIt) {
  // With one cue left, index 1 lies past the end of the track. The step must notice this before it
  // reads a cue, then blank the label and stop.
  display.CurrentCueIndex = 1;
  track.Cues.pop_back();
  display.CueStep(At(5500));
  EXPECT_FALSE(display.Active);
  EXPECT_EQ(display.Label.Text, " ");
}

TEST_F(LoadedDisplay, ResyncPlacesTheIndexOnTheFirstCueNotYetEnded) {
  struct Case {
    const char* name;
    int64_t playedToMs;  // ticks every 100 ms from 100 ms up to here first
    int shiftMs;
    int64_t seekMs;
    int index;
    bool active;
    const char* nextTickText;  // on the tick 100 ms after the seek
  };
  // A cue whose end equals the position counts as over, so a seek to 3000 gives index 1. Once B
  // has ended the display is inactive, and a seek back does not revive it. With a shift of -2000 a
  // seek to 0 means -2000, which keeps the index at 0, and the tick at 100 is still below zero and
  // shows nothing.
  const Case cases[] = {
      {"back from 4 s to 2 s", 4000, 0, 2000, 0, true, "A"},
      {"into the gap between cues", 2000, 0, 4000, 1, true, " "},
      {"into B", 0, 0, 5200, 1, true, "B"},
      {"exactly at the end of A", 0, 0, 3000, 1, true, " "},
      {"back after B has ended", 6500, 0, 2000, 2, false, " "},
      {"past the last cue", 0, 0, 7000, 0, false, " "},
      {"to 0 with a negative shift", 4000, -2000, 0, 0, true, " "},
      {"to 25 hours", 0, 0, 25 * kHour, 0, false, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    display.CurrentCueIndex = 0;
    display.TimeShiftMs = 0;
    for (int64_t ms = 100; ms <= c.playedToMs; ms += 100) display.CueStep(At(ms));
    // Set after the ticks above, so they play unshifted and the shift affects just the seek and
    // the tick that follows it.
    display.TimeShiftMs = c.shiftMs;
    // A text no cue has, to prove that the resync itself blanks the label. The cue at the new
    // position appears on the next tick, not here.
    display.Label.Text = "x";
    display.ResyncCues(At(c.seekMs));
    EXPECT_EQ(display.Label.Text, " ");
    EXPECT_EQ(display.Active, c.active);
    // The index matters only while active: the rows that end inactive carry a number that is not
    // compared.
    if (c.active) {
      EXPECT_EQ(display.CurrentCueIndex, c.index);
    }
    display.CueStep(At(c.seekMs + 100));
    EXPECT_EQ(display.Label.Text, c.nextTickText);
  }
}

TEST_F(LoadedDisplay, ResyncIgnoresStartTimesAndFollowsFileOrder) {
  // Cue 0 ends late, cue 1 is earlier but listed later: the walk stops at 0.
  track.Cues = {{8000, 9000, "late"}, {1000, 2000, "early"}, {3000, 4000, "middle"}};
  display.ResyncCues(At(3500));
  EXPECT_EQ(display.CurrentCueIndex, 0);
  // Cue 0 now ends before it starts, and the walk passes it all the same because it looks at ends
  // alone: 3000 and 2000 are over at 3500, 4000 is not, so the index becomes 2.
  track.Cues[0].EndTime = 3000;
  display.ResyncCues(At(3500));
  EXPECT_EQ(display.CurrentCueIndex, 2);
}

TEST_F(LoadedDisplay, ResyncOnAnInactiveDisplayOnlyBlanksTheLabel) {
  display.Active = false;
  display.CurrentCueIndex = 1;
  display.Label.Text = "A";
  display.ResyncCues(At(2000));
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_EQ(display.CurrentCueIndex, 1);
  EXPECT_FALSE(display.Active);
}

// Readers standing in for the real ones.
SubtitleLoadResult ReadTwoCues(const std::string&, SubtitleTrack& track) {
  track.Cues = {{1000, 2000, "one"}, {3000, 4000, "two"}};
  return {};
}
// An empty result counts as Completed, so this is a read that succeeds and finds no cue, unlike
// the two failing readers below.
SubtitleLoadResult ReadNothing(const std::string&, SubtitleTrack& track) {
  track.Cues.clear();
  return {};
}
SubtitleLoadResult ReportAfterOneCue(const std::string&, SubtitleTrack& track) {
  track.Cues = {{1000, 2000, "one"}};
  return {SubtitleLoadResult::Kind::Reported, "00:00:0x,000"};
}
SubtitleLoadResult RaiseAfterOneCue(const std::string&, SubtitleTrack& track) {
  track.Cues = {{1000, 2000, "one"}};
  return {SubtitleLoadResult::Kind::Raised, "'99999999999' is not a valid integer value"};
}

TEST(SubtitleLoad, ActivatesOnlyAfterACompletedReadWithCues) {
  struct Case {
    const char* name;
    SubtitleReader reader;
    bool activeBefore;
    bool active;
    bool panelVisible;
    SubtitleLoadResult::Kind kind;
  };
  // Two conditions must hold together: the read completed and the track has cues. A failure with
  // one cue already read does not activate, and a load that yields no cue switches off a display
  // that was active before. A null reader is answered with Raised rather than called.
  const Case cases[] = {
      {"completed with cues", ReadTwoCues, false, true, true, SubtitleLoadResult::Kind::Completed},
      {"completed, no cue", ReadNothing, false, false, false, SubtitleLoadResult::Kind::Completed},
      {"reported failure", ReportAfterOneCue, false, false, false,
       SubtitleLoadResult::Kind::Reported},
      {"raised failure", RaiseAfterOneCue, false, false, false, SubtitleLoadResult::Kind::Raised},
      {"no cue while active", ReadNothing, true, false, false, SubtitleLoadResult::Kind::Completed},
      {"no reader", nullptr, false, false, false, SubtitleLoadResult::Kind::Raised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubtitleTrack track;
    SubtitleDisplay display(track);
    display.Active = c.activeBefore;
    // Starts off zero so that the check below proves the load resets the index, whatever its
    // outcome.
    display.CurrentCueIndex = 1;
    const SubtitleLoadResult result = display.LoadSubtitleFile("/films/a.srt", c.reader);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(display.Active, c.active);
    EXPECT_EQ(display.Panel.Visible, c.panelVisible);
    EXPECT_EQ(display.CurrentCueIndex, 0);
    // None of these readers turns Timer7 on; the SAMI fixture below shows a load that does.
    EXPECT_FALSE(display.Timer7Enabled());
  }
}

TEST(SubtitleLoad, ReportedMessageReachesTheCaller) {
  SubtitleTrack track;
  SubtitleDisplay display(track);
  const SubtitleLoadResult result = display.LoadSubtitleFile("/films/a.srt", ReportAfterOneCue);
  EXPECT_EQ(result.message, "00:00:0x,000");
  EXPECT_EQ(track.Cues.size(), 1u);  // cues read before the failure stay
}

TEST(SubtitleLoad, ResetForOpenKeepsShiftsAndStyle) {
  SubtitleTrack track;
  SubtitleDisplay display(track);
  ASSERT_TRUE(display.LoadSubtitleFile("/films/a.srt", ReadTwoCues).kind ==
              SubtitleLoadResult::Kind::Completed);
  display.CurrentSubtitleFile = "/films/a.srt";
  // Shift, font shift and style are settings that outlast a file, so they get values other than
  // their defaults here. File name, activity, panel and label belong to the file and are cleared.
  display.TimeShiftMs = 700;
  display.FontShift = -3;
  display.Label.Style.Italic = true;
  display.Label.Text = "one";

  display.ResetForOpen();
  EXPECT_EQ(display.CurrentSubtitleFile, "");
  EXPECT_FALSE(display.Active);
  EXPECT_FALSE(display.Panel.Visible);
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_EQ(display.TimeShiftMs, 700);
  EXPECT_EQ(display.FontShift, -3);
  EXPECT_TRUE(display.Label.Style.Italic);
}

// A SAMI file whose last cue has no end until Timer7 gives it one.
class SamiTimer7 : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.Write("film.smi",
                     "<SAMI><BODY>\r\n<SYNC Start=1000><P>Hello\r\n"
                     "<SYNC Start=3000><P>Last\r\n</BODY></SAMI>\r\n");
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use
    // Cues.back() without checking for an empty track.
    ASSERT_EQ(display.LoadSubtitleFile(path, LoadSami).kind, SubtitleLoadResult::Kind::Completed);
    ASSERT_EQ(track.Cues.size(), 2u);
  }

  test::TempDir dir;
  std::string path;
  SubtitleTrack track;
  SubtitleDisplay display{track};
};

TEST_F(SamiTimer7, LastCueReachedBeforeTheTimerIsNeverSeen) {
  EXPECT_TRUE(display.Timer7Enabled());
  display.CueStep(At(1500));
  EXPECT_EQ(display.Label.Text, "Hello");
  // Hello is over, so this tick only moves on to the last cue. That cue starts at 3000 and has end
  // 0: the next tick finds it both started and ended, and passing it deactivates the display.
  display.CueStep(At(3100));
  display.CueStep(At(3200));  // shown and cleared within the same tick
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_FALSE(display.Active);

  display.Timer7Timer(At(60'000));  // inactive now: the track stays as read
  EXPECT_FALSE(display.Timer7Enabled());
  EXPECT_EQ(track.Cues.back().EndTime, 0);
}

TEST_F(SamiTimer7, TimerGivesTheLastCueTheMediaDuration) {
  display.Timer7Timer(At(60'000) + 9999);  // the fraction of a millisecond is dropped
  EXPECT_FALSE(display.Timer7Enabled());
  EXPECT_EQ(track.Cues.back().EndTime, 60'000);
  // The last cue now lasts to the end of the media: at 59,900 it still shows, at 60,000 its end is
  // reached and the display stops.
  for (int64_t ms = 100; ms <= 59'900; ms += 100) display.CueStep(At(ms));
  EXPECT_EQ(display.Label.Text, "Last");
  display.CueStep(At(60'000));
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_FALSE(display.Active);
}

TEST_F(SamiTimer7, DurationsOffTheTimeScaleAreClamped) {
  display.Timer7Timer(At(30 * kHour));
  EXPECT_EQ(track.Cues.back().EndTime, kLastTimeValue);
  // Timer7Timer sets the end again on a second call, as long as the display is active; no cue step
  // has run here, so it is.
  display.Timer7Timer(At(-5000));
  EXPECT_EQ(track.Cues.back().EndTime, 0);
}

TEST(SubtitleFontSize, FollowsTheAreaWithTheShiftAndAFloorOfFour) {
  struct Case {
    int64_t areaPixels;
    int shift;
    int size;
  };
  // The shift is added to the size the area gives and the floor applies to the sum: 80,465 pixels
  // give 12, a shift of -7 makes that 5, and -9 would make it 3 but is raised to 4. Halves go to
  // the even number, so 10.5 becomes 10 and 13.5 becomes 14. Sizes too large for an int stop at
  // INT_MAX.
  const Case cases[] = {
      {786'432, 0, 30},   // 1024 x 768
      {786'432, -40, 4},  // never below 4
      {80'465, 0, 12},    // 385 x 209, the design's video area
      {80'465, -9, 4},        {80'465, -7, 5},         {0, 0, 10}, {0, 5, 15},
      {25'984, 0, 10},                                  // exactly 10.5: the even neighbour
      {142'976, 0, 14},                                 // exactly 13.5
      {1920LL * 1080, 0, 63}, {INT64_MAX, 0, INT_MAX},  // no overflow on absurd areas
      {-1'000'000, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaPixels);
    EXPECT_EQ(SubtitleFontSizeFor(c.areaPixels, c.shift), c.size);
    SubtitleDisplay display;
    display.FontShift = c.shift;
    // The member must agree with the free function, taking the shift from FontShift instead of an
    // argument.
    EXPECT_EQ(display.SubtitleFontSize(c.areaPixels), c.size);
  }
}

TEST(SubtitleLayout, PanelHeightFollowsTheAreaWithItsBottomEdgeKept) {
  struct Case {
    int areaHeight;
    int64_t areaPixels;
    int height;
    int fontSize;
  };
  const Case cases[] = {
      {209, 209 * 385, 55, 12},
      {273, 273 * 385, 73, 13},
      {768, 786'432, 205, 30},
      {0, 0, 0, 10},
  };
  SubtitleDisplay display;
  // Taken once, before the loop: one display goes through all cases, so the edge must survive
  // growing and shrinking in turn. From 55 to 73 high, for example, Top moves up by 18.
  const int bottom = display.Panel.Top + display.Panel.Height;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaHeight);
    display.LayoutSubtitlePanel(c.areaHeight, c.areaPixels);
    EXPECT_EQ(display.Panel.Height, c.height);
    EXPECT_EQ(display.Panel.Top + display.Panel.Height, bottom);
    EXPECT_EQ(display.Label.FontSize, c.fontSize);
  }
}

TEST(SubtitleLayout, AnchoringPutsThePanelOnTheAreaBottom) {
  SubtitleDisplay display;
  // Comes before the layout because the layout keeps the bottom edge it finds. Anchoring puts that
  // edge at 768, and a height of 205 then gives a Top of 563.
  display.AnchorPanel(1024, 768);
  display.LayoutSubtitlePanel(768, 1024 * 768);
  EXPECT_EQ(display.Panel.Width, 1024);
  EXPECT_EQ(display.Panel.Height, 205);
  EXPECT_EQ(display.Panel.Top, 768 - 205);
}

TEST(PanelOverlap, PanelTallerThanTheBarMeetsThePicture) {
  struct Case {
    const char* name;
    int w, h, vw, vh, panelW, panelH;
    bool overlaps;
  };
  // The picture is scaled to the area's width and centred, leaving half of the spare height as a
  // bar below it. At 2:1 in 400 x 300 the picture is 200 high and the bar 50: a panel of 50 just
  // fits, 51 overlaps. With a height of 301 the bar is 50.5, taken as 50. At 3:4 the picture would
  // be 533 high, so no bar is left. Unknown native sizes, an empty panel or an empty area count as
  // no overlap.
  const Case cases[] = {
      {"picture fills the area", 400, 300, 4, 3, 400, 80, true},
      {"panel as tall as the bar", 400, 300, 2, 1, 400, 50, false},
      {"panel one pixel taller", 400, 300, 2, 1, 400, 51, true},
      {"bar height rounds down", 400, 301, 2, 1, 400, 51, true},
      {"picture taller than the area", 400, 300, 3, 4, 400, 10, true},
      {"native width unknown", 400, 300, 0, 0, 400, 80, false},
      {"native width 0, height known", 400, 300, 0, 300, 400, 80, false},
      {"panel of no height", 400, 300, 4, 3, 400, 0, false},
      {"area of no width", 0, 300, 4, 3, 0, 80, false},
      {"huge native height", 4000, 3000, 1, 2'000'000'000, 4000, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PanelOverlapsPicture(c.w, c.h, c.vw, c.vh, c.panelW, c.panelH), c.overlaps);
  }
}

TEST(PanelOverlap, FullScreenMeasuresTheScreen) {
  SubtitleDisplay display;
  // One panel of 100 is measured twice, and FullScreen alone decides which pair of sizes counts:
  // 100 is more than a bar of 37 but less than one of 150.
  display.Panel.Width = 1600;
  display.Panel.Height = 100;
  VideoArea area{.ClientWidth = 400,
                 .ClientHeight = 300,
                 .ScreenWidth = 1600,
                 .ScreenHeight = 1200,
                 .FullScreen = false,
                 .NativeWidth = 16,
                 .NativeHeight = 9};
  // Client area: picture 225 high, bars of 37: the panel reaches the picture.
  EXPECT_TRUE(display.PanelOverlapsPicture(area));
  // Screen: picture 900 high, bars of 150: the panel stays inside the bar.
  area.FullScreen = true;
  EXPECT_FALSE(display.PanelOverlapsPicture(area));
}

TEST(PanelColour, FollowsOverlapOnlyWhileShownAndActive) {
  struct Case {
    const char* name;
    bool visible, active;
    int nativeHeight;  // of a 400-wide picture in a 400 x 300 area
    PanelFill fill;
  };
  // A picture 100 high leaves bars of 100, enough for the panel of 80; one 300 high leaves none.
  // The last two rows have that same overlap and still expect black, since the panel must be both
  // visible and active to turn see-through.
  const Case cases[] = {
      {"over the picture", true, true, 300, PanelFill::SeeThrough},
      {"over the bar", true, true, 100, PanelFill::Black},
      {"hidden panel", false, true, 300, PanelFill::Black},
      {"inactive", true, false, 300, PanelFill::Black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubtitleDisplay display;
    display.AnchorPanel(400, 300);
    display.LayoutSubtitlePanel(300, 400 * 300);  // 80 high
    display.Panel.Visible = c.visible;
    display.Active = c.active;
    display.PanelColourStep({.ClientWidth = 400,
                             .ClientHeight = 300,
                             .NativeWidth = 400,
                             .NativeHeight = c.nativeHeight});
    EXPECT_EQ(display.Panel.Fill, c.fill);
  }
}

TEST(PanelColour, OverlayVisibilitySetsTheFill) {
  SubtitleDisplay display;
  display.OverlayVisible(true);
  EXPECT_EQ(display.Panel.Fill, PanelFill::SeeThrough);
  display.OverlayVisible(false);
  EXPECT_EQ(display.Panel.Fill, PanelFill::Black);
}

TEST(FullScreenFont, FollowsTheScreenOnlyInFullScreenWhileShownAndActive) {
  struct Case {
    const char* name;
    bool visible, active, fullScreen;
    int fontSize;
  };
  // The screen's 1024 x 768 gives 30, less the shift of 2. In the other rows the step leaves the
  // font alone: recomputed from the 385 x 209 client area with this shift, it would be 10 and not
  // 12.
  const Case cases[] = {
      {"full screen", true, true, true, 30 - 2},
      {"windowed", true, true, false, 12},
      {"hidden panel", false, true, true, 12},
      {"inactive", true, false, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubtitleDisplay display;
    display.FontShift = -2;
    display.Label.FontSize = 12;
    display.Panel.Visible = c.visible;
    display.Active = c.active;
    display.FullScreenFontStep({.ClientWidth = 385,
                                .ClientHeight = 209,
                                .ScreenWidth = 1024,
                                .ScreenHeight = 768,
                                .FullScreen = c.fullScreen});
    EXPECT_EQ(display.Label.FontSize, c.fontSize);
  }
}

TEST_F(LoadedDisplay, TickRunsTheStepsInOrder) {
  std::vector<std::string> log;
  display.Label.FontSize = 12;
  // Font 12, a black fill and a blank label are the values before the tick. Each duty logs what it
  // finds, so a changed value shows between which two duties the display's own step ran.
  display.Panel.Fill = PanelFill::Black;
  display.AnchorPanel(1024, 768);
  display.LayoutSubtitlePanel(209, 209 * 385);  // font 12 again, panel 55 high
  const auto fill = [this] {
    return display.Panel.Fill == PanelFill::SeeThrough ? "see-through" : "black";
  };
  TickDuties duties;
  duties.AudioDriftCheck = [&] {
    log.push_back("2 font " + std::to_string(display.Label.FontSize));
  };
  duties.DelayedAudioStart = [&] { log.push_back("3"); };
  duties.NamesOverlay = [&] { log.push_back("4"); };
  duties.NameOverlayCount = [&] { log.push_back(std::string("5 ") + fill()); };
  duties.UpdateTimeDisplay = [&] {
    log.push_back(std::string("7 ") + fill() + " text '" + display.Label.Text + "'");
  };
  duties.CounterBarAndErasing = [&] { log.push_back("9 text '" + display.Label.Text + "'"); };
  // A 4:3 picture fills the 1024 x 768 screen and leaves no bar, so the colour step has to turn
  // the panel see-through. The position lies in A for the cue step.
  const TickInput input{.Position = At(2000),
                        .Area = {.ClientWidth = 385,
                                 .ClientHeight = 209,
                                 .ScreenWidth = 1024,
                                 .ScreenHeight = 768,
                                 .FullScreen = true,
                                 .NativeWidth = 4,
                                 .NativeHeight = 3}};
  DSTrackBar1Timer(display, input, duties);
  // The numbers missing from the log are the display's own steps. The font is already 30 at 2, so
  // the font step came first; the fill changes between 5 and 7; the text is still blank at 7 and
  // is A at 9, so the cue step runs between those.
  const std::vector<std::string> expected = {
      "2 font 30", "3", "4", "5 black", "7 see-through text ' '", "9 text 'A'"};
  EXPECT_EQ(log, expected);
}

TEST_F(LoadedDisplay, TickSwallowsAFailingStep) {
  TickDuties duties;
  // This duty runs before the cue step, so its exception costs the tick its cue text but does not
  // leave the timer call.
  duties.DelayedAudioStart = [] { throw std::runtime_error("audio graph gone"); };
  EXPECT_NO_THROW(DSTrackBar1Timer(display, {.Position = At(2000)}, duties));
  EXPECT_EQ(display.Label.Text, " ");  // the rest of this tick did not run
  // The failure leaves nothing behind: the same position now shows A. Duties left unset are
  // skipped.
  DSTrackBar1Timer(display, {.Position = At(2000)}, {});
  EXPECT_EQ(display.Label.Text, "A");
}

// A cue far longer than any panel shows reaches the label cut, whole
// characters and line breaks kept.
TEST(ShownCueText, ALongCueIsCutWhereNothingIsSplit) {
  const std::string cyrillic = "\xd0\x9f";  // one UTF-8 letter
  const struct {
    const char* name;
    std::string text;
    // Number of leading bytes kept. When the limit would fall between the two bytes of a letter,
    // or between CR and LF, the cut moves back one byte and drops the whole pair.
    size_t shown;
  } cases[] = {
      {"short", "Hello\r\nworld", 13},
      {"exactly the limit", std::string(kMaxShownCueBytes, 'a'), kMaxShownCueBytes},
      {"a line of 50 MB", std::string(50u << 20, 'a'), kMaxShownCueBytes},
      {"a letter across the limit", std::string(kMaxShownCueBytes - 1, 'a') + cyrillic + "b",
       kMaxShownCueBytes - 1},
      {"CR LF across the limit", std::string(kMaxShownCueBytes - 1, 'a') + "\r\nb",
       kMaxShownCueBytes - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownCueText(c.text), std::string_view(c.text).substr(0, c.shown));
  }
  // What the tick shows of such a cue.
  SubtitleTrack track;
  track.Cues.push_back({0, 60'000, std::string(50u << 20, 'x')});
  SubtitleDisplay display(track);
  display.Active = true;
  // Given in raw engine ticks rather than through At(); it falls inside the cue's 60 seconds.
  display.CueStep(10'000'000);
  EXPECT_EQ(display.Label.Text, std::string(kMaxShownCueBytes, 'x'));
}

}  // namespace
}  // namespace tandomo
