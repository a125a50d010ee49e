#pragma once
// The screen-layout cycle: the first step spreads the main window over the
// upper half of the work area and the playlist window over the lower half
// with a larger font, the next two steps give each of them the whole height,
// the fourth puts everything back as it was. The windows are reached through
// LayoutCycleWindows.

#include <string>

#include "core/ui_layout/main_window_layout.h"

namespace tandomo {

// Font points the cycle adds to the playlist font while it runs.
inline constexpr int kLayoutFontEnlargement = 12;

class LayoutCycleWindows {
 public:
  virtual ~LayoutCycleWindows() = default;
  virtual Box WorkArea() const = 0;
  virtual Box MainBox() const = 0;      // outer frame
  virtual Box PlaylistBox() const = 0;  // outer frame
  virtual void SetMainBox(const Box& box) = 0;
  virtual void SetPlaylistBox(const Box& box) = 0;
  virtual bool KeepSize() const = 0;
  virtual void ClickK() = 0;  // the K toggle
  virtual bool PlaylistVisible() const = 0;
  virtual void ClickP() = 0;  // the P toggle
  virtual int PlaylistFontSize() const = 0;
  virtual void SetPlaylistFontSize(int points) = 0;
  virtual void RaiseMain() = 0;
  virtual void RaisePlaylist() = 0;
  virtual void StartRowHeightTimer() = 0;  // the playlist's 100 ms timer
};

class LayoutCycle {
 public:
  explicit LayoutCycle(LayoutCycleWindows& windows) : windows_(windows) {}

  // False where the program cannot place its windows (the windows' places
  // are the compositor's): every step then does nothing.
  void SetAvailable(bool available) { available_ = available; }

  // One step of the cycle.
  void CycleScreenLayout();
  // At exit: a cycle in progress is undone (its last step), else nothing.
  void UndoForExit();

  int LayoutPhase() const { return phase_; }
  void SetLayoutPhase(int phase) { phase_ = phase; }
  // Empty while no cycle is in progress.
  const std::string& SavedLayout() const { return savedLayout_; }

 private:
  void Start();
  void Restore();

  LayoutCycleWindows& windows_;
  bool available_ = true;
  int phase_ = 0;
  std::string savedLayout_;
};

}  // namespace tandomo
