#pragma once
// Where the main window puts its video area, subtitle panel and control strip
// for a given client size, as plain arithmetic. The window applies the boxes
// to its widgets; nothing here knows about them.

#include <array>
#include <cstdint>
#include <optional>

namespace tandomo {

inline constexpr int kStripHeight = 66;
inline constexpr int kDesignClientWidth = 386;
inline constexpr int kDesignClientHeight = 275;
inline constexpr int32_t kMainBackgroundColor = 3614726;
inline constexpr int32_t kToggleOnColor = 255;        // red
inline constexpr int32_t kToggleOffColor = 12632256;  // silver
inline constexpr int kTitleLabelHeight = 33;          // Label1 at the bottom

// The integer nearest to x, a half going to the even neighbour.
int RoundHalfEven(double x);

struct Box {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const Box&) const = default;
};

// The controls of the strip that the layout places and that a narrow window
// hides, in the order of the resize rule.
enum class StripButton {
  Previous,    // ImageButton2
  AddFiles,    // ImageButton1
  Play,        // ImageButton8
  Pause,       // ImageButton9
  Next,        // ImageButton3
  AddFolder,   // ImageButton7
  Stop,        // ImageButton4
  TimeShower,  // current time
  Duration,    // antLabel1: "/" and the duration
};
inline constexpr int kStripButtonCount = 9;

// The controls anchored to the right and bottom edges.
enum class AnchoredControl {
  ToggleP,            // ChangeLabel5
  ToggleS,            // ChangeLabel4
  ToggleV,            // ChangeLabel2
  ToggleK,            // ChangeLabel3
  ToggleO,            // ChangeLabel1
  VideoVolumeTarget,  // ColoredSpdBtn1
  AudioVolumeTarget,  // ColoredSpdBtn2
  VolumeBar,          // TrackBar1
};
inline constexpr int kAnchoredControlCount = 8;

// Positions in the 386 x 275 design client area.
Box DesignBox(StripButton control);
Box DesignBox(AnchoredControl control);

// A control anchored right and bottom in a client area of the given size.
Box AnchoredBox(AnchoredControl control, int clientWidth, int clientHeight);
// The position bar (left/right/bottom anchored) and the title label.
Box PositionBarBox(int clientWidth, int clientHeight);
Box TitleLabelBox(int clientWidth, int clientHeight);

// The still picture box w x h fitted to a video of vw x vh; nothing when the
// video size is not known (0).
std::optional<Box> FitToAspect(const Box& box, int vw, int vh);

// Client size for a video area of width x height.
struct Size {
  int Width = 0;
  int Height = 0;
  bool operator==(const Size&) const = default;
};
Size ClientSizeForVideo(int width, int height, bool stripVisible);
// The same, but the window (client plus frame) never larger than the
// available area of its screen: a picture that does not fit is scaled down
// by one factor for both sides, so it keeps its proportions; the strip keeps
// its height. A size or area of 0 leaves the client size as it is.
Size FitClientSizeToArea(int width, int height, bool stripVisible, Size available, Size frame);
// The window's frame box moved the least so that it lies inside area (its
// left and top edges win when it is larger).
Box PlaceInsideArea(Box frame, Box area);

struct MainLayoutInput {
  int ClientWidth = kDesignClientWidth;
  int ClientHeight = kDesignClientHeight;
  bool StripVisible = true;
  bool ScreenshotMode = false;
  int VideoWidth = 0;  // native size, 0 x 0 when unknown
  int VideoHeight = 0;
  bool DurationVisible = false;  // antLabel1 was visible before this layout
  // The strip controls' current boxes; the layout moves their tops and the
  // two time labels' lefts only while the strip is shown.
  std::array<Box, kStripButtonCount> Buttons{};
};

struct MainLayout {
  Box VideoArea;     // DSVideoWindowEx1 (also when the still picture is shown)
  Box StillPicture;  // Image3, meaningful in screenshot mode
  std::array<Box, kStripButtonCount> Buttons{};
  std::array<Box, kAnchoredControlCount> Anchored{};
  Box PositionBar;
  Box TitleLabel;
  // The resize rule: a control is visible exactly when its right edge is at
  // most P's left.
  std::array<bool, kStripButtonCount> ButtonVisible{};
};

// The design boxes of the strip controls, the starting point of a layout.
std::array<Box, kStripButtonCount> DesignButtons();

MainLayout LayoutMainWindow(const MainLayoutInput& input);

// The debug command's font-size estimate:
// N(labelWidth * 15 * areaHeight / 647168 + 11.772152).
int DebugFormulaFontSize(int labelWidth, int areaHeight);

}  // namespace tandomo
