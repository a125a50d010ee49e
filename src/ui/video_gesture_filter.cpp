#include "ui/video_gesture_filter.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ui/main_window.h"

namespace tandomo {

namespace {

std::optional<GestureButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return GestureButton::Left;
    case Qt::RightButton:
      return GestureButton::Right;
    case Qt::MiddleButton:
      return GestureButton::Middle;
    default:
      return std::nullopt;
  }
}

// Runs while gestures_ is being initialised, so steady_ and clock_ must be declared before it in
// the class. Without a supplied clock, time starts at 0 with the timer.
int64_t StartTime(QElapsedTimer& steady, const VideoGestureFilter::Clock& clock) {
  steady.start();
  return clock ? clock() : 0;
}

}  // namespace

VideoGestureFilter::VideoGestureFilter(InputActions& actions, TForm1& main, Clock clock)
    : actions_(actions),
      main_(main),
      clock_(std::move(clock)),
      gestures_(actions, StartTime(steady_, clock_)) {
  main_.installEventFilter(this);
}

void VideoGestureFilter::AddSurface(QWidget* surface) {
  // Moves without a button keep the last cursor position current.
  surface->setMouseTracking(true);
  surface->installEventFilter(this);
  surfaces_.push_back(surface);
}

void VideoGestureFilter::EndDragOnEnter(QWidget* button) {
  button->installEventFilter(this);
  dragEnders_.push_back(button);
}

// Children of a surface count as part of it. A null widget, which childAt gives over bare window,
// matches none.
bool VideoGestureFilter::IsOnSurface(const QWidget* widget) const {
  for (const QWidget* surface : surfaces_) {
    if (widget == surface || surface->isAncestorOf(widget)) return true;
  }
  return false;
}

void VideoGestureFilter::OnWheel(const QWheelEvent& event) {
  const int notches = notches_.Add(event.angleDelta().y());
  for (int i = 0; i < std::abs(notches); ++i) gestures_.Wheel(notches > 0, Now());
}

bool VideoGestureFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &main_) {
    // Wheel notches over the main window; those over the video were taken
    // there (a wheel event the video passes on goes up to here as well).
    if (event->type() == QEvent::Wheel) {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      if (!IsOnSurface(main_.childAt(wheel->position().toPoint()))) OnWheel(*wheel);
    }
    return false;
  }
  if (event->type() == QEvent::Enter &&
      std::find(dragEnders_.begin(), dragEnders_.end(), watched) != dragEnders_.end()) {
    actions_.EndWindowDrag();
    return false;
  }
  // In desktop mode the picture is the desktop's background: clicks, drags
  // and the wheel there are the desktop's, not the video's.
  if (actions_.DesktopModeActive()) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      OnWheel(*static_cast<QWheelEvent*>(event));
      break;
    case QEvent::MouseButtonPress:
      if (const auto button = ButtonOf(static_cast<QMouseEvent*>(event)->button()))
        gestures_.Press(*button);
      break;
    case QEvent::MouseButtonRelease:
      if (const auto button = ButtonOf(static_cast<QMouseEvent*>(event)->button()))
        gestures_.Release(*button);
      break;
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      gestures_.Move({at.x(), at.y()});
      break;
    }
    case QEvent::MouseButtonDblClick:
      // As the original platform delivers it: the double click, then the
      // press that came with it.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        gestures_.DoubleClick();
        gestures_.Press(GestureButton::Left);
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tandomo
