#pragma once
// What the keyboard, the mouse on the video and the remote read of the player
// and what they ask it to do: one method per action of the input tables. The
// application implements it over the windows and the transport; tests record
// the calls.

#include <cstdint>

#include "core/modes/video_window_modes.h"

namespace tandomo {

struct ScreenPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class InputActions {
 public:
  virtual ~InputActions() = default;

  // State read by the tables.
  virtual bool Paused() const = 0;
  virtual bool ExternalAudioPlays() const = 0;
  // The main window's position bar, in position-bar units (100 ms).
  virtual int Position() const = 0;
  virtual int PositionMin() const = 0;
  virtual int PositionMax() const = 0;
  virtual int VolumeBar() const = 0;  // 0..8000
  virtual bool IsFullScreen() const = 0;
  virtual bool DesktopModeActive() const = 0;
  virtual bool ScreenshotModeOn() const = 0;
  virtual bool PlaylistListFocused() const = 0;
  virtual bool HasPreviousFile() const = 0;
  virtual int SkipSeconds() const = 0;
  virtual int DigitalZoom() const = 0;
  // The playlist window's list: its row count and its selected rows.
  virtual int PlaylistRowCount() const = 0;
  virtual bool PlaylistRowSelected(int row) const = 0;

  // Transport.
  virtual void NextClip() = 0;
  virtual void PreviousClip() = 0;
  virtual void TogglePause() = 0;
  virtual void StopPlayback() = 0;
  virtual void PlaySelected() = 0;
  // SeekTo (0, position): the seek ignores a target outside the bar.
  virtual void SeekTo(int position) = 0;
  // The playlist window's position bar follows a seek made here.
  virtual void SetPlaylistPositionBar(int position) = 0;
  // The volume bar moved to volume (already within 0..8000); the bar's
  // change handling applies it.
  virtual void SetVolumeBar(int volume) = 0;
  virtual void LastFileSwap() = 0;
  // The subtitle time shift TimeShiftMs changes by deltaMs.
  virtual void ShiftSubtitles(int deltaMs) = 0;
  // Tracks and chapters of the open file.
  virtual void CycleAudioTrack() {}
  virtual void CycleSubtitleTrack() {}
  virtual void NextChapter() {}
  virtual void PreviousChapter() {}

  // Windows and modes.
  virtual void ToggleFullScreen() = 0;
  virtual void SetDigitalZoom(int zoom) = 0;
  virtual void ToggleStripCheckBox() = 0;   // "MCV"
  virtual void TogglePlaylistWindow() = 0;  // the P toggle
  virtual void ToggleColourControl() = 0;   // hide when visible, else show
  virtual void ToggleWindowFrame() = 0;     // the V toggle
  virtual void ShowFilters() = 0;           // fill and show
  virtual void AddFilesFromDialog() = 0;
  virtual void PlaylistFontDialog() = 0;
  virtual void ToggleKeepSize() = 0;  // the K toggle
  virtual void CopyFrameToClipboard() = 0;
  virtual void SaveFrameAsBmp() = 0;
  virtual void ToggleScreenshotMode() = 0;
  virtual void CycleScreenLayout() = 0;
  virtual void CloseMainWindow() = 0;
  virtual void SelectOnlyPlaylistRow(int row) = 0;

  // The main window moved by (dx, dy) screen pixels.
  virtual void MoveMainWindow(int dx, int dy) = 0;
  // Window dragging by the background and labels: a move over the video
  // ends it, and both share the last cursor position.
  virtual void EndWindowDrag() = 0;
  virtual ScreenPoint LastCursorPos() const = 0;
  virtual void SetLastCursorPos(ScreenPoint pos) = 0;
};

// The seek step of the arrows and the remote, in position-bar units: 5 s
// while playing, 0.1 s while paused, 1 s while paused beside an external
// audio track.
int SeekStep(const InputActions& actions);

constexpr int kVolumeBarMin = 0;
constexpr int kVolumeBarLimit = 8000;
constexpr int kZoomLimitKeys = kZoomLimitMenus;  // keys and wheel

// Steps shared by the keys, the wheel and the remote.
void StepSeek(InputActions& actions, int delta);  // no partial step at either end
void TimeSkip(InputActions& actions);             // F12 and remote 138
void ChangeVolumeClamped(InputActions& actions, int delta);
void StepZoom(InputActions& actions, int delta, int limit);

}  // namespace tandomo
