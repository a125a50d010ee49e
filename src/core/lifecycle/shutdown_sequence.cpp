/*
 * Carries out the player's exit in a fixed order. Close runs the query, then the main close;
 * Finalize may follow or run alone, and shuts Close out afterwards. Each sets its flag before its
 * steps, so a step that calls back in starts nothing twice.
 */
#include "core/lifecycle/shutdown_sequence.h"

namespace tandomo {

bool ShutdownSequence::Close() {
  if (closeStarted_ || finalized_) return false;
  closeStarted_ = true;
  CloseQuery();
  MainClose();
  return true;
}

void ShutdownSequence::CloseQuery() {
  Run(steps_.UnloadMedia);
  // A desktop-mode player never took the marker: the one there belongs to
  // a normal player running beside it.
  if (!desktopStart_) Run(steps_.DeleteMarker);
}

void ShutdownSequence::MainClose() {
  if (steps_.StripVisible && !steps_.StripVisible()) Run(steps_.ToggleStrip);
  Run(steps_.UndoLayoutCycle);
  // Read once, after the layout step, so the undo steps below judge by one state.
  const ModeStates modes = steps_.Modes ? steps_.Modes() : ModeStates{};
  if (modes.FullScreen) Run(steps_.LeaveFullScreen);
  if (modes.ScreenshotMode) Run(steps_.LeaveScreenshotMode);
  if (modes.ExtendedDesktopMode && modes.DesktopModeActive) Run(steps_.RestoreDesktopModeColour);
  if (modes.DesktopChangeActive) Run(steps_.ToggleDesktopChange);
  if (!desktopStart_) Run(steps_.DeleteMarker);
  if (steps_.SaveAll && !steps_.SaveAll()) saveFailed_ = true;
}

void ShutdownSequence::Finalize() {
  if (finalized_) return;
  finalized_ = true;
  if (!desktopStart_) Run(steps_.DeleteMarker);
  Run(steps_.LeaveDesktopMode);
  Run(steps_.ReleaseAll);
}

}  // namespace tandomo
