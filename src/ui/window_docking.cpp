/*
 * Watches the move and resize events of the main and playlist windows and corrects their geometry
 * from there. A main window event first snaps the main window, then recomputes the playlist's
 * docked box and applies it; a playlist event puts the playlist back to that stored box. Since
 * such corrections raise new events, the flags placing_ and snapping_ are held while they run, to
 * stop them from answering themselves. The layout cycle reaches both windows through the nested
 * adapter and works in the same outer-frame boxes.
 */
#include "ui/window_docking.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "core/ui_layout/window_docking_layout.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "ui/text_display.h"

namespace tandomo {

namespace {

// Places a top-level window so that its outer frame covers box.
void SetFrameBox(QWidget& window, const Box& box) {
  // Qt resizes the client area while the box is the outer frame, so the borders come off first: a
  // box 800 wide around 10 pixels of borders gives a client width of 790, and never less than 1.
  // move() already takes the frame's corner.
  const QRect frame = window.frameGeometry();
  const int extraWidth = frame.width() - window.width();
  const int extraHeight = frame.height() - window.height();
  window.resize(std::max(1, box.Width - extraWidth), std::max(1, box.Height - extraHeight));
  window.move(box.Left, box.Top);
}

}  // namespace

class WindowDocking::CycleWindows : public LayoutCycleWindows {
 public:
  CycleWindows(WindowDocking& owner) : owner_(owner) {}
  Box WorkArea() const override { return owner_.WorkArea(); }
  Box MainBox() const override { return FrameBox(owner_.main_); }
  Box PlaylistBox() const override { return FrameBox(owner_.playlist_); }
  void SetMainBox(const Box& box) override { SetFrameBox(owner_.main_, box); }
  void SetPlaylistBox(const Box& box) override { SetFrameBox(owner_.playlist_, box); }
  bool KeepSize() const override { return owner_.main_.KeepSize(); }
  void ClickK() override { owner_.main_.ClickK(); }
  bool PlaylistVisible() const override { return owner_.playlist_.isVisible(); }
  void ClickP() override { owner_.main_.ClickP(); }
  int PlaylistFontSize() const override { return owner_.playlist_.playlistFont().pointSize(); }
  void SetPlaylistFontSize(int points) override {
    owner_.playlist_.SetPlaylistFontPointSize(points);
  }
  void RaiseMain() override {
    owner_.main_.raise();
    owner_.main_.activateWindow();
  }
  void RaisePlaylist() override {
    owner_.playlist_.raise();
    owner_.playlist_.activateWindow();
  }
  void StartRowHeightTimer() override {
    if (QTimer* timer = owner_.playlist_.rowHeightTimer()) timer->start();
  }

