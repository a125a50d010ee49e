#pragma once
// A top-level window the video area moves into for full screen and for
// desktop playback, and back out of afterwards.
//
// FullScreen: frameless, on top of the others, covering the monitor it is
// given; the cursor hides after 2000 ms without movement over the picture.
// Desktop: the desktop's background: frameless, below every other window,
// never taking the focus, over the whole primary screen, with the X11 window
// type of a desktop (set again whenever the native window is made anew);
// with no window manager it is lowered below the others instead.

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>

class QWindow;

namespace tandomo {

// What the window needs of the desktop and of the video area; the wiring
// hands them in (a window knows no adapter). Each may be left empty.
struct VideoHostSteps {
  // The native window the video draws into inside the area, when it has
  // one: mouse moves and the cursor belong to it as well.
  std::function<QWindow*(QWidget* video)> VideoWindowOf;
  // Gives a native window the window type of the desktop's background.
  std::function<void(QWindow* window)> MarkAsDesktop;
  // False when no window manager runs: the window is then lowered by hand.
  std::function<bool()> WindowManagerRunning;
};

class TVideoHostWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { FullScreen, Desktop };
  static constexpr int kCursorHideMs = 2000;

  explicit TVideoHostWindow(Kind kind, VideoHostSteps steps = {});
  ~TVideoHostWindow() override;

  // Moves video in (it fills the window) and shows the window over screen.
  void Take(QWidget* video, const QRect& screen);
  // Gives the video area back to its former parent (hidden window); returns it.
  QWidget* GiveBack();
  bool Holds() const { return video_ != nullptr; }
  Kind kind() const { return kind_; }
  bool CursorHidden() const { return cursorHidden_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void HideCursor();
  void ShowCursor();
  void SetVideoCursor(const QCursor& cursor);
  QWindow* VideoWindowOf(QWidget* video) const;
  void MarkAsDesktop();

  Kind kind_;
  VideoHostSteps steps_;
  QPointer<QWidget> video_;
  QPointer<QWidget> formerParent_;
  QRect formerGeometry_;
  QTimer cursorTimer_;
  bool cursorHidden_ = false;
};

}  // namespace tandomo
