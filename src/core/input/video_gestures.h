#pragma once
// The mouse on the video: a click pauses, a double click goes full screen,
// the wheel sets the volume or changes clip or zoom by the buttons held, and
// drags seek, move the window or set the volume. A state machine over the
// button flags; positions are screen coordinates of the cursor.

#include <cstdint>

#include "core/input/input_actions.h"

namespace tandomo {

enum class GestureButton { Left, Right, Middle };

// LeftButtonState.
enum class LeftButton {
  Idle = 0,
  Held = 1,             // the left button is held on the video
  HeldClipChanged = 2,  // held, and the wheel changed clip since the press
  IgnoreNextPress = 22  // a double click toggled full screen
};

// Wheel clip changes closer together than this are ignored.
constexpr int64_t kWheelClipChangeMinMs = 20;
constexpr int kVolumePerPixel = 60;  // right drag up in full screen
constexpr int kSeekPerPixel = 3;     // seek drag, position-bar units
constexpr int kVolumePerNotch = 100;

class VideoGestures {
 public:
  // nowMs: the time of creation, which LastWheelClipChange starts at.
  VideoGestures(InputActions& actions, int64_t nowMs)
      : actions_(actions), lastWheelClipChange_(nowMs) {}

  void Press(GestureButton button);
  void Release(GestureButton button);
  void Move(ScreenPoint cursor);
  // One notch of the wheel at time nowMs (milliseconds).
  void Wheel(bool up, int64_t nowMs);
  void DoubleClick();

  LeftButton leftButtonState() const { return left_; }
  bool rightButtonHeld() const { return rightHeld_; }
  bool seekDragActive() const { return seekDrag_; }

 private:
  InputActions& actions_;
  LeftButton left_ = LeftButton::Idle;
  bool rightHeld_ = false;
  bool seekDrag_ = false;
  int64_t lastWheelClipChange_;
};

// Whole notches of a wheel that reports its turn in eighths of a degree, 120
// to a notch, as the events come: high-resolution wheels and touchpads send
// parts of a notch, which add up. A turn the other way starts afresh.
constexpr int kWheelDeltaPerNotch = 120;
class WheelNotches {
 public:
  // The notches the turn by delta completes: positive up, negative down.
  int Add(int delta);

 private:
  int rest_ = 0;  // the part of a notch turned so far
};

// The position-bar click: the cursor (x, y) in the bar's client coordinates,
// the bar's client size and maximum. The target to seek to, or -1 when the
// click does not seek (outside the bar less 5 pixels at top and bottom, the
// main window not in the foreground). A target outside 0..maximum is handed
// on; the seek ignores it.
struct BarClick {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Maximum = 0;
  bool Foreground = false;
};
constexpr int kBarClickInset = 5;
// False when the click does not seek; target is then untouched.
bool BarClickTarget(const BarClick& click, int64_t& target);

}  // namespace tandomo
