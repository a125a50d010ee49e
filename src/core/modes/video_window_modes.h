#pragma once
// The video area's window modes: full screen and back (suspending desktop
// mode and the on-top toggle O for its time) and the digital zoom steps.

#include <functional>

namespace tandomo {

class DesktopModes;

constexpr int kZoomLimitMenus = 90;   // menus, keys and gestures
constexpr int kZoomLimitRemote = 99;  // the remote

// The zoom after one step up (delta > 0) or down, kept within 0..limit; a
// value already outside stays where it is in the direction it is outside.
int StepZoom(int zoom, int delta, int limit);

struct FullScreenHooks {
  std::function<bool()> HasCurrentFile;
  std::function<bool()> IsFullScreen;
  std::function<bool()> OnTop;  // the O toggle is on
  std::function<void()> ToggleOnTop;
  // The video area leaves full screen (no alignment, NormalPlayback) and the
  // main window lays itself out again.
  std::function<void()> LeaveFullScreen;
  std::function<void()> RunResizeHandling;
  // The video area fills the monitor of the main window, on top, and the
  // subtitle panel is laid out for the screen.
  std::function<void()> EnterFullScreen;
  std::function<void()> LayoutSubtitlesForScreen;
};

class FullScreenToggle {
 public:
  FullScreenToggle(DesktopModes& desktop, FullScreenHooks hooks)
      : desktop_(desktop), hooks_(std::move(hooks)) {}

  void ToggleFullScreen();
  // Desktop mode on or off as the menus, the tray and the playlist window's
  // button ask for it. From full screen, full screen is left first (O given
  // back); a full screen that interrupted desktop mode gives it back as it
  // leaves, which is the toggle then.
  void ToggleDesktopMode();
  // Out of full screen as the player closes: O is given back (it is saved),
  // desktop mode is not entered again only to be left at the finalisation.
  void LeaveAtClose();
  bool ReturnToOnTop() const { return returnToOnTop_; }

 private:
  DesktopModes& desktop_;
  FullScreenHooks hooks_;
  bool returnToOnTop_ = false;
};

}  // namespace tandomo
