#pragma once
// The close of the player as one sequence that every way out runs: the
// main window's close box, the tray's "Exit", a termination signal and the
// end of the desktop session. The close query empties the engine and drops
// the marker; the close gives the windows, the modes and the system back and
// saves; the finalisation drops the marker once more and runs also in a
// process that only handed its file over. A request while the sequence runs
// or after it ran does nothing twice.
//
// The steps reach the program through ShutdownSteps; an empty step is left
// out (the modes that are not built in yet).

#include <functional>

namespace tandomo {

// The modes that change the window or the system and are given back at the
// close, as they are when the close runs.
struct ModeStates {
  bool ExtendedDesktopMode = false;
  bool DesktopModeActive = false;
  bool DesktopChangeActive = false;
  bool FullScreen = false;
  bool ScreenshotMode = false;
};

struct ShutdownSteps {
  std::function<void()> UnloadMedia;
  std::function<void()> DeleteMarker;
  // The control strip is shown again ("MCV" ticked) before the save.
  std::function<bool()> StripVisible;
  std::function<void()> ToggleStrip;
  // LayoutPhase 3 and, with a saved layout, the cycle's restoring step.
  std::function<void()> UndoLayoutCycle;
  std::function<ModeStates()> Modes;
  // One undo step per mode, run only while its mode is on.
  std::function<void()> LeaveFullScreen;
  std::function<void()> LeaveScreenshotMode;
  std::function<void()> RestoreDesktopModeColour;  // extended desktop mode
  std::function<void()> ToggleDesktopChange;       // gives back wallpaper and colour
  // The video window leaves desktop playback (at the finalisation).
  std::function<void()> LeaveDesktopMode;
  // SaveAll with its own conditions; false when the save failed.
  std::function<bool()> SaveAll;
  // Releases the windows and the process-wide state.
  std::function<void()> ReleaseAll;
};

class ShutdownSequence {
 public:
  // desktopStart: the first argument is "-bs".
  ShutdownSequence(ShutdownSteps steps, bool desktopStart)
      : steps_(std::move(steps)), desktopStart_(desktopStart) {}

  // MainCloseQuery and MainClose, once; false when they ran before (or run
  // now) and nothing was done.
  bool Close();
  // FinalizeMain, once; in a process that handed over it is the only step.
  void Finalize();

  bool Closed() const { return closeStarted_; }
  // The save at the close failed: the program ends with an error status.
  bool SaveFailed() const { return saveFailed_; }

 private:
  static void Run(const std::function<void()>& step) {
    if (step) step();
  }
  void CloseQuery();
  void MainClose();

  ShutdownSteps steps_;
  bool desktopStart_;
  bool closeStarted_ = false;
  bool finalized_ = false;
  bool saveFailed_ = false;
};

}  // namespace tandomo
