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

namespace tandomo {

class TVideoHostWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { FullScreen, Desktop };
  static constexpr int kCursorHideMs = 2000;

  explicit TVideoHostWindow(Kind kind);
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

  Kind kind_;
  QPointer<QWidget> video_;
  QPointer<QWidget> formerParent_;
  QRect formerGeometry_;
  QTimer cursorTimer_;
  bool cursorHidden_ = false;
};

}  // namespace tandomo
