#pragma once
// Desktop mode (the video as the desktop background, the playlist window as
// the only control surface) and desktop change (desktop colour = colour key,
// no wallpaper), with the steps that give back what they changed.
//
// The two exclude each other and share one saved colour slot. The steps that
// touch windows are hooks; the colours and the wallpaper go through
// SystemSettings.

#include <cstdint>
#include <functional>
#include <string>

#include "core/modes/system_colours.h"
#include "core/playback/colour_key.h"

namespace tandomo {

// The one colour in which the picture "shows through": the playlist list in
// desktop mode, the desktop and window colours the modes set; the video
// window's own colour key.
constexpr uint32_t kColourKey = static_cast<uint32_t>(kVideoColourKey);
static_assert(kColourKey == RgbColour(16, 0, 16));
// The playlist list's own colour (sky blue).
constexpr uint32_t kPlaylistListColour = RgbColour(166, 202, 240);

struct DesktopModeHooks {
  std::function<bool()> MainWindowMinimised;
  std::function<bool()> ApplicationMinimised;
  std::function<bool()> ExtendedDesktopMode;
  std::function<bool()> IsDesktopPlayback;
  // The video area leaves the desktop (no alignment, NormalPlayback) or goes
  // onto it (fills its parent, EnterDesktopPlayback).
  std::function<void()> LeaveDesktopPlayback;
  std::function<void()> EnterDesktopPlayback;
  // Background of the main window's on-screen picture list.
  std::function<void(uint32_t colour)> SetPictureListColour;
  std::function<void()> ShowMainWindowLaidOut;
  std::function<void()> HideMainWindow;
  std::function<void()> GivePlaylistMinimiseBox;
  std::function<void(uint32_t colour)> PaintPlaylistList;
  std::function<void(bool ticked)> TickDesktopMode;    // "BS (Desktop Mode)"
  std::function<void(bool ticked)> TickDesktopChange;  // "Desktop change"
  // Hides the playlist window without its close handling (no save).
  std::function<void()> HidePlaylistWindow;
  // Whether a window can be kept below all others (not under Wayland); left
  // empty, it can. Where it cannot, entering the mode says why instead and
  // changes nothing: a window over the desktop's icons is no background.
  std::function<bool()> DesktopBackgroundAvailable;
  std::function<void()> RefuseDesktopMode;
};

class DesktopModes {
 public:
  DesktopModes(SystemSettings& system, DesktopModeHooks hooks)
      : system_(system), hooks_(std::move(hooks)) {}

  // Toggle desktop mode. Silent when a guard holds; refused (with its
  // message) where the platform has no background window.
  void SedButton1Click();
  // Toggle desktop change. Silent while desktop mode is on.
  void Desktopchange1Click();
  // The one-shot start timer: a "-bs" start enters desktop mode and hides the
  // playlist window (kept shown when the mode was refused).
  void Timer6Timer(const std::string& firstArgument);
  // The close steps: the window colour back when extended desktop mode set
  // it, then desktop change undone.
  void CloseSteps();

  bool DesktopModeActive() const { return desktopModeActive_; }
  bool DesktopChangeActive() const { return desktopChangeActive_; }
  uint32_t SavedSystemColour() const { return savedSystemColour_; }
  const std::string& SavedWallpaper() const { return savedWallpaper_; }
  bool ReturnToDesktopMode() const { return returnToDesktopMode_; }
  void SetReturnToDesktopMode(bool on) { returnToDesktopMode_ = on; }

 private:
  static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
  static void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }
  template <class T>
  static void Run(const std::function<void(T)>& hook, T value) {
    if (hook) hook(value);
  }
  void RestoreWindowColour();
  bool Refused();

  SystemSettings& system_;
  DesktopModeHooks hooks_;
  bool desktopModeActive_ = false;
  bool desktopChangeActive_ = false;
  uint32_t savedSystemColour_ = 0;
  std::string savedWallpaper_;
  bool returnToDesktopMode_ = false;
  // The window colour was set to the colour key by this desktop mode and
  // not given back yet (also when the option was switched off meanwhile).
  bool windowColourChanged_ = false;
};

}  // namespace tandomo