 private:
  WindowDocking& owner_;
};

// cycle_ is built from *cycleWindows_, so that member must stay declared before it in the class;
// it is then also destroyed after it.
WindowDocking::WindowDocking(TForm1& main, TForm2& playlist)
    : main_(main),
      playlist_(playlist),
      cycleWindows_(std::make_unique<CycleWindows>(*this)),
      cycle_(std::make_unique<LayoutCycle>(*cycleWindows_)) {
  main_.installEventFilter(this);
  playlist_.installEventFilter(this);
}

WindowDocking::~WindowDocking() {
  main_.removeEventFilter(this);
  playlist_.removeEventFilter(this);
}

Box WindowDocking::FrameBox(const QWidget& window) {
  const QRect r = window.frameGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// An empty box means that no screen is known; SnapMainWindow gives up on it.
Box WindowDocking::WorkArea() const {
  const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void WindowDocking::SetDocked(bool docked) {
  docked_ = docked;
  main_.SetPlaylistDocked(docked);
  playlist_.SetDocked(docked);
  if (dockingChanged_) dockingChanged_(docked);
}

void WindowDocking::SetPlacementAvailable(bool available) {
  placementAvailable_ = available;
  cycle_->SetAvailable(available);
}

void WindowDocking::ToggleStickPlaylist() {
  if (!placementAvailable_) return;
  if (docked_) {
    // Undocking takes both flags off the playlist even when the main window keeps them.
    if (playlist_.windowFlags() & Qt::FramelessWindowHint) playlist_.SetFrameless(false);
    if (playlist_.windowFlags() & Qt::WindowStaysOnTopHint) playlist_.SetOnTop(false);
    SetDocked(false);
    return;
  }
  // Borders change the frame size that DockedBox measures, so the playlist takes over the main
  // window's frameless and on-top state before it is placed.
  if (main_.Frameless()) playlist_.SetFrameless(true);
  if (main_.OnTop()) playlist_.SetOnTop(true);
  docked_ = true;  // so that the placing below is the docked one
  PlaceDockedPlaylist();
  SetDocked(true);
}

void WindowDocking::DockAtStart() {
  if (!placementAvailable_) return;
  docked_ = true;
  PlaceDockedPlaylist();
  SetDocked(true);
}

// Inside the available area of the screen, on whichever side has room.
Box WindowDocking::DockedBox() const {
  // The last argument is the least outer width: with a minimum of 200, a client width of 300 and a
  // frame width of 310 it is 210.
  const int frameWidth = FrameBox(playlist_).Width;
  return DockedPlaylistBox(FrameBox(main_), frameWidth, WorkArea(),
                           playlist_.minimumWidth() + frameWidth - playlist_.width());
}

void WindowDocking::PlaceDockedPlaylist() {
  // The box is stored before the window moves, because KeepPlaylistInPlace later compares against
  // it.
  dockedBox_ = DockedBox();
  placing_ = true;
  SetFrameBox(playlist_, dockedBox_);
  placing_ = false;
}

void WindowDocking::SnapMainWindow() {
  if (!placementAvailable_ || snapping_ || !main_.isVisible() || main_.isMinimized() ||
      main_.IsFullScreen() || main_.DesktopModeActive())
    return;
  const Box work = WorkArea();
  if (work.Width <= 0 || work.Height <= 0) return;
  const Box proposed = FrameBox(main_);
  const Box snapped = SnapToWorkArea(proposed, work, edgeSnapped_);
  if (snapped.Left == proposed.Left && snapped.Top == proposed.Top) return;
  snapping_ = true;
  // move() may deliver its event before it returns; snapping_ keeps that nested event from
  // snapping again.
  main_.move(snapped.Left, snapped.Top);
  snapping_ = false;
}

void WindowDocking::KeepPlaylistInPlace() {
  if (!docked_ || placing_) return;
  const Box now = FrameBox(playlist_);
  if (now.Left == dockedBox_.Left && now.Top == dockedBox_.Top) return;
  placing_ = true;
  playlist_.move(dockedBox_.Left, dockedBox_.Top);
  placing_ = false;
}

// Forces the client height so that the outer height matches the main window's: 600 less 30 of
// borders gives 570. The width is left alone unless DockedBox finds another one.
void WindowDocking::FollowMainHeight() {
  if (!docked_ || placing_) return;
  const int mainHeight = FrameBox(main_).Height;
  const int extra = playlist_.frameGeometry().height() - playlist_.height();
  const int wanted = std::max(1, mainHeight - extra);
  if (playlist_.height() != wanted) {
    placing_ = true;
    playlist_.resize(playlist_.width(), wanted);
    placing_ = false;
  }
  // Made wider than the room beside the main window (the layout cycle does
  // that): narrowed and placed inside the area again.
  if (DockedBox().Width != FrameBox(playlist_).Width) PlaceDockedPlaylist();
}

bool WindowDocking::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Move && type != QEvent::Resize) return QObject::eventFilter(watched, event);
  if (watched == &main_) {
    // Snapping comes first so that the docked box is computed from the corrected position. The
    // event itself is passed on in either case.
    if (type == QEvent::Move) SnapMainWindow();
    if (docked_) PlaceDockedPlaylist();
  } else if (watched == &playlist_) {
    if (type == QEvent::Move) KeepPlaylistInPlace();
    if (type == QEvent::Resize) FollowMainHeight();
  }
  return QObject::eventFilter(watched, event);
}

void WindowDocking::TitleTick(bool paused, bool taskbarScroll) {
  const TitleTickOutput out =
      title_.TitleTick(paused, taskbarScroll, main_.windowTitle().toStdString());
  if (out.ApplicationTitle) main_.setWindowTitle(ToDisplayText(*out.ApplicationTitle));
  if (out.Label) main_.SetTitleText(*out.Label);
}

}  // namespace tandomo
