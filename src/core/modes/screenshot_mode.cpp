/*
 * Switches screenshot mode by closing the current media and opening it again with the grabber
 * attached or detached. A refused toggle returns before anything is unloaded and leaves on_ as it
 * was. Closing the player takes a shorter path without the reopening.
 */
#include "core/modes/screenshot_mode.h"

namespace tandomo {

bool ScreenshotMode::Screenshotmode1Click() {
  if (hooks_.SetNotice && hooks_.ModeOnText) hooks_.SetNotice(hooks_.ModeOnText());
  if (hooks_.DesktopBlocked && hooks_.DesktopBlocked()) return false;
  // Without an entry there is nothing to restart the grabber with.
  if (!hooks_.HasCurrentEntry || !hooks_.HasCurrentEntry()) return false;
  // The position has to be read before UnloadMedia, while the media is still open.
  if (hooks_.SetPendingStartPosition && hooks_.CurrentBarPosition)
    hooks_.SetPendingStartPosition(hooks_.CurrentBarPosition());
  if (hooks_.UnloadMedia) hooks_.UnloadMedia();
  on_ = !on_;
  // Comes between unloading and reopening, so the entry opens with the new grabber setting.
  if (hooks_.SetGrabberAttached) hooks_.SetGrabberAttached(on_);
  if (hooks_.ReopenCurrentEntry) hooks_.ReopenCurrentEntry();
  if (hooks_.TickMenuItem) hooks_.TickMenuItem(on_);
  if (hooks_.ShowFramePicture) hooks_.ShowFramePicture(on_);
  if (hooks_.LayoutMainWindow) hooks_.LayoutMainWindow();
  return true;
}

void ScreenshotMode::LeaveAtClose() {
  if (!on_) return;
  on_ = false;
  if (hooks_.SetGrabberAttached) hooks_.SetGrabberAttached(false);
  if (hooks_.TickMenuItem) hooks_.TickMenuItem(false);
  if (hooks_.ShowFramePicture) hooks_.ShowFramePicture(false);
  if (hooks_.LayoutMainWindow) hooks_.LayoutMainWindow();
}

void ScreenshotMode::FrameSaved(const std::string& notice) {
  if (hooks_.SetNotice) hooks_.SetNotice(notice);
}

}  // namespace tandomo
