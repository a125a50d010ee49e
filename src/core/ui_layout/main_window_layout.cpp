/*
 * Computes the boxes of the main window's controls from a client size, using constant tables of
 * design positions and no other state. The anchored helpers shift a design box by the difference
 * between the actual and the design client size. LayoutMainWindow calls them first, because the
 * left edge of P then bounds the strip controls, and finally marks which of those controls fit.
 * The remaining functions do the sizing around a layout: they fit a picture to an area, derive a
 * client size from a video size and keep the window's frame inside a screen area.
 */
#include "core/ui_layout/main_window_layout.h"

#include <algorithm>

#include <cmath>

namespace tandomo {
namespace {

// Indexed by the value of StripButton, so the rows must keep the order of that enum. They are not
// sorted by Left.
constexpr std::array<Box, kStripButtonCount> kDesignButtons = {{
    {62, 223, 22, 18},   // Previous
    {32, 224, 22, 16},   // AddFiles
    {84, 223, 21, 18},   // Play
    {105, 223, 21, 18},  // Pause
    {149, 223, 21, 18},  // Next
    {3, 223, 22, 18},    // AddFolder
    {127, 223, 22, 18},  // Stop
    {167, 222, 78, 23},  // TimeShower
    {171, 222, 82, 23},  // Duration
}};

// Indexed by the value of AnchoredControl, with the same need for matching order.
constexpr std::array<Box, kAnchoredControlCount> kDesignAnchored = {{
    {256, 224, 11, 16},  // P
    {267, 224, 11, 16},  // S
    {278, 224, 11, 16},  // V
    {290, 224, 10, 16},  // K
    {300, 224, 11, 16},  // O
    {313, 225, 9, 7},    // video volume target
    {313, 234, 8, 7},    // audio volume target
    {320, 224, 69, 17},  // volume bar
}};

// Starts 5 pixels left of the client area and ends at 390, 4 pixels past the design width of 386.
constexpr Box kDesignPositionBar{-5, 204, 395, 20};

Box& At(std::array<Box, kStripButtonCount>& boxes, StripButton b) {
  return boxes[static_cast<size_t>(b)];
}

}  // namespace

// nearbyint follows the current rounding mode; the default mode gives the half-to-even result, so
// 2.5 becomes 2 and 3.5 becomes 4.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

Box DesignBox(StripButton control) { return kDesignButtons[static_cast<size_t>(control)]; }
Box DesignBox(AnchoredControl control) { return kDesignAnchored[static_cast<size_t>(control)]; }
std::array<Box, kStripButtonCount> DesignButtons() { return kDesignButtons; }

Box AnchoredBox(AnchoredControl control, int clientWidth, int clientHeight) {
  Box box = DesignBox(control);
  box.Left += clientWidth - kDesignClientWidth;
  box.Top += clientHeight - kDesignClientHeight;
  return box;
}

Box PositionBarBox(int clientWidth, int clientHeight) {
  Box box = kDesignPositionBar;
  // Anchored on both sides, so Left stays and the width takes up the whole difference.
  box.Width += clientWidth - kDesignClientWidth;
  box.Top += clientHeight - kDesignClientHeight;
  return box;
}

Box TitleLabelBox(int clientWidth, int clientHeight) {
  return {0, clientHeight - kTitleLabelHeight, clientWidth, kTitleLabelHeight};
}

std::optional<Box> FitToAspect(const Box& box, int vw, int vh) {
  if (vw <= 0 || vh <= 0 || box.Width <= 0 || box.Height <= 0) return std::nullopt;
  const double w = box.Width;
  const double h = box.Height;
  Box fitted = box;
  // A picture relatively wider than the box keeps the full width and is centred vertically. A 1600
  // x 900 video in a 400 x 300 box gets height 225 and moves down by 37.5, rounded to 38.
  if (static_cast<double>(vw) / vh >= w / h) {
    fitted.Top = box.Top + RoundHalfEven((h - w * vh / vw) / 2);
    fitted.Height = RoundHalfEven(w * vh / vw);
  } else {
    fitted.Left = box.Left + RoundHalfEven((w - h * vw / vh) / 2);
    fitted.Width = RoundHalfEven(h * vw / vh);
  }
  return fitted;
}

Size ClientSizeForVideo(int width, int height, bool stripVisible) {
  return {width, stripVisible ? height + kStripHeight : height};
}

Size FitClientSizeToArea(int width, int height, bool stripVisible, Size available, Size frame) {
  const Size wanted = ClientSizeForVideo(width, height, stripVisible);
  if (width <= 0 || height <= 0 || available.Width <= 0 || available.Height <= 0) return wanted;
  const int64_t strip = stripVisible ? kStripHeight : 0;
  // The limits are what the frame and strip leave for the picture, at least 1 so that the scaling
  // below never works with zero or negative sides. 64-bit values keep the products of two sides
  // from overflowing.
  const int64_t maxWidth = std::max<int64_t>(1, available.Width - frame.Width);
  const int64_t maxHeight = std::max<int64_t>(1, available.Height - frame.Height - strip);
  const int64_t w = width;
  const int64_t h = height;
  if (w <= maxWidth && h <= maxHeight) return wanted;
  // The side that runs out first sets the factor; the other is rounded down.
  int64_t fitWidth = maxWidth;
  int64_t fitHeight = maxHeight;
  // Compares the proportions by cross-multiplication, without fractions. For 1920 x 1080 with the
  // strip, a 1366 x 768 area and no frame, the limits are 1366 x 702; height runs out first, the
  // width becomes 1920 * 702 / 1080 = 1248 and the client size 1248 x 768.
  if (w * maxHeight <= h * maxWidth)
    fitWidth = std::max<int64_t>(1, w * maxHeight / h);
  else
    fitHeight = std::max<int64_t>(1, h * maxWidth / w);
  return {static_cast<int>(fitWidth), static_cast<int>(fitHeight + strip)};
}

Box PlaceInsideArea(Box frame, Box area) {
  // The max is applied last, so a frame wider than the area ends up at the area's left edge rather
  // than at its right one.
  frame.Left = std::max(area.Left, std::min(frame.Left, area.Right() - frame.Width));
  frame.Top = std::max(area.Top, std::min(frame.Top, area.Bottom() - frame.Height));
  return frame;
}

MainLayout LayoutMainWindow(const MainLayoutInput& in) {
  MainLayout out;
  const int w = in.ClientWidth;
  const int h = in.ClientHeight;
  // Starts from the caller's boxes, not the design ones: the lefts of the six buttons and AddFiles
  // pass through unchanged, and with the strip hidden all strip boxes do.
  out.Buttons = in.Buttons;
  for (int i = 0; i < kAnchoredControlCount; ++i) {
    out.Anchored[static_cast<size_t>(i)] = AnchoredBox(static_cast<AnchoredControl>(i), w, h);
  }
  out.PositionBar = PositionBarBox(w, h);
  out.TitleLabel = TitleLabelBox(w, h);
  const int pLeft = out.Anchored[static_cast<size_t>(AnchoredControl::ToggleP)].Left;

  const Box area = in.StripVisible ? Box{0, 0, w, h - kStripHeight} : Box{0, 0, w, h};
  out.VideoArea = area;
  out.StillPicture = area;
  if (in.ScreenshotMode) {
    // A picture that cannot be fitted keeps the whole area.
    if (auto fitted = FitToAspect(area, in.VideoWidth, in.VideoHeight)) out.StillPicture = *fitted;
  }

  if (in.StripVisible) {
    for (StripButton b : {StripButton::AddFolder, StripButton::Previous, StripButton::Play,
                          StripButton::Pause, StripButton::Next, StripButton::Stop}) {
      // At the design height of 275 this gives 223, the top these buttons have in kDesignButtons.
      At(out.Buttons, b).Top = h - 52;
    }
    At(out.Buttons, StripButton::AddFiles).Top = h - 51;
    Box& time = At(out.Buttons, StripButton::TimeShower);
    Box& duration = At(out.Buttons, StripButton::Duration);
    time.Top = h - 54;
    duration.Top = h - 54;
    const Box& next = At(out.Buttons, StripButton::Next);
    // Centres the time between the right edge of Next and the left edge of P, then moves it 2
    // pixels right. With the design boxes: (256 + 170 - 78) / 2 + 2 = 176.
    time.Left = (pLeft + next.Left + next.Width - time.Width) / 2 + 2;
    // Must be computed before time.Left moves on the next line. It places the duration 2 pixels
    // before the right edge that the time has after that move: 176 + 78 - 39 - 2 = 213, while the
    // moved time spans 137 to 215.
    duration.Left = time.Left + time.Width - time.Width / 2 - 2;
    if (in.DurationVisible) time.Left -= time.Width / 2;
  }

  // Runs after the placement above because it tests the final boxes. At the design width the
  // duration would end at 213 + 82 = 295, beyond P at 256, and is hidden.
  for (int i = 0; i < kStripButtonCount; ++i) {
    out.ButtonVisible[static_cast<size_t>(i)] =
        out.Buttons[static_cast<size_t>(i)].Right() <= pLeft;
  }
  return out;
}

int DebugFormulaFontSize(int labelWidth, int areaHeight) {
  // The cast comes first so that the whole product is computed in double and cannot overflow an
  // int. A width of 386 and a height of 209 give 1.87 + 11.77 = 13.64, so 14.
  return RoundHalfEven(static_cast<double>(labelWidth) * 15 * areaHeight / 647168 + 11.772152);
}

}  // namespace tandomo
