/*
 * Paints a flat button from a kept icon over an optional hover or press tint; the enter and leave
 * handlers flip the hover flag and ask for a repaint, and the paint rebuilds the icon only when
 * its side or ink has changed.
 */
#include "ui/picture_button.h"

#include <QPainter>

namespace tandomo {

PictureButton::PictureButton(ButtonPicture picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = rect();
  if (isDown()) {
    painter.fillRect(box, QColor(0, 0, 0, 90));
  } else if (hovered_) {
    painter.fillRect(box, QColor(255, 255, 255, 40));
  }
  // At 22 x 18 this gives min(22, 18) - 2 = 16, so the square picture lands at 3,1; a tiny button
  // still gets a side of 4.
  const int side = std::max(4, std::min(box.width(), box.height()) - 2);
  const QSize pictureSize(side, side);
  if (side != iconSide_ || ink_ != iconInk_ || icon_.isNull()) {
    icon_ = ButtonIcon(picture_, pictureSize, ink_);
    iconSide_ = side;
    iconInk_ = ink_;
  }
  const QRect target(QPoint((box.width() - side) / 2, (box.height() - side) / 2), pictureSize);
  icon_.paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void PictureButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  emit entered();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace tandomo
