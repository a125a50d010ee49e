// The "SubTitles" submenu and the "Subtitle Options" page on the subtitle
// display, with scripted input boxes and file dialogs.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/subtitles/subtitle_commands.h"
#include "ui/options_page_subtitles.h"
#include "ui/subtitle_menu_commands.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// The cues run from 1 to 2 s and from 5 to 6 s. The tests pick positions in the gap, at 3 or 4 s,
// or past both, at 7 s, so new times here would change the cue they expect.
constexpr const char* kTwoCues =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nFirst\r\n\r\n"
    "2\r\n00:00:05,000 --> 00:00:06,000\r\nSecond\r\n\r\n";

// Tests steer the hooks through answers_, chosen_, mediaOpen_ and position_, run a command, and
// then check display_ and what the hooks recorded. commands_ is optional because it is built in
// the constructor body, once its hooks have been filled in. The hooks capture this, so they read
// the values current at the time of the call.
class SubtitleCommandsTest : public testing::Test {
 protected:
  SubtitleCommandsTest() {
    SubtitleMenuHooks hooks;
    hooks.AskText = [this](const std::string& title, const std::string& text) {
      asked_.push_back(title + ": " + text);
      // A cancel reaches the command as the text it offered, so the current value is simply stored
      // again.
      if (answers_.empty()) return text;  // Cancel
      std::string answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
    hooks.ChooseSubtitleFile = [this](const std::string& start) -> std::optional<std::string> {
      dialogStarts_.push_back(start);
      return chosen_;
    };
    hooks.MediaOpen = [this] { return mediaOpen_; };
    hooks.Position = [this] { return position_; };
    hooks.Relayout = [this] { ++relayouts_; };
    commands_.emplace(display_, prompter_, std::move(hooks));
  }

  // Members are initialised in order of declaration, so the application exists before the others.
  // For the same reason track_ has to stay above display_, which is built on it.
  bool app_ = (test::WindowTestApp(), true);
  test::TempDir dir_;
  SubtitleTrack track_;
  SubtitleDisplay display_{track_};
  test::AnsweringPrompter prompter_;
  std::optional<SubtitleMenuCommands> commands_;
  std::vector<std::string> asked_;
  std::deque<std::string> answers_;
  std::vector<std::string> dialogStarts_;
  std::optional<std::string> chosen_;
  bool mediaOpen_ = true;
  EngineTime position_ = 0;
  int relayouts_ = 0;
};

TEST_F(SubtitleCommandsTest, SubShiftShowsTheDelayAndTakesItBack) {
  answers_ = {"1500"};
  commands_->SubShift1Click();
  // The box shows the shift with its sign turned round: 1500 typed is stored as -1500 and offered
  // as 1500 the next time.
  EXPECT_EQ(display_.TimeShiftMs, -1500);
  commands_->SubShift1Click();  // cancelled: the value stays
  EXPECT_EQ(display_.TimeShiftMs, -1500);
  EXPECT_EQ(asked_, (std::vector<std::string>{"Change Subs shift: 0", "Change Subs shift: 1500"}));

  // Ctrl+] three times: 100 ms later each time.
  display_.TimeShiftMs = 0;
  for (int i = 0; i < 3; ++i) display_.TimeShiftMs -= 100;
  asked_.clear();
  commands_->SubShift1Click();
  EXPECT_EQ(asked_, std::vector<std::string>{"Change Subs shift: 300"});
}

TEST_F(SubtitleCommandsTest, TheInputBoxesReadIntegersAsCueNumbers) {
  struct Case {
    const char* text;
    int shift;  // TimeShiftMs afterwards (from -7)
    int font;   // FontShift afterwards (from 2)
  };
  // A leading $ means hexadecimal, so $10 is 16, and leading spaces are accepted. A trailing
  // space, a fraction, a lone minus or an empty text is refused, and the start values -7 and 2
  // stay.
  const Case cases[] = {
      {"250", -250, 250}, {"-40", 40, -40}, {"$10", -16, 16}, {"  12", -12, 12}, {"abc", -7, 2},
      {"12 ", -7, 2},     {"", -7, 2},      {"-", -7, 2},     {"1.5", -7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    display_.TimeShiftMs = -7;
    display_.FontShift = 2;
    relayouts_ = 0;
    answers_ = {c.text, c.text};
    commands_->SubShift1Click();
    commands_->SubFontShift1Click();
    EXPECT_EQ(display_.TimeShiftMs, c.shift);
    EXPECT_EQ(display_.FontShift, c.font);
    // Only the font box asks for a new layout, and not when its text was refused.
    EXPECT_EQ(relayouts_, c.font != 2 ? 1 : 0);
  }
}

TEST_F(SubtitleCommandsTest, SubsEnabledTwiceLeavesThePanelAsItWas) {
  std::vector<bool> ticks;
  SubtitleMenuHooks hooks;
  hooks.PanelChanged = [&ticks](bool visible) { ticks.push_back(visible); };
  // The fixture's commands_ has no PanelChanged hook, so this test builds its own on the same
  // display.
  SubtitleMenuCommands commands(display_, prompter_, hooks);
  display_.Active = true;
  commands.SubsEnabled1Click();
  EXPECT_TRUE(display_.Panel.Visible);
  commands.SubsEnabled1Click();
  EXPECT_FALSE(display_.Panel.Visible);
  EXPECT_TRUE(display_.Active);
  EXPECT_EQ(ticks, (std::vector<bool>{true, false}));
}

TEST_F(SubtitleCommandsTest, LoadFileReadsByTheChosenExtension) {
  // Nothing open: not even the dialog.
  mediaOpen_ = false;
  chosen_ = dir_.Write("a.srt", kTwoCues);
  // The result is true although nothing was loaded, and it is also true below after a cancel or a
  // file of another kind.
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  EXPECT_TRUE(dialogStarts_.empty());
  EXPECT_EQ(display_.CurrentSubtitleFile, "");

  mediaOpen_ = true;
  chosen_ = dir_.Write("Film.SRT", kTwoCues);
  // EngineTime has 10,000,000 units to the second.
  position_ = 3 * 10'000'000LL;  // 3 s: the second cue comes next
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  EXPECT_EQ(track_.Cues.size(), 2u);
  EXPECT_TRUE(display_.Active);
  EXPECT_EQ(display_.CurrentCueIndex, 1);
  EXPECT_EQ(display_.CurrentSubtitleFile, *chosen_);

  // Another kind loads nothing, but becomes the current file; the dialog
  // starts with the existing current file.
  chosen_ = dir_.Write("notes.txt", "just notes");
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  EXPECT_EQ(dialogStarts_.back(), dir_.File("Film.SRT"));
  EXPECT_FALSE(display_.Active);
  // The two cues of Film.SRT stay in the track, so their number does not tell whether the latest
  // choice was read.
  EXPECT_EQ(track_.Cues.size(), 2u);
  EXPECT_EQ(display_.CurrentSubtitleFile, *chosen_);

  OptionsSubtitlePage page(display_);
  page.RefreshShifts();
  EXPECT_EQ(page.subtitleFileEdit()->text(), "notes.txt");

  // Cancelled: nothing changes.
  chosen_.reset();
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  EXPECT_EQ(display_.CurrentSubtitleFile, dir_.File("notes.txt"));
}

TEST_F(SubtitleCommandsTest, TheCueIsPlacedAtTheUnshiftedPosition) {
  chosen_ = dir_.Write("a.srt", kTwoCues);
  // 4 s: the first cue has ended, though with the shift it would not have.
  position_ = 4 * 10'000'000LL;
  // The shift would take 4 s back to 1 s, inside the first cue, and give index 0. Index 1 shows
  // that loading compares the bare position with the cue times.
  display_.TimeShiftMs = -3000;
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  EXPECT_TRUE(display_.Active);
  EXPECT_EQ(display_.CurrentCueIndex, 1);

  // 7 s: every cue has ended.
  position_ = 7 * 10'000'000LL;
  display_.TimeShiftMs = 0;
  EXPECT_TRUE(commands_->LoadSubtitleFromMenu());
  // With no cue left to come Active goes off, yet the file still becomes the current one.
  EXPECT_FALSE(display_.Active);
  EXPECT_EQ(display_.CurrentSubtitleFile, *chosen_);
}

// The page works on the base fixture's display_. relayouts_ is shared with the menu hooks and
// counts requests from both, and an empty colour_ stands for a cancelled colour dialog.
class SubtitlePageTest : public SubtitleCommandsTest {
 protected:
  SubtitlePageTest() {
    SubtitlePageHooks hooks;
    hooks.ResyncCues = [this] { ++resyncs_; };
    hooks.Relayout = [this] { ++relayouts_; };
    hooks.LabelChanged = [this] { ++repaints_; };
    hooks.ChooseColour = [this](const QColor& start) {
      colourStarts_.push_back(start);
      return colour_;
    };
    page_.SetHooks(std::move(hooks));
  }
  OptionsSubtitlePage page_{display_};
  int resyncs_ = 0;
  int repaints_ = 0;
  std::vector<QColor> colourStarts_;
  std::optional<QColor> colour_;
};

TEST_F(SubtitlePageTest, TheShiftFieldsApplyEveryIntegerTyped) {
  display_.TimeShiftMs = -300;
  display_.FontShift = 3;
  // Filling a field runs its change handler, which reads the text and stores it again: -300 is
  // shown as 300 and goes back as -300.
  page_.RefreshShifts();
  EXPECT_EQ(page_.timeShiftEdit()->text(), "300");
  EXPECT_EQ(page_.fontShiftEdit()->text(), "3");
  // Every refresh runs both handlers once, with the values unchanged.
  EXPECT_EQ(resyncs_, 1);
  EXPECT_EQ(relayouts_, 1);
  page_.RefreshShifts();
  EXPECT_EQ(resyncs_, 2);
  EXPECT_EQ(relayouts_, 2);
  EXPECT_EQ(display_.TimeShiftMs, -300);

  // A text that is not yet an integer keeps the last value, so a minus typed on the way to -2 does
  // no harm. The finished -2 is then stored as 2.
  page_.timeShiftEdit()->setText("-");
  EXPECT_EQ(display_.TimeShiftMs, -300);
  page_.timeShiftEdit()->setText("-2");
  EXPECT_EQ(display_.TimeShiftMs, 2);
  page_.fontShiftEdit()->setText("x");
  EXPECT_EQ(display_.FontShift, 3);
  page_.fontShiftEdit()->setText("-4");
  EXPECT_EQ(display_.FontShift, -4);
}

TEST_F(SubtitlePageTest, TheStyleControlsShowAndChangeTheLabel) {
  SubtitleStyle& style = display_.Label.Style;
  style.GlowX = 5;
  style.GlowY = 6;
  style.ShadowX = -1;
  style.ShadowY = 2;
  style.Bold = false;
  style.Italic = true;
  // Red is in the low byte, so this value has to reach the colour dialog as QColor(255, 0, 0).
  style.FontColor = 0x0000ff;  // red
  page_.FillFromLabel();
  EXPECT_EQ(page_.glowXEdit()->text(), "5");
  EXPECT_EQ(page_.glowYEdit()->text(), "6");
  EXPECT_EQ(page_.shadowXEdit()->text(), "-1");
  EXPECT_EQ(page_.shadowYEdit()->text(), "2");
  EXPECT_FALSE(page_.boldButton()->isChecked());
  EXPECT_TRUE(page_.italicButton()->isChecked());
  // Filling the controls must leave the style as it was, including the two colours this test did
  // not set.
  EXPECT_EQ(style, (SubtitleStyle{0x0000ff, 0, kButtonShadowColor, -1, 2, 5, 6, false, true}));

  page_.shadowXEdit()->setText("4");
  page_.glowYEdit()->setText("oops");
  page_.boldButton()->click();
  EXPECT_EQ(style.ShadowX, 4);
  EXPECT_EQ(style.GlowY, 6);
  EXPECT_TRUE(style.Bold);

  colour_ = QColor(0, 255, 0);
  page_.colourBox(OptionsSubtitlePage::Colour::Font)->click();
  ASSERT_EQ(colourStarts_.size(), 1u);
  EXPECT_EQ(colourStarts_[0], QColor(255, 0, 0));
  EXPECT_EQ(style.FontColor, 0x00ff00);
  colour_.reset();  // cancelled
  page_.colourBox(OptionsSubtitlePage::Colour::Glow)->click();
  EXPECT_EQ(style.GlowColor, 0);
  // Three edits took effect: shadow X, bold and the font colour. The check is a minimum, so extra
  // repaints are allowed.
  EXPECT_GE(repaints_, 3);
}

TEST_F(SubtitlePageTest, TheEncodingTextIsShown) {
  page_.SetSubtitleEncodingText("CP1251");
  EXPECT_EQ(page_.encodingLabel()->text(), "CP1251");
}

}  // namespace
}  // namespace tandomo
