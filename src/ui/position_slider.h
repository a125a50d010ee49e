#pragma once
// The position bar of the main window: a slider that reports a release of
// the left button on it with the value it then shows, when the press moved
// the bar (the handle dragged or the groove clicked). A click that leaves
// the handle where it was is the click rule's, which seeks by the point.

#include <QSlider>

namespace tandomo {

class PositionSlider : public QSlider {
  Q_OBJECT

 public:
  explicit PositionSlider(QWidget* parent = nullptr);

 signals:
  void leftReleased(int value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int pressedAt_ = 0;  // the value when the left button went down
};

}  // namespace tandomo
