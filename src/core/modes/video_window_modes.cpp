/*
 * Switches full screen on and off through optional hooks, suspending desktop mode and the on-top
 * setting meanwhile. Entering records what was on in two flags, one here and one in the desktop
 * modes object; leaving reads the flags, clears them and switches those modes on again. An unset
 * hook counts as no, or does nothing.
 */
#include "core/modes/video_window_modes.h"

#include "core/modes/desktop_mode.h"

namespace tandomo {

int StepZoom(int zoom, int delta, int limit) {
  if (delta > 0) return zoom < limit ? zoom + 1 : zoom;
  if (delta < 0) return zoom > 0 ? zoom - 1 : zoom;
  return zoom;
}

namespace {
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
void Run(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

void FullScreenToggle::ToggleFullScreen() {
  if (!Ask(hooks_.HasCurrentFile)) return;
  if (desktop_.DesktopModeActive()) {
    desktop_.SedButton1Click();
    desktop_.SetReturnToDesktopMode(true);
  }
  if (Ask(hooks_.IsFullScreen)) {
    Run(hooks_.LeaveFullScreen);
    Run(hooks_.RunResizeHandling);
    if (returnToOnTop_) {
      returnToOnTop_ = false;
      Run(hooks_.ToggleOnTop);
    }
    if (desktop_.ReturnToDesktopMode()) {
      desktop_.SedButton1Click();
      desktop_.SetReturnToDesktopMode(false);
    }
  } else {
    if (Ask(hooks_.OnTop)) {
      returnToOnTop_ = true;
      Run(hooks_.ToggleOnTop);
    }
    Run(hooks_.EnterFullScreen);
    Run(hooks_.LayoutSubtitlesForScreen);
  }
}

void FullScreenToggle::ToggleDesktopMode() {
  if (Ask(hooks_.IsFullScreen)) {
    // Read before the toggle, which clears the flag: if it was set, leaving has already switched
    // desktop mode back, and another click would undo that.
    const bool returns = desktop_.ReturnToDesktopMode();
    ToggleFullScreen();
    // Still full screen (nothing open to leave it with): no desktop mode.
    if (returns || Ask(hooks_.IsFullScreen)) return;
  }
  desktop_.SedButton1Click();
}

void FullScreenToggle::LeaveAtClose() {
  if (!Ask(hooks_.IsFullScreen)) return;
  desktop_.SetReturnToDesktopMode(false);
  Run(hooks_.LeaveFullScreen);
  Run(hooks_.RunResizeHandling);
  if (returnToOnTop_) {
    returnToOnTop_ = false;
    Run(hooks_.ToggleOnTop);
  }
}

}  // namespace tandomo
