// The input rules that stand apart from the windows: the seek step, the
// position-bar click's arithmetic with the examples of its rule, and the
// infrared daemon's lines and button map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_actions.h"
#include "core/input/lirc_buttons.h"
#include "core/input/video_gestures.h"

namespace tandomo {
namespace {

// Reads only: the seek step asks for the pause and the audio track.
class PauseState : public InputActions {
 public:
  bool paused = false;
  bool audio = false;
  bool Paused() const override { return paused; }
  bool ExternalAudioPlays() const override { return audio; }
  // Fixed answers, and below them actions that leave no record. A rule that came to consult one of
  // these would quietly get zero or false, and a triggered action would go unnoticed.
  int Position() const override { return 0; }
  int PositionMin() const override { return 0; }
  int PositionMax() const override { return 0; }
  int VolumeBar() const override { return 0; }
  bool IsFullScreen() const override { return false; }
  bool DesktopModeActive() const override { return false; }
  bool ScreenshotModeOn() const override { return false; }
  bool PlaylistListFocused() const override { return false; }
  bool HasPreviousFile() const override { return false; }
  int SkipSeconds() const override { return 0; }
  int DigitalZoom() const override { return 0; }
  int PlaylistRowCount() const override { return 0; }
  bool PlaylistRowSelected(int) const override { return false; }
  void NextClip() override {}
  void PreviousClip() override {}
  void TogglePause() override {}
  void StopPlayback() override {}
  void PlaySelected() override {}
  void SeekTo(int) override {}
  void SetPlaylistPositionBar(int) override {}
  void SetVolumeBar(int) override {}
  void LastFileSwap() override {}
  void ShiftSubtitles(int) override {}
  void ToggleFullScreen() override {}
  void SetDigitalZoom(int) override {}
  void ToggleStripCheckBox() override {}
  void TogglePlaylistWindow() override {}
  void ToggleColourControl() override {}
  void ToggleWindowFrame() override {}
  void ShowFilters() override {}
  void AddFilesFromDialog() override {}
  void PlaylistFontDialog() override {}
  void ToggleKeepSize() override {}
  void CopyFrameToClipboard() override {}
  void SaveFrameAsBmp() override {}
  void ToggleScreenshotMode() override {}
  void CycleScreenLayout() override {}
  void CloseMainWindow() override {}
  void SelectOnlyPlaylistRow(int) override {}
  void MoveMainWindow(int, int) override {}
  void EndWindowDrag() override {}
  ScreenPoint LastCursorPos() const override { return {}; }
  void SetLastCursorPos(ScreenPoint) override {}
};

// The audio track changes the step only during a pause: playing gives 50 either way, while a pause
// gives 1 alone and 10 beside a track.
TEST(SeekStepTest, PlayingPausedAndPausedBesideAnAudioTrack) {
  struct Case {
    bool paused, audio;
    int step;
  };
  const Case cases[] = {{false, false, 50}, {false, true, 50}, {true, false, 1}, {true, true, 10}};
  for (const Case& c : cases) {
    PauseState state;
    state.paused = c.paused;
    state.audio = c.audio;
    EXPECT_EQ(SeekStep(state), c.step) << c.paused << c.audio;
  }
}

TEST(BarClickTest, TheExamplesOfTheRule) {
  struct Case {
    const char* name;
    int x, y;
    bool foreground;
    bool seeks;
    // Compared only when seeks is true. It is not held to the range 0 to maximum: X' -5 gives
    // -12.66, cut towards zero to -12.
    int64_t target;
  };
  // The bar 395 x 20 with a maximum of 1000.
  const Case cases[] = {
      {"X 100: X' 95", 100, 10, true, true, 240},
      {"X 390: X' 400, past the end", 390, 10, true, true, 1012},
      {"X 5: X' -5", 5, 10, true, true, -12},
      {"X 0: X' -10", 0, 10, true, true, -25},
      {"X 394: X' 404", 394, 10, true, true, 1022},
      {"the middle, no pull", 197, 10, true, true, 498},
      {"X 0 outside", -1, 10, true, false, 0},
      {"right edge excluded", 395, 10, true, false, 0},
      {"top inset included", 100, 5, true, true, 240},
      {"inside the top inset", 100, 4, true, false, 0},
      {"bottom inset excluded", 100, 15, true, false, 0},
      {"not in front", 100, 10, false, false, 0},
  };
  // Sideways the bar takes X from 0 up to but not including 395; of its 20 pixels of height, Y
  // from 5 up to but not including 15. A click in that area is still refused when the window is
  // not in front.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarClick click{c.x, c.y, 395, 20, 1000, c.foreground};
    int64_t target = 0;
    EXPECT_EQ(BarClickTarget(click, target), c.seeks);
    if (c.seeks) {
      EXPECT_EQ(target, c.target);
    }
  }
}

// Rounding halves upwards would give 220 for X 21 and 280 for X 25, so those two rows tell the
// even rule from the common one.
TEST(BarClickTest, AnExactHalfOfThePullGoesToTheEvenNeighbour) {
  // W = 40: (2X - W) / W x 10 = (X - 20) / 2, halves at odd X.
  struct Case {
    int x;
    int64_t target;  // truncate(X' / 40 x 400)
  };
  // X 21: pull 0.5 -> 0; X 23: 1.5 -> 2; X 25: 2.5 -> 2; X 19: -0.5 -> 0; X 17: -1.5 -> -2.
  const Case cases[] = {{21, 210}, {23, 250}, {25, 270}, {19, 190}, {17, 150}};
  for (const Case& c : cases) {
    BarClick click{c.x, 10, 40, 20, 400, true};
    int64_t target = 0;
    ASSERT_TRUE(BarClickTarget(click, target));
    EXPECT_EQ(target, c.target) << c.x;
  }
}

// The wheel's turn in eighths of a degree as events bring it: whole notches
// of 120 each, the parts adding up, a turn back starting afresh.
TEST(WheelNotchesTest, PartsOfANotchAddUp) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notches;  // after each event
  };
  // In the row of three hundreds, 100 waits, 200 gives a notch and leaves 80, then 180 gives
  // another and leaves 60. In the turn back, -30 drops the waiting 100, and -130 then gives -1.
  // The wild value leaves 7 after 17895697 notches, so the next sum no longer fits a 32-bit int.
  const Case cases[] = {
      {"one notch of a plain wheel", {120}, {1}},
      {"two notches in one event", {-240}, {-2}},
      {"eight eighths: one notch", {15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"the rest carries on", {100, 100, 100}, {0, 1, 1}},
      {"a turn back starts afresh", {100, -30, -100}, {0, 0, -1}},
      {"a touchpad's odd steps", {-7, -50, -70, -113}, {0, 0, -1, -1}},
      {"nothing turned", {0, 0}, {0, 0}},
      {"a wild value", {2147483647, 2147483647}, {17895697, 17895697}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new counter for each case, because the unused part of a notch stays in it between calls to
    // Add.
    WheelNotches wheel;
    std::vector<int> seen;
    for (int delta : c.deltas) seen.push_back(wheel.Add(delta));
    EXPECT_EQ(seen, c.notches);
  }
}

TEST(LircTest, DaemonLines) {
  struct Case {
    const char* line;
    bool valid;
    int repeat;
    const char* button;
  };
  // A press needs four fields, with the code and the repeat count in hexadecimal: "0a" reads as
  // 10. A missing field or a non-hexadecimal one gives no press.
  const Case cases[] = {
      {"0000000000000001 00 KEY_PLAY tandomo", true, 0, "KEY_PLAY"},
      {"000000037ff07bef 0a KEY_VOLUMEUP remote1", true, 10, "KEY_VOLUMEUP"},
      {"BEGIN", false, 0, ""},
      {"0000000000000001 00 KEY_PLAY", false, 0, ""},
      {"xyz 00 KEY_PLAY r", false, 0, ""},
      {"0001 zz KEY_PLAY r", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<LircPress> press = ParseLircLine(c.line);
    ASSERT_EQ(press.has_value(), c.valid);
    if (press) {
      EXPECT_EQ(press->Repeat, c.repeat);
      EXPECT_EQ(press->Button, c.button);
    }
  }
}

TEST(LircTest, ButtonMapWithCommentsCaseAndBrokenLines) {
  // Names are raised to capitals and text after # is dropped. A name without a number, a number
  // with a letter in it and a line with two numbers are skipped without spoiling the lines around
  // them.
  const LircButtonMap map = ParseLircButtonMap(
      "# comment\nKEY_PLAY 90\n  key_stop   218  # stop\nKEY_BROKEN\nKEY_X 12a\nKEY_OK 26 27\n");
  EXPECT_EQ(map, (LircButtonMap{{"KEY_PLAY", 90}, {"KEY_STOP", 218}}));
  // The defaults name a button for every code of the remote's table.
  const LircButtonMap defaults = ParseLircButtonMap(DefaultLircButtonMapText());
  for (int code :
       {3, 10, 18, 26, 42, 50, 58, 67, 90, 106, 122, 131, 138, 154, 170, 186, 195, 218, 234, 250}) {
    bool named = false;
    // The map runs from button to code, so finding a code means walking through its values.
    for (const auto& [button, mapped] : defaults) named = named || mapped == code;
    EXPECT_TRUE(named) << code;
  }
}

TEST(LircTest, PollsSeeHeldKeysAndFreshPresses) {
  LircCodeTracker tracker({{"KEY_PLAY", 90}, {"KEY_VOLUMEUP", 250}});
  // The text goes in through OnLine in the daemon's own form, so the parsing of the repeat count
  // is covered here too.
  auto line = [&](int repeat, const char* button) {
    char text[96];
    std::snprintf(text, sizeof text, "0000000000000001 %02x %s r", repeat, button);
    tracker.OnLine(text);
  };
  std::vector<int32_t> seen;
  // A press and its repeats across three polls, then nothing.
  line(0, "KEY_VOLUMEUP");
  seen.push_back(tracker.Poll());
  line(1, "KEY_VOLUMEUP");
  line(2, "KEY_VOLUMEUP");
  seen.push_back(tracker.Poll());
  line(3, "KEY_VOLUMEUP");
  seen.push_back(tracker.Poll());
  seen.push_back(tracker.Poll());
  // Two fresh presses of play in consecutive polls: no key in between.
  line(0, "KEY_PLAY");
  seen.push_back(tracker.Poll());
  line(0, "KEY_PLAY");
  // The second press has a repeat count of 0, so this poll returns 0 as a release and the next one
  // returns the 90 held back. Without the gap, two presses would look like one held key.
  seen.push_back(tracker.Poll());
  seen.push_back(tracker.Poll());
  // An unknown button is no key.
  line(0, "KEY_UNKNOWN");
  seen.push_back(tracker.Poll());
  EXPECT_EQ(seen, (std::vector<int32_t>{250, 250, 250, 0, 90, 0, 90, 0}));
}

}  // namespace
}  // namespace tandomo
