/*
 * Lends the video widget a black frameless window of its own, either full screen or as the
 * desktop's background. Take moves the video in and remembers its parent and geometry; GiveBack
 * returns it there, and the destructor relies on it. In full screen, mouse moves reach
 * eventFilter, which shows the cursor and restarts the timer that hides it.
 */
#include "ui/video_host_window.h"

#include <QEvent>
#include <QWindow>

namespace tandomo {

TVideoHostWindow::TVideoHostWindow(Kind kind, VideoHostSteps steps)
    : QWidget(nullptr), kind_(kind), steps_(std::move(steps)) {
  setObjectName(kind == Kind::Desktop ? "DesktopWindow" : "FullScreenWindow");
  setWindowTitle(QStringLiteral("Tandomo video"));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  if (kind == Kind::Desktop) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
  } else {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  }
  cursorTimer_.setSingleShot(true);
  cursorTimer_.setInterval(kCursorHideMs);
  connect(&cursorTimer_, &QTimer::timeout, this, &TVideoHostWindow::HideCursor);
}

// The video is a child while it is here, and a QWidget deletes its children, so it must leave
// first.
TVideoHostWindow::~TVideoHostWindow() { GiveBack(); }

bool TVideoHostWindow::event(QEvent* event) {
  // A change of flags makes a new native window, which has lost the type.
  if (kind_ == Kind::Desktop && event->type() == QEvent::WinIdChange) MarkAsDesktop();
  return QWidget::event(event);
}

void TVideoHostWindow::Take(QWidget* video, const QRect& screen) {
  if (video == nullptr) return;
  // The native window first: the video's own native window can only move
  // into a window that exists.
  winId();
  // Taking the same video again only renews geometry and showing; saving its parent again would
  // record this window as the former one.
  if (video_ != video) {
    GiveBack();
    video_ = video;
    formerParent_ = video->parentWidget();
    formerGeometry_ = video->geometry();
    video->setParent(this);
    video->installEventFilter(this);
    if (QWindow* window = VideoWindowOf(video)) window->installEventFilter(this);
  }
  if (kind_ == Kind::Desktop) {
    winId();  // the native window, so that its type is set before it maps
    MarkAsDesktop();
  }
  setGeometry(screen);
  video->setGeometry(rect());
  video->show();
  if (kind_ == Kind::FullScreen) {
    showFullScreen();
    raise();
    activateWindow();
    ShowCursor();
  } else {
    show();
    // With no window manager nothing honours the stay-on-bottom flag, so the window is lowered by
    // hand.
    if (steps_.WindowManagerRunning && !steps_.WindowManagerRunning()) lower();
  }
}

QWidget* TVideoHostWindow::GiveBack() {
  QWidget* video = video_;
  if (video == nullptr) return nullptr;
  cursorTimer_.stop();
  // Must run while video_ is still set, or a hidden cursor would stay blank on the video.
  ShowCursor();
  video->removeEventFilter(this);
  if (QWindow* window = VideoWindowOf(video)) window->removeEventFilter(this);
  video_ = nullptr;
  hide();
  video->setParent(formerParent_);
  video->setGeometry(formerGeometry_);
  // Qt hides a widget when its parent changes, so it has to be shown again.
  video->show();
  formerParent_ = nullptr;
  return video;
}

void TVideoHostWindow::resizeEvent(QResizeEvent* event) {
  if (video_) video_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

// Watches without consuming: the video still gets its events.
bool TVideoHostWindow::eventFilter(QObject* watched, QEvent* event) {
  if (kind_ == Kind::FullScreen && event->type() == QEvent::MouseMove) {
    ShowCursor();
    cursorTimer_.start();
  }
  return QWidget::eventFilter(watched, event);
}

void TVideoHostWindow::SetVideoCursor(const QCursor& cursor) {
  setCursor(cursor);
  if (video_) video_->setCursor(cursor);
  // The native video window has a cursor of its own, apart from the widgets'.
  if (QWindow* window = VideoWindowOf(video_.data())) window->setCursor(cursor);
}

QWindow* TVideoHostWindow::VideoWindowOf(QWidget* video) const {
  return video && steps_.VideoWindowOf ? steps_.VideoWindowOf(video) : nullptr;
}

void TVideoHostWindow::MarkAsDesktop() {
  if (windowHandle() && steps_.MarkAsDesktop) steps_.MarkAsDesktop(windowHandle());
}

void TVideoHostWindow::HideCursor() {
  // The timeout can come after GiveBack, when there is no video left to act on.
  if (kind_ != Kind::FullScreen || !video_) return;
  cursorHidden_ = true;
  SetVideoCursor(Qt::BlankCursor);
}

void TVideoHostWindow::ShowCursor() {
  // Starts the countdown only if none is running; a mouse move restarts it in eventFilter.
  if (kind_ == Kind::FullScreen && video_ && !cursorTimer_.isActive()) cursorTimer_.start();
  if (!cursorHidden_) return;
  cursorHidden_ = false;
  SetVideoCursor(Qt::ArrowCursor);
}

}  // namespace tandomo
