/*
 * Extends a horizontal slider with a signal for left-button releases that changed the value and
 * with marks painted over it. The press stores the value and the release compares against it, so
 * the two handlers work as a pair. Painting turns each stored fraction into an x through MarkX.
 */
#include "ui/position_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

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
  // A drag that comes back to its starting value emits nothing, since only the values at press and
  // release are compared.
  if (left && value() != pressedAt_) emit leftReleased(value());
}

void PositionSlider::SetMarks(std::vector<double> fractions) {
  if (fractions == marks_) return;
  marks_ = std::move(fractions);
  update();
}

void PositionSlider::sliderChange(SliderChange change) {
  if (change == SliderRangeChange && maximum() <= minimum()) marks_.clear();
  QSlider::sliderChange(change);
}

int PositionSlider::MarkX(double fraction) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The handle's centre travels from half a handle in to half a handle short.
  const int first = groove.left() + handle.width() / 2;
  const int span = std::max(0, groove.width() - handle.width());
  // With a groove of 200 starting at 0 and a handle of 20, a fraction of 0.5 gives 10 + int(0.5 *
  // 180 + 0.5) = 100. Fractions outside 0 to 1 land on the ends.
  return first + static_cast<int>(std::clamp(fraction, 0.0, 1.0) * span + 0.5);
}

void PositionSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  if (marks_.empty()) return;
  QPainter painter(this);
  for (const double fraction : marks_)
    painter.fillRect(QRect(MarkX(fraction) - 1, 0, 2, height()), QColor(255, 200, 0));
}

}  // namespace tandomo
