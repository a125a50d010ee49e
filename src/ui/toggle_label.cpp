/*
 * Keeps a toggle's state and colour in step and reports clicks and pointer crossings as signals;
 * it never switches itself, so whoever receives clicked must call SetOn.
 */
#include "ui/toggle_label.h"

#include <QMouseEvent>

#include "core/ui_layout/main_window_layout.h"
#include "ui/qt_colours.h"

namespace tandomo {

ToggleLabel::ToggleLabel(QChar letter, QWidget* parent)
    : QLabel(QString(letter), parent), letter_(letter) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  SetOn(false);
}

void ToggleLabel::SetOn(bool on) {
  on_ = on;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ToQColor(on ? kToggleOnColor : kToggleOffColor));
  setPalette(pal);
}

void ToggleLabel::Blink() {
  setText(QStringLiteral("<%1>").arg(letter_));
  // The letter returns within this same call, before the event loop can paint, so a listener must
  // repaint at once for the brackets to be seen.
  emit captionChanged();
  setText(QString(letter_));
  emit captionChanged();
}

void ToggleLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Releasing outside the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void ToggleLabel::enterEvent(QEnterEvent* event) {
  emit entered();
  QLabel::enterEvent(event);
}

void ToggleLabel::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

}  // namespace tandomo
