#pragma once
// The thin handlers of the mouse gestures: presses, releases, moves and
// double clicks and wheel notches on the video surface (the video area and
// the still picture of screenshot mode), and wheel notches over the rest of
// the main window, go to the gesture state machine. Nothing is consumed.

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <vector>

#include "core/input/video_gestures.h"

class QWheelEvent;
class QWidget;

namespace tandomo {

class TForm1;

class VideoGestureFilter : public QObject {
 public:
  // The clock of the wheel's clip-change rule, in milliseconds; a steady
  // clock unless a test gives its own.
  using Clock = std::function<int64_t()>;
  VideoGestureFilter(InputActions& actions, TForm1& main, Clock clock = {});

  // A control of the video surface.
  void AddSurface(QWidget* surface);
  // Entering button ends a drag of the window by its background.
  void EndDragOnEnter(QWidget* button);

  VideoGestures& gestures() { return gestures_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsOnSurface(const QWidget* widget) const;
  void OnWheel(const QWheelEvent& event);
  int64_t Now() const { return clock_ ? clock_() : steady_.elapsed(); }

  InputActions& actions_;
  TForm1& main_;
  std::vector<QWidget*> dragEnders_;
  QElapsedTimer steady_;
  Clock clock_;
  std::vector<QWidget*> surfaces_;
  VideoGestures gestures_;
  WheelNotches notches_;
};

}  // namespace tandomo
