// The close: the steps of the shutdown sequence bound to the player's parts,
// and every way out.

#include "app/player_app_internal.h"

namespace tandomo::app_internal {

void PlayerApp::SaveAllOrQuit() {
  if (const Status saved = store_->SaveAll(*settingsBridge_); !saved.ok()) {
    // A save that fails ends the application; the previous files stay whole.
    prompter_.ShowMessage(saved.message());
    closing_ = true;
    QCoreApplication::exit(1);
  }
}

ShutdownSteps PlayerApp::CloseSteps() {
  ShutdownSteps steps;
  AddModeUndoSteps(steps, modeUndo_);
  // The player stops listening before it gives up its role with the marker,
  // so that the next player can listen where it did.
  steps.DeleteMarker = [this] {
    server_.reset();
    (void)marker_.Delete(kInstanceMarkerName);
  };
  steps.ReleaseAll = [this] {
    tracks_.reset();
    sessionEnd_.reset();
    server_.reset();
    mediaKeys_.reset();
    input_.reset();
    videoModes_.reset();  // the video area back in the main window, no grabber
    ticker_.reset();
    dialogs_.reset();
    desktop_.reset();
    transport_.reset();
    player_.reset();
    playlistWindow_.reset();
    editor_.reset();
    options_.reset();
    filters_.reset();
    colorControl_.reset();
    main_.reset();
    engine_.reset();
  };
  // A process that handed its file over ends with the finalisation alone.
  if (handedOff_ || !main_ || !playlistWindow_) return steps;
  steps.UnloadMedia = [this] {
    if (engine_) engine_->UnloadMedia();
  };
  steps.StripVisible = [this] { return main_->StripVisible(); };
  steps.ToggleStrip = [this] { main_->ToggleStrip(); };
  steps.UndoLayoutCycle = [this] {
    if (desktop_) desktop_->windows().layoutCycle().UndoForExit();
  };
  steps.SaveAll = [this] {
    // An auto-save that failed has ended the program already.
    if (closing_) return false;
    SaveAllOrQuit();
    return !closing_;
  };
  return steps;
}

// Every way out: the main window's close, the tray's "Exit", a termination
// signal, the end of the session. The sequence runs once.
void PlayerApp::CloseAndQuit() {
  if (!shutdown_)
    shutdown_ = std::make_unique<ShutdownSequence>(CloseSteps(), start_.DesktopStart());
  if (!handedOff_) shutdown_->Close();
  QCoreApplication::exit(closing_ ? 1 : 0);
}

void PlayerApp::Shutdown() {
  if (!shutdown_)
    shutdown_ = std::make_unique<ShutdownSequence>(CloseSteps(), start_.DesktopStart());
  if (!handedOff_) shutdown_->Close();
  shutdown_->Finalize();
}

}  // namespace tandomo::app_internal
