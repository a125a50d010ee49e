/*
 * Tracks the buttons in left_, rightHeld_ and seekDrag_, from which Move and Wheel choose their
 * effect. Cursor movement is measured from the last position kept behind InputActions. Separate
 * helpers turn wheel deltas into notches and a position-bar click into a seek target.
 */
#include "core/input/video_gestures.h"

#include <cmath>

namespace tandomo {

void VideoGestures::Press(GestureButton button) {
  // The press is swallowed whole, whichever button it is, so it sets no held flag.
  if (left_ == LeftButton::IgnoreNextPress) {
    left_ = LeftButton::Idle;
    return;
  }
  if (button == GestureButton::Right) rightHeld_ = true;
  if (rightHeld_ && left_ == LeftButton::Held) seekDrag_ = true;
  if (rightHeld_ && left_ == LeftButton::HeldClipChanged) {
    left_ = LeftButton::Held;
    seekDrag_ = true;
  }
  if (button == GestureButton::Middle) seekDrag_ = true;
  if (button == GestureButton::Left) {
    if (rightHeld_)
      seekDrag_ = true;
    else
      left_ = LeftButton::Held;
  }
}

void VideoGestures::Release(GestureButton button) {
  if (button == GestureButton::Right) {
    // When the right button went down first, the left press set only seekDrag_, so left_ becomes
    // Held here. The flag must be read before it is cleared below.
    if (seekDrag_) left_ = LeftButton::Held;
    rightHeld_ = false;
    seekDrag_ = false;
  }
  if (button == GestureButton::Middle) seekDrag_ = false;
  if (button == GestureButton::Left) {
    if (left_ == LeftButton::HeldClipChanged) {
      left_ = LeftButton::Idle;
    } else {
      if (!seekDrag_) actions_.TogglePause();
      left_ = LeftButton::Idle;
    }
    // With the right button up, a drag by the middle button goes on.
    if (rightHeld_) seekDrag_ = false;
  }
}

void VideoGestures::Move(ScreenPoint cursor) {
  actions_.EndWindowDrag();
  const ScreenPoint last = actions_.LastCursorPos();
  if (rightHeld_ && !seekDrag_) {
    if (actions_.IsFullScreen())
      ChangeVolumeClamped(actions_, (last.Y - cursor.Y) * kVolumePerPixel);
    else
      actions_.MoveMainWindow(cursor.X - last.X, cursor.Y - last.Y);
  }
  if (seekDrag_) {
    int target = actions_.Position() + kSeekPerPixel * (cursor.X - last.X);
    if (target < 0) target = 0;
    if (target > actions_.PositionMax()) target = actions_.PositionMax();
    actions_.SeekTo(target);
    actions_.SetPlaylistPositionBar(target);
  }
  // Stored on every move, even with no button down, so that a drag starts from the current point
  // without a jump.
  actions_.SetLastCursorPos(cursor);
}

void VideoGestures::Wheel(bool up, int64_t nowMs) {
  if (rightHeld_) {
    StepZoom(actions_, up ? 1 : -1, kZoomLimitKeys);
    return;
  }
  if (left_ != LeftButton::Held && left_ != LeftButton::HeldClipChanged) {
    ChangeVolumeClamped(actions_, up ? kVolumePerNotch : -kVolumePerNotch);
    return;
  }
  if (nowMs - lastWheelClipChange_ < kWheelClipChangeMinMs) return;
  if (up)
    actions_.PreviousClip();
  else
    actions_.NextClip();
  lastWheelClipChange_ = nowMs;
  // Keeps the coming left release from toggling the pause.
  left_ = LeftButton::HeldClipChanged;
}

void VideoGestures::DoubleClick() {
  left_ = LeftButton::IgnoreNextPress;
  actions_.ToggleFullScreen();
}

// With 100 left over, a delta of 50 makes 150: one notch is returned and 30 kept. A following -30
// drops that 30 first and leaves -30.
int WheelNotches::Add(int delta) {
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  // In 64 bits: a wild delta cannot overflow the sum.
  const int64_t turned = static_cast<int64_t>(rest_) + delta;
  const int64_t notches = turned / kWheelDeltaPerNotch;  // towards zero
  rest_ = static_cast<int>(turned - notches * kWheelDeltaPerNotch);
  return static_cast<int>(notches);
}

// With Width 200 and Maximum 1000, X 190 is pulled by 9 to 199 and gives 995; X 0 is pulled to -10
// and gives -50.
bool BarClickTarget(const BarClick& click, int64_t& target) {
  const int top = kBarClickInset;
  const int bottom = click.Height - kBarClickInset;
  if (click.X < 0 || click.X >= click.Width || click.Y < top || click.Y >= bottom) return false;
  if (!click.Foreground || click.Width <= 0) return false;
  const double w = click.Width;
  // The point is pulled outward by up to 10 pixels towards the nearer end;
  // an exact half goes to the even neighbour.
  const double pull = std::nearbyint((2.0 * click.X - w) / w * 10.0);
  const double x = click.X + pull;
  target = static_cast<int64_t>(std::trunc(x / w * click.Maximum));
  return true;
}

}  // namespace tandomo
