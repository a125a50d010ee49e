#pragma once
// The position bar of the main window: a slider that reports every release of
// the left button on it with the value it then shows, whether the handle was
// dragged or the groove clicked.

#include <QSlider>

namespace tandomo {

class PositionSlider : public QSlider {
  Q_OBJECT

 public:
  explicit PositionSlider(QWidget* parent = nullptr);

 signals:
  void leftReleased(int value);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tandomo
