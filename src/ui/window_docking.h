#pragma once
// The main and playlist windows on the desktop: the playlist window docked
// against the main window's right edge (moving and sizing with it, locked in
// place otherwise, its height following the main window's), the main window
// snapping to the edges of the work area, the screen-layout cycle, and the
// scrolling title shown as the main window's title and in its bottom label.
//
// Geometry is that of the outer frames; the work area is the screen less
// the desktop's panels (QScreen::availableGeometry). A window manager has the
// last word: it may still place a window elsewhere or refuse a move. Where
// the program cannot place its windows at all (Wayland), docking, snapping
// and the layout cycle stand aside: the windows go where the compositor puts
// them, and the docking setting keeps the value it was read with.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "core/ui_layout/layout_cycle.h"
#include "core/ui_layout/main_window_layout.h"
#include "core/ui_layout/title_scroller.h"

class QWidget;

namespace tandomo {

class TForm1;
class TForm2;

class WindowDocking : public QObject {
  Q_OBJECT

 public:
  WindowDocking(TForm1& main, TForm2& playlist);
  ~WindowDocking() override;

  // False where the program cannot place its windows: docking, snapping and
  // the layout cycle then do nothing.
  void SetPlacementAvailable(bool available);
  bool PlacementAvailable() const { return placementAvailable_; }

  // Docking.
  void ToggleStickPlaylist();
  void PlaceDockedPlaylist();
  // Line 16 of the settings at start: place the playlist window, then dock.
  void DockAtStart();
  bool StickPlaylist() const { return docked_; }
  // Called after docking changed (the setting follows it).
  void SetDockingChanged(std::function<void(bool docked)> changed) {
    dockingChanged_ = std::move(changed);
  }

  // Edge snapping.
  bool EdgeSnapped() const { return edgeSnapped_; }

  // The screen-layout cycle.
  LayoutCycle& layoutCycle() { return *cycle_; }

  // The scrolling title.
  void ResetTitle(const std::string& text) { title_.ResetTitle(text); }
  void RebuildTitle(const std::string& caption) { title_.RebuildTitle(caption); }
  void TitleTick(bool paused, bool taskbarScroll);
  const TitleScroller& title() const { return title_; }

  static Box FrameBox(const QWidget& window);
  Box WorkArea() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class CycleWindows;
  void SetDocked(bool docked);
  void SnapMainWindow();
  void KeepPlaylistInPlace();
  Box DockedBox() const;
  void FollowMainHeight();

  TForm1& main_;
  TForm2& playlist_;
  std::unique_ptr<CycleWindows> cycleWindows_;
  std::unique_ptr<LayoutCycle> cycle_;
  TitleScroller title_;
  std::function<void(bool)> dockingChanged_;
  bool placementAvailable_ = true;
  bool docked_ = false;
  bool edgeSnapped_ = false;
  bool placing_ = false;
  bool snapping_ = false;
  Box dockedBox_;
};

}  // namespace tandomo
