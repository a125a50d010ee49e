#pragma once
// Screenshot mode: the file restarts at its position with the frame grabber
// attached (or detached), and the frame picture replaces the video area.
// Saving numbers the pictures beside the video (frame_files.h).

#include <functional>
#include <string>

#include "core/common/result.h"

namespace tandomo {

struct ScreenshotHooks {
  // The notice label's caption (its text of the current language).
  std::function<void(const std::string& caption)> SetNotice;
  std::function<std::string()> ModeOnText;  // MsgScreenshotModeOn
  // Desktop mode or desktop change is on.
  std::function<bool()> DesktopBlocked;
  // The playlist has a current entry to open again.
  std::function<bool()> HasCurrentEntry;
  // Position-bar units shown by the playlist window's bar.
  std::function<int()> CurrentBarPosition;
  std::function<void(int position)> SetPendingStartPosition;
  std::function<void()> UnloadMedia;
  std::function<void(bool attach)> SetGrabberAttached;
  // Opens FilePathAt(CurrentIndex) with its row text again.
  std::function<void()> ReopenCurrentEntry;
  std::function<void(bool ticked)> TickMenuItem;  // "Screenshot mode"
  // On: video area 1 x 1 and hidden, subtitles hidden, frame picture and
  // notice shown. Off: the reverse, subtitles as "Subs Enabled" says.
  std::function<void(bool on)> ShowFramePicture;
  std::function<void()> LayoutMainWindow;
};

class ScreenshotMode {
 public:
  explicit ScreenshotMode(ScreenshotHooks hooks) : hooks_(std::move(hooks)) {}

  // Toggle; false when it refused (desktop modes on, or nothing to reopen).
  bool Screenshotmode1Click();
  bool On() const { return on_; }
  // Off as the player closes: the grabber detached and the video area back,
  // without the toggle's restart (the close has already let the file go).
  void LeaveAtClose();

  // After a save of the frame as picture name (Ok), the notice names it.
  void FrameSaved(const std::string& notice);

 private:
  ScreenshotHooks hooks_;
  bool on_ = false;
};

}  // namespace tandomo
