/*
 * Puts a bold red label across the top of a window and keeps it as wide as the window. The
 * constructor builds it hidden and starts watching the window's events; a resize then runs Place
 * again, while text and visibility are set separately.
 */
#include "ui/screenshot_notice.h"

#include <QEvent>
#include <QFont>
#include <QLabel>

#include "ui/text_display.h"

namespace tandomo {

namespace {

constexpr int kNoticeHeight = 19;

}  // namespace

ScreenshotNotice::ScreenshotNotice(QWidget& window) : window_(window) {
  label_ = new QLabel(&window);
  label_->setObjectName("ScreenShotLabel");
  label_->setText(QStringLiteral("Screen Shot Mode Enabled"));
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(16);
  font.setBold(true);
  label_->setFont(font);
  QPalette red = label_->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label_->setPalette(red);
  label_->setAttribute(Qt::WA_TranslucentBackground);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
  window.installEventFilter(this);
  // Gives the label its width at once, as the filter acts only on later resizes.
  Place();
}

void ScreenshotNotice::SetText(const std::string& text) { label_->setText(ToDisplayText(text)); }

void ScreenshotNotice::SetShown(bool on) {
  label_->setVisible(on);
  // Lifts it over sibling widgets that would otherwise cover it.
  if (on) label_->raise();
}

void ScreenshotNotice::Place() { label_->setGeometry(0, 0, window_.width(), kNoticeHeight); }

bool ScreenshotNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Resize) Place();
  return QObject::eventFilter(watched, event);
}

}  // namespace tandomo
