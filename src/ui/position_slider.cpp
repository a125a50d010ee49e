#include "ui/position_slider.h"

#include <QMouseEvent>

namespace tandomo {

PositionSlider::PositionSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void PositionSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedAt_ = value();
  QSlider::mousePressEvent(event);
}

void PositionSlider::mouseReleaseEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton;
  // The slider first settles its value (a drag ends where the handle is).
  QSlider::mouseReleaseEvent(event);
  if (left && value() != pressedAt_) emit leftReleased(value());
}

}  // namespace tandomo
