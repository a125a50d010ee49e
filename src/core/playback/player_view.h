#pragma once
// What opening a file needs of the windows. The main and playlist windows
// implement it; tests record the calls.

#include <string>

namespace tandomo {

class PlayerView {
 public:
  virtual ~PlayerView() = default;

  virtual int VolumeBarPosition() const = 0;  // 0..8000
  virtual void SetPlaylistCaption(const std::string& displayName) = 0;
  // The scrolling title starts again from the playlist window's caption.
  virtual void ResetTitle() = 0;
  // Selects row index of the playlist and deselects every other row.
  virtual void SelectOnlyRow(int index) = 0;

  virtual bool IsFullScreen() const = 0;
  virtual void ToggleFullScreen() = 0;
  virtual bool DesktopModeActive() const = 0;

  // The subtitle panel's width: the screen width in full screen, else the
  // video area's width.
  virtual void FitSubtitlePanelWidth() = 0;
  // Client size width x (height + strip) when the strip is shown.
  virtual void SizeMainWindow(int width, int height) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // The main window's resize handling (layout and the tracked size).
  virtual void RunResizeHandling() = 0;

  // The subtitle label shows text (" " when no cue is shown).
  virtual void SetSubtitleText(const std::string& text) = 0;

  // The filters window, when it is shown.
  virtual bool FiltersWindowVisible() const { return false; }
  virtual void ReleaseFilterSnapshot() {}
  virtual void FillFiltersWindow() {}
};

}  // namespace tandomo
