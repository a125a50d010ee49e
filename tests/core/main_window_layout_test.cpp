// The main window's layout arithmetic: where the strip's controls go for a
// client size, which of them a narrow window hides, the still picture's fit
// and the debug formula.

#include <gtest/gtest.h>

#include "core/subtitles/subtitle_display.h"
#include "core/ui_layout/main_window_layout.h"

namespace tandomo {
namespace {

// Starts with the buttons at their design boxes. Fields not set here keep their defaults, and
// tests that need others change them before the layout call.
MainLayoutInput Input(int w, int h, bool strip = true) {
  MainLayoutInput in;
  in.ClientWidth = w;
  in.ClientHeight = h;
  in.StripVisible = strip;
  in.Buttons = DesignButtons();
  return in;
}

// The enum value serves as the index. The reference points into the layout that was passed in, so
// that layout must outlive it; the tests keep theirs in a local variable.
const Box& ButtonOf(const MainLayout& layout, StripButton b) {
  return layout.Buttons[static_cast<size_t>(b)];
}
bool VisibleOf(const MainLayout& layout, StripButton b) {
  return layout.ButtonVisible[static_cast<size_t>(b)];
}

TEST(MainWindowLayout, DesignSizeWithTheStrip) {
  const MainLayout layout = LayoutMainWindow(Input(386, 275));
  // The strip takes 66 rows off the bottom: 275 - 66 = 209.
  EXPECT_EQ(layout.VideoArea, (Box{0, 0, 386, 209}));
  EXPECT_EQ(ButtonOf(layout, StripButton::Previous).Top, 223);
  EXPECT_EQ(ButtonOf(layout, StripButton::AddFiles).Top, 224);
  EXPECT_EQ(ButtonOf(layout, StripButton::TimeShower).Top, 221);
  EXPECT_EQ(ButtonOf(layout, StripButton::Duration).Top, 221);
  // (256 + 149 + 21 - 78) / 2 + 2, and the duration label after it.
  EXPECT_EQ(ButtonOf(layout, StripButton::TimeShower).Left, 176);
  // The label starts at 176 + 78 - 39 - 2 = 213.
  EXPECT_EQ(ButtonOf(layout, StripButton::Duration).Left, 176 + 78 - 39 - 2);
  // The bar sticks out of the client area: it starts at -5, is 9 wider than the client and lies 5
  // above the video's lower edge. The 500 x 400 case below follows the same sums.
  EXPECT_EQ(layout.PositionBar, (Box{-5, 204, 395, 20}));
  EXPECT_EQ(layout.TitleLabel, (Box{0, 242, 386, 33}));
  EXPECT_EQ(layout.Anchored[static_cast<size_t>(AnchoredControl::ToggleP)],
            (Box{256, 224, 11, 16}));
  EXPECT_EQ(layout.Anchored[static_cast<size_t>(AnchoredControl::VolumeBar)],
            (Box{320, 224, 69, 17}));
}

TEST(MainWindowLayout, VisibleDurationMovesTheTimeLeftByHalfItsWidth) {
  MainLayoutInput in = Input(386, 275);
  in.DurationVisible = true;
  const MainLayout layout = LayoutMainWindow(in);
  EXPECT_EQ(ButtonOf(layout, StripButton::TimeShower).Left, 176 - 39);
  // The time moved left by 39, yet the duration stays at the same 213 as when it is hidden.
  EXPECT_EQ(ButtonOf(layout, StripButton::Duration).Left, 213);
}

TEST(MainWindowLayout, AnchoredControlsKeepTheirDistanceToRightAndBottom) {
  const MainLayout layout = LayoutMainWindow(Input(500, 400));
  EXPECT_EQ(layout.VideoArea, (Box{0, 0, 500, 334}));
  // Compared with the design size of 386 x 275 the client grew by 114 and 125. An anchored control
  // moves by exactly these amounts and keeps its size.
  EXPECT_EQ(layout.Anchored[static_cast<size_t>(AnchoredControl::ToggleO)],
            (Box{300 + 114, 224 + 125, 11, 16}));
  EXPECT_EQ(layout.PositionBar, (Box{-5, 329, 509, 20}));
  EXPECT_EQ(ButtonOf(layout, StripButton::Stop).Top, 348);
}

TEST(MainWindowLayout, HiddenStripLeavesTheWholeClientToTheVideo) {
  // A height of 209 is the design height of 275 without the 66 rows of the strip.
  MainLayoutInput in = Input(386, 209, false);
  const MainLayout layout = LayoutMainWindow(in);
  EXPECT_EQ(layout.VideoArea, (Box{0, 0, 386, 209}));
  // The strip's controls stay where they were.
  EXPECT_EQ(ButtonOf(layout, StripButton::Previous), DesignBox(StripButton::Previous));
}

TEST(MainWindowLayout, NarrowWindowHidesButtonsThatRunIntoP) {
  // P's left is 100 at a client width of 230.
  const MainLayout layout = LayoutMainWindow(Input(230, 275));
  // The client is 386 - 230 = 156 narrower than the design, which brings P from 256 to 100. The
  // cases below rest on this position, so the test stops if it is wrong.
  ASSERT_EQ(layout.Anchored[static_cast<size_t>(AnchoredControl::ToggleP)].Left, 100);
  struct Case {
    StripButton Button;
    bool Visible;
  };
  // The controls from Play onwards give way, while the two add buttons and Previous keep enough
  // room left of P.
  const Case cases[] = {
      {StripButton::AddFolder, true}, {StripButton::AddFiles, true},
      {StripButton::Previous, true},  {StripButton::Play, false},
      {StripButton::Pause, false},    {StripButton::Stop, false},
      {StripButton::Next, false},     {StripButton::TimeShower, false},
      {StripButton::Duration, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleOf(layout, c.Button), c.Visible) << static_cast<int>(c.Button);
  }
  // At the design width everything up to the time label fits.
  const MainLayout wide = LayoutMainWindow(Input(386, 275));
  EXPECT_TRUE(VisibleOf(wide, StripButton::Next));
  EXPECT_TRUE(VisibleOf(wide, StripButton::TimeShower));
}

TEST(MainWindowLayout, StillPictureFitsTheVideosAspect) {
  struct Case {
    Box In;
    int Vw, Vh;
    Box Out;
  };
  // The first case is limited by height: 209 * 640 / 480 = 278.67 rounds to 279, and the picture
  // is centred at 54. The second is limited by width: 161 of 209 rows are used, which leaves 24
  // above.
  const Case cases[] = {
      {{0, 0, 386, 209}, 640, 480, {54, 0, 279, 209}},   // pillar box
      {{0, 0, 386, 209}, 1920, 800, {0, 24, 386, 161}},  // letter box: 386 * 800 / 1920 = 160.83
      {{0, 0, 400, 300}, 4, 3, {0, 0, 400, 300}},        // exact
  };
  for (const Case& c : cases) {
    const auto fitted = FitToAspect(c.In, c.Vw, c.Vh);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(*fitted, c.Out) << c.Vw << "x" << c.Vh;
  }
  // No aspect can be computed when a side is zero, so there is no result instead of an empty box.
  EXPECT_FALSE(FitToAspect({0, 0, 386, 209}, 0, 0).has_value());
  EXPECT_FALSE(FitToAspect({0, 0, 386, 209}, 640, 0).has_value());
}

TEST(MainWindowLayout, ScreenshotModeWithoutVideoSizeKeepsTheWholeArea) {
  MainLayoutInput in = Input(386, 275);
  in.ScreenshotMode = true;
  // The video's size is still unset here, so there is no aspect to fit and the picture gets the
  // whole video area.
  EXPECT_EQ(LayoutMainWindow(in).StillPicture, (Box{0, 0, 386, 209}));
  in.VideoWidth = 640;
  in.VideoHeight = 480;
  EXPECT_EQ(LayoutMainWindow(in).StillPicture, (Box{54, 0, 279, 209}));
}

TEST(MainWindowLayout, ClientSizeForAVideoAddsTheStrip) {
  EXPECT_EQ(ClientSizeForVideo(400, 300, true), (Size{400, 366}));
  EXPECT_EQ(ClientSizeForVideo(400, 300, false), (Size{400, 300}));
}

// Sizing to a video never makes the window larger than the screen's
// available area; both sides of the picture shrink by one factor.
TEST(MainWindowLayout, AVideoLargerThanTheScreenIsScaledIntoTheAvailableArea) {
  struct Case {
    const char* name;
    int width, height;
    bool strip;
    Size available, frame, client;
  };
  // The strip's 66 rows and the frame come off the available area before scaling. For 1080p that
  // leaves 1080 - 66 = 1014 rows, and 1920 * 1014 / 1080 = 1802.67 is cut to 1802, since rounding
  // up could exceed the area. The wide picture shrinks to a third: 533 + 66 = 599. An available
  // area of zero means no limit, so the size stays unscaled.
  const Case cases[] = {
      {"fits", 640, 480, true, {1920, 1050}, {0, 0}, {640, 546}},
      {"fits exactly", 1920, 1014, true, {1920, 1080}, {0, 0}, {1920, 1080}},
      {"1080p on a 1080p screen", 1920, 1080, true, {1920, 1080}, {0, 0}, {1802, 1080}},
      {"with a frame, no strip", 1920, 1080, false, {1920, 1080}, {10, 30}, {1866, 1050}},
      {"wide picture, width runs out", 3840, 1600, true, {1280, 1024}, {0, 0}, {1280, 599}},
      {"no video size", 0, 0, true, {800, 600}, {0, 0}, {0, 66}},
      {"no screen", 1920, 1080, true, {0, 0}, {0, 0}, {1920, 1146}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitClientSizeToArea(c.width, c.height, c.strip, c.available, c.frame), c.client);
  }
}

TEST(MainWindowLayout, AResizedWindowIsMovedBackInsideTheArea) {
  // The area spans 30 to 1024 from top to bottom, so its origin must count in the vertical sums.
  const Box area{0, 30, 1280, 994};  // a panel above
  struct Case {
    const char* name;
    Box frame, placed;
  };
  // Only the position changes, never the size. In the second case the bottom edge would be at 374
  // + 806 = 1180, so the top becomes 1024 - 806 = 218. A window that is too large is put at the
  // area's top left corner, where it overhangs right and below.
  const Case cases[] = {
      {"inside", {100, 100, 400, 300}, {100, 100, 400, 300}},
      {"past the right and bottom", {446, 374, 1280, 806}, {0, 218, 1280, 806}},
      {"above and left", {-50, 0, 400, 300}, {0, 30, 400, 300}},
      {"larger than the area", {10, 10, 1500, 1100}, {0, 30, 1500, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceInsideArea(c.frame, area), c.placed);
  }
}

TEST(MainWindowLayout, RoundingGoesToTheEvenNeighbour) {
  // Only exact halves go to the even side, so 2.5 falls and 3.5 rises; other values go to the
  // nearest integer.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-4.937), -5);
  EXPECT_EQ(RoundHalfEven(11.4), 11);
}

TEST(MainWindowLayout, SubtitlePanelAndFontFollowTheVideoArea) {
  SubtitleDisplay display;
  display.AnchorPanel(385, 209);
  // The second argument is the product of the video area's height and width, not a width.
  display.LayoutSubtitlePanel(209, 209 * 385);
  EXPECT_EQ(display.Panel.Height, 55);
  EXPECT_EQ(display.Label.FontSize, 12);
  display.FontShift = -9;
  display.LayoutSubtitlePanel(209, 209 * 385);
  // Taking 9 from the size 12 above would give 3, so the shift is not simply added to the
  // finished, rounded size.
  EXPECT_EQ(display.Label.FontSize, 4);
}

TEST(MainWindowLayout, DebugFormula) {
  // 385 * 15 * 209 / 647168 + 11.772152 = 13.637...
  EXPECT_EQ(DebugFormulaFontSize(385, 209), 14);
  // Without an area only the constant 11.772152 remains, which rounds to 12.
  EXPECT_EQ(DebugFormulaFontSize(0, 0), 12);
}

}  // namespace
}  // namespace tandomo
