/*
 * Switches two exclusive modes on and off and puts back the system colours and the wallpaper they
 * replace. Entering saves a colour before the colour key is written over it, and leaving writes
 * the saved one back. Both modes keep it in savedSystemColour_, so each toggle returns early while
 * the other mode is active. The start timer and the close steps go through the same toggles where
 * they can.
 */
#include "core/modes/desktop_mode.h"

namespace tandomo {

void DesktopModes::RestoreWindowColour() {
  if (!windowColourChanged_) return;
  // Cleared before the write, so a further call writes nothing, even after desktop change has
  // reused the saved slot.
  windowColourChanged_ = false;
  (void)system_.WriteColour(kSystemColourWindow, savedSystemColour_);
}

bool DesktopModes::Refused() {
  if (!hooks_.DesktopBackgroundAvailable || hooks_.DesktopBackgroundAvailable()) return false;
  Run(hooks_.RefuseDesktopMode);
  return true;
}

void DesktopModes::SedButton1Click() {
  if (Ask(hooks_.MainWindowMinimised) || Ask(hooks_.ApplicationMinimised) || desktopChangeActive_)
    return;
  // Only entering can be refused, and this comes before the flag flips, so a refusal leaves the
  // mode off for Timer6Timer to see.
  if (!desktopModeActive_ && !Ask(hooks_.IsDesktopPlayback) && Refused()) return;
  // The colour this mode saves and gives back: the window background.
  desktopModeActive_ = !desktopModeActive_;
  if (Ask(hooks_.IsDesktopPlayback)) {
    Run(hooks_.LeaveDesktopPlayback);
    Run(hooks_.SetPictureListColour, kColourKey);
    Run(hooks_.ShowMainWindowLaidOut);
    if (Ask(hooks_.ExtendedDesktopMode) || windowColourChanged_) RestoreWindowColour();
    Run(hooks_.PaintPlaylistList, kPlaylistListColour);
    Run(hooks_.TickDesktopMode, false);
  } else {
    Run(hooks_.HideMainWindow);
    Run(hooks_.EnterDesktopPlayback);
    Run(hooks_.GivePlaylistMinimiseBox);
    savedSystemColour_ = system_.ReadColour(kSystemColourWindow);
    Run(hooks_.PaintPlaylistList, kColourKey);
    if (Ask(hooks_.ExtendedDesktopMode)) {
      (void)system_.WriteColour(kSystemColourWindow, kColourKey);
      windowColourChanged_ = true;
    }
    Run(hooks_.TickDesktopMode, true);
  }
}

void DesktopModes::Desktopchange1Click() {
  if (desktopModeActive_) return;
  if (desktopChangeActive_) {
    desktopChangeActive_ = false;
    (void)system_.WriteColour(kSystemColourDesktop, savedSystemColour_);
    (void)system_.WriteWallpaper(savedWallpaper_);
    Run(hooks_.TickDesktopChange, false);
  } else {
    desktopChangeActive_ = true;
    savedSystemColour_ = system_.ReadColour(kSystemColourDesktop);
    (void)system_.WriteColour(kSystemColourDesktop, kColourKey);
    savedWallpaper_ = system_.ReadWallpaper();
    (void)system_.WriteWallpaper("");
    Run(hooks_.TickDesktopChange, true);
  }
  // Runs after either branch, once both the colour and the wallpaper are written.
  system_.ApplyAndBroadcast();
}

void DesktopModes::Timer6Timer(const std::string& firstArgument) {
  if (firstArgument != "-bs") return;
  SedButton1Click();
  // Refused, the playlist window is the only window left to the user.
  if (!desktopModeActive_) return;
  Run(hooks_.HidePlaylistWindow);
}

void DesktopModes::CloseSteps() {
  // For desktop mode only the colour is given back; desktopModeActive_ stays set and the video
  // area is not moved here.
  if (desktopModeActive_) RestoreWindowColour();
  if (desktopChangeActive_) Desktopchange1Click();
}

}  // namespace tandomo
