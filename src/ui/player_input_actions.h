#pragma once
// The input tables' actions carried out on the program's windows and
// transport. Actions whose windows or commands come with other features are
// reached through InputSlots; a slot left empty does nothing (and reads as
// off or zero).

#include <functional>

#include "core/input/input_actions.h"

namespace tandomo {

class Player;
class SubtitleDisplay;
class TForm1;
class TForm2;
class Transport;

struct InputSlots {
  // Screenshot mode: on while its menu item is ticked; the frame copied to
  // the clipboard (right double click), saved as a numbered picture (remote
  // 154), the mode switched (remote 234).
  std::function<bool()> screenshotModeOn;
  std::function<void()> copyFrameToClipboard;
  std::function<void()> saveFrameAsBmp;
  std::function<void()> toggleScreenshotMode;
  // The digital zoom of the video window (0..99) and its setter; left empty,
  // the engine's own zoom.
  std::function<int()> digitalZoom;
  std::function<void(int zoom)> setDigitalZoom;
  // F5: the colour control window hidden when visible, else shown.
  std::function<void()> toggleColourControl;
  // F7: the filters window filled and shown.
  std::function<void()> showFilters;
  // Remote 106: one step of the screen-layout cycle.
  std::function<void()> cycleScreenLayout;
  // Remote 18: the main window closed, which ends the program.
  std::function<void()> closeMainWindow;
  // SkipSeconds of the settings.
  std::function<int()> skipSeconds;
  // Tracks and chapters (F10, Ctrl+F10, Page Down, Page Up).
  std::function<void()> cycleAudioTrack;
  std::function<void()> cycleSubtitleTrack;
  std::function<void()> nextChapter;
  std::function<void()> previousChapter;
};

class PlayerInputActions : public InputActions {
 public:
  PlayerInputActions(TForm1& main, TForm2& playlistWindow, Transport& transport,
                     SubtitleDisplay& subtitles);

  InputSlots& inputSlots() { return slots_; }

  bool Paused() const override;
  bool ExternalAudioPlays() const override;
  int Position() const override;
  int PositionMin() const override;
  int PositionMax() const override;
  int VolumeBar() const override;
  bool IsFullScreen() const override;
  bool DesktopModeActive() const override;
  bool ScreenshotModeOn() const override;
  bool PlaylistListFocused() const override;
  bool HasPreviousFile() const override;
  int SkipSeconds() const override;
  int DigitalZoom() const override;
  int PlaylistRowCount() const override;
  bool PlaylistRowSelected(int row) const override;

  void NextClip() override;
  void PreviousClip() override;
  void TogglePause() override;
  void StopPlayback() override;
  void PlaySelected() override;
  void SeekTo(int position) override;
  void SetPlaylistPositionBar(int position) override;
  void SetVolumeBar(int volume) override;
  void LastFileSwap() override;
  void ShiftSubtitles(int deltaMs) override;
  void CycleAudioTrack() override { Run(slots_.cycleAudioTrack); }
  void CycleSubtitleTrack() override { Run(slots_.cycleSubtitleTrack); }
  void NextChapter() override { Run(slots_.nextChapter); }
  void PreviousChapter() override { Run(slots_.previousChapter); }

  void ToggleFullScreen() override;
  void SetDigitalZoom(int zoom) override;
  void ToggleStripCheckBox() override;
  void TogglePlaylistWindow() override;
  void ToggleColourControl() override;
  void ToggleWindowFrame() override;
  void ShowFilters() override;
  void AddFilesFromDialog() override;
  void PlaylistFontDialog() override;
  void ToggleKeepSize() override;
  void CopyFrameToClipboard() override;
  void SaveFrameAsBmp() override;
  void ToggleScreenshotMode() override;
  void CycleScreenLayout() override;
  void CloseMainWindow() override;
  void SelectOnlyPlaylistRow(int row) override;

  void MoveMainWindow(int dx, int dy) override;
  void EndWindowDrag() override;
  ScreenPoint LastCursorPos() const override;
  void SetLastCursorPos(ScreenPoint pos) override;

 private:
  static void Run(const std::function<void()>& slot) {
    if (slot) slot();
  }

  TForm1& main_;
  TForm2& playlistWindow_;
  Transport& transport_;
  Player& player_;
  SubtitleDisplay& subtitles_;
  InputSlots slots_;
};

}  // namespace tandomo
