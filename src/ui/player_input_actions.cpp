/*
 * Carries out input actions by passing them on to the main window, the playlist window, the
 * transport and the subtitle display. Queries ask those objects at the moment of the call, so
 * nothing here can go stale. Actions that belong to none of them go through the slots, where an
 * empty one is skipped, except that the zoom and closing fall back to the engine and the main
 * window. The objects are held by reference and must outlive this one.
 */
#include "ui/player_input_actions.h"

#include <QCheckBox>
#include <QListView>
#include <QSlider>

#include "core/playback/transport.h"
#include "core/subtitles/subtitle_display.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"

namespace tandomo {

// The player is taken from the transport once, here, so the transport must keep the same player
// for as long as this object lives.
PlayerInputActions::PlayerInputActions(TForm1& main, TForm2& playlistWindow, Transport& transport,
                                       SubtitleDisplay& subtitles)
    : main_(main),
      playlistWindow_(playlistWindow),
      transport_(transport),
      player_(transport.player()),
      subtitles_(subtitles) {}

bool PlayerInputActions::Paused() const { return player_.state().Paused; }
bool PlayerInputActions::ExternalAudioPlays() const {
  return transport_.externalAudio().ExternalAudioActive();
}
int PlayerInputActions::Position() const { return main_.PositionBarPosition(); }
int PlayerInputActions::PositionMin() const { return 0; }
int PlayerInputActions::PositionMax() const { return main_.PositionBarMax(); }
int PlayerInputActions::VolumeBar() const { return main_.VolumeBarPosition(); }
bool PlayerInputActions::IsFullScreen() const { return main_.IsFullScreen(); }
bool PlayerInputActions::DesktopModeActive() const { return main_.DesktopModeActive(); }
bool PlayerInputActions::ScreenshotModeOn() const {
  return slots_.screenshotModeOn && slots_.screenshotModeOn();
}
bool PlayerInputActions::PlaylistListFocused() const { return playlistWindow_.list()->hasFocus(); }
bool PlayerInputActions::HasPreviousFile() const { return !player_.state().PreviousPath.empty(); }
int PlayerInputActions::SkipSeconds() const {
  return slots_.skipSeconds ? slots_.skipSeconds() : 0;
}
// Reading and setting the zoom choose between slot and engine separately, so fill digitalZoom and
// setDigitalZoom together; with one alone, the value read and the value set would live in
// different places.
int PlayerInputActions::DigitalZoom() const {
  return slots_.digitalZoom ? slots_.digitalZoom() : player_.engine().GetDigitalZoom();
}
int PlayerInputActions::PlaylistRowCount() const { return playlistWindow_.playlist().Count(); }
// Searches a freshly built list of selected rows at each call; a row outside the playlist is
// simply not found and gives false.
bool PlayerInputActions::PlaylistRowSelected(int row) const {
  for (int selected : playlistWindow_.SelectedRows()) {
    if (selected == row) return true;
  }
  return false;
}

void PlayerInputActions::NextClip() { transport_.NextClip(); }
void PlayerInputActions::PreviousClip() { transport_.PreviousClip(); }
void PlayerInputActions::TogglePause() { transport_.TogglePause(); }
void PlayerInputActions::StopPlayback() { transport_.StopPlayback(); }
void PlayerInputActions::PlaySelected() { transport_.PlaySelected(); }
// The seek must come first: the bar's range and position are read back from the player afterwards,
// not taken from the argument.
void PlayerInputActions::SeekTo(int position) {
  transport_.SeekTo(SeekMode::Show, position);
  // The main window's bar shows the new position before the next tick.
  main_.SetPositionBar(player_.positionBar().Max(), player_.positionBar().Position());
}
// SetPlaylistScrollBar marks the change as the program's own, so moving the bar here does not send
// a second seek.
void PlayerInputActions::SetPlaylistPositionBar(int position) {
  playlistWindow_.SetPlaylistScrollBar(player_.positionBar().Max(), position);
}
void PlayerInputActions::SetVolumeBar(int volume) {
  // setValue runs the bar's change handling, which applies the volume.
  main_.volumeBar()->setValue(volume);
}
// The flag is set before the open so that it is already in force while OpenPreviousFile runs.
void PlayerInputActions::LastFileSwap() {
  player_.state().CapturePreviousFile = true;
  player_.OpenPreviousFile();
}
// Shifts add up: 500 and then -200 leave the offset 300 ms above where it began.
void PlayerInputActions::ShiftSubtitles(int deltaMs) { subtitles_.TimeShiftMs += deltaMs; }

void PlayerInputActions::ToggleFullScreen() { main_.ToggleFullScreen(); }
void PlayerInputActions::SetDigitalZoom(int zoom) {
  if (slots_.setDigitalZoom)
    slots_.setDigitalZoom(zoom);
  else
    player_.engine().SetDigitalZoom(zoom);
}
// click() and not setChecked, because the playlist window listens to clicked, which setChecked
// does not emit.
void PlayerInputActions::ToggleStripCheckBox() { playlistWindow_.stripCheckBox()->click(); }
void PlayerInputActions::TogglePlaylistWindow() { main_.ClickP(); }
void PlayerInputActions::ToggleColourControl() { Run(slots_.toggleColourControl); }
void PlayerInputActions::ToggleWindowFrame() { main_.ClickV(); }
void PlayerInputActions::ShowFilters() { Run(slots_.showFilters); }
void PlayerInputActions::AddFilesFromDialog() { playlistWindow_.AddFilesFromDialog(); }
void PlayerInputActions::PlaylistFontDialog() { playlistWindow_.EditFont(); }
void PlayerInputActions::ToggleKeepSize() { main_.ClickK(); }
void PlayerInputActions::CopyFrameToClipboard() { Run(slots_.copyFrameToClipboard); }
void PlayerInputActions::SaveFrameAsBmp() { Run(slots_.saveFrameAsBmp); }
void PlayerInputActions::ToggleScreenshotMode() { Run(slots_.toggleScreenshotMode); }
void PlayerInputActions::CycleScreenLayout() { Run(slots_.cycleScreenLayout); }
void PlayerInputActions::CloseMainWindow() {
  if (slots_.closeMainWindow)
    slots_.closeMainWindow();
  else
    main_.close();
}
void PlayerInputActions::SelectOnlyPlaylistRow(int row) { playlistWindow_.SelectOnlyRow(row); }

void PlayerInputActions::MoveMainWindow(int dx, int dy) { main_.MoveBy(QPoint(dx, dy)); }
void PlayerInputActions::EndWindowDrag() { main_.EndWindowDrag(); }
ScreenPoint PlayerInputActions::LastCursorPos() const {
  const QPoint p = main_.LastCursorPos();
  return {p.x(), p.y()};
}
void PlayerInputActions::SetLastCursorPos(ScreenPoint pos) {
  main_.SetLastCursorPos(QPoint(pos.X, pos.Y));
}

}  // namespace tandomo
