/*
 * Moves the main and playlist windows through a four-step cycle, one step per call. The saved
 * layout text decides whether a cycle is running, and the phase only picks the next step within
 * it. Start records the state before changing anything, and Restore reads that record back and
 * ends the cycle.
 */
#include "core/ui_layout/layout_cycle.h"

#include <optional>

#include "core/ui_layout/window_docking_layout.h"

namespace tandomo {

void LayoutCycle::CycleScreenLayout() {
  // A cycle already begun still finishes: it puts the windows back.
  if (!available_ && savedLayout_.empty()) return;
  const Box work = windows_.WorkArea();
  if (savedLayout_.empty()) {
    Start();
  } else if (phase_ == 1) {
    Box main = windows_.MainBox();
    main.Height = work.Height;
    windows_.SetMainBox(main);
    windows_.RaiseMain();
    phase_ = 2;
  } else if (phase_ == 2) {
    Box playlist = windows_.PlaylistBox();
    playlist.Top = work.Top;
    playlist.Height = work.Height;
    windows_.SetPlaylistBox(playlist);
    windows_.RaisePlaylist();
    phase_ = 3;
  } else {
    Restore();
  }
  windows_.StartRowHeightTimer();
}

void LayoutCycle::UndoForExit() {
  // Phase 3 sends the step below to Restore, whichever phase the cycle had reached.
  phase_ = 3;
  if (!savedLayout_.empty()) CycleScreenLayout();
}

void LayoutCycle::Start() {
  SavedLayoutValues saved;
  saved.Main = windows_.MainBox();
  saved.Playlist = windows_.PlaylistBox();
  saved.KeepSize = windows_.KeepSize();
  saved.PlaylistFontSize = windows_.PlaylistFontSize();
  savedLayout_ = SavedLayoutText(saved);
  // Clicked only if K was off, so Restore's click under the same condition toggles it back.
  if (!saved.KeepSize) windows_.ClickK();
  // A font of 10 becomes 22; Restore sets the saved 10 instead of subtracting.
  windows_.SetPlaylistFontSize(saved.PlaylistFontSize + kLayoutFontEnlargement);
  const Box work = windows_.WorkArea();
  const int half = work.Height / 2;
  windows_.SetMainBox({work.Left, work.Top, work.Width, half});
  windows_.SetPlaylistBox({work.Left, half, work.Width, half});
  if (!windows_.PlaylistVisible()) windows_.ClickP();
  phase_ = 1;
}

void LayoutCycle::Restore() {
  const std::optional<SavedLayoutValues> saved = ParseSavedLayout(savedLayout_);
  // Cleared before the check, so text that fails to parse still ends the cycle and the next step
  // starts afresh.
  savedLayout_.clear();
  if (!saved) return;
  // Sizes first, then the playlist window, then the main window's place.
  const Box main = windows_.MainBox();
  windows_.SetMainBox({main.Left, main.Top, saved->Main.Width, saved->Main.Height});
  windows_.SetPlaylistBox(saved->Playlist);
  windows_.SetMainBox(saved->Main);
  if (!saved->KeepSize) windows_.ClickK();
  windows_.SetPlaylistFontSize(saved->PlaylistFontSize);
  windows_.RaiseMain();
}

}  // namespace tandomo
