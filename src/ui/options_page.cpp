/*
 * Gives the option pages their common frame, background, close button and sideways title, plus a
 * helper for their labels.
 */
#include "ui/options_page.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tandomo {

OptionsPage::OptionsPage(QWidget* parent) : QFrame(parent) {
  setFixedSize(477, 278);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  // Without this the widget would not paint its own background, and the palette colour below would
  // not show.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(234, 188, 157));
  setPalette(p);
  close_ = new QPushButton(QStringLiteral("X"), this);
  close_->setObjectName("CloseButton");
  close_->setGeometry(477 - 24, 4, 20, 20);
  close_->setFocusPolicy(Qt::NoFocus);
}

void OptionsPage::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  QFont f = font();
  f.setPointSize(18);
  f.setBold(true);
  painter.setFont(f);
  painter.setPen(QColor(120, 60, 30));
  // The origin goes near the bottom left, at (34, 270) for a height of 278, before the turn by -90
  // degrees, so the text runs upwards from there.
  painter.translate(34, height() - 8);
  painter.rotate(-90);
  painter.drawText(0, 0, QStringLiteral("Quillon's Tandomo"));
}

QLabel* MakePageLabel(QWidget* parent, const char* design, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(design), parent);
  label->move(left, top);
  // The labels are in no layout, so nothing else would fit their size to the text.
  label->adjustSize();
  return label;
}

}  // namespace tandomo
