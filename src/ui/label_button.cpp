/*
 * Runs the action on a left release inside the label and restyles the text as the pointer comes
 * and goes. SetPointed holds both looks, so the constructor starts from the state that leaving
 * restores.
 */
#include "ui/label_button.h"

#include <QMouseEvent>

namespace tandomo {

LabelButton::LabelButton(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  SetPointed(false);
}

void LabelButton::SetCaption(const QString& caption) {
  QString shown = caption;
  shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
  setText(shown);
  // The label's rectangle is also its click area, so it is fitted to the new text.
  adjustSize();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the label and released outside does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
  QLabel::mouseReleaseEvent(event);
}

void LabelButton::enterEvent(QEnterEvent* event) {
  SetPointed(true);
  QLabel::enterEvent(event);
}

void LabelButton::leaveEvent(QEvent* event) {
  SetPointed(false);
  QLabel::leaveEvent(event);
}

void LabelButton::SetPointed(bool pointed) {
  pointed_ = pointed;
  QFont f = font();
  f.setUnderline(pointed);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, pointed ? Qt::blue : Qt::black);
  setPalette(p);
}

}  // namespace tandomo
