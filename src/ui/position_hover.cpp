#include "ui/position_hover.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <cstdlib>

#include "core/comfort/hover_time.h"

namespace tandomo {

namespace {

constexpr int kPreviewWidth = 160;
// A picture within this many position-bar units (1 s) of the pointer's
// time is shown.
constexpr int kPreviewNear = 10;

}  // namespace

PositionHover::PositionHover(QSlider* bar) : QObject(bar), bar_(bar) {
  // A box of its own above the bar's window: a frameless tool window that
  // never takes the focus nor the pointer.
  box_ = new QWidget(bar->window(), Qt::ToolTip | Qt::FramelessWindowHint);
  box_->setObjectName("PositionHover");
  box_->setAttribute(Qt::WA_ShowWithoutActivating);
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  box_->setStyleSheet("background: #202020; color: white;");
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  picture_ = new QLabel(box_);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->hide();
  time_ = new QLabel(box_);
  time_->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture_);
  layout->addWidget(time_);
  box_->hide();
  bar->setMouseTracking(true);
  bar->installEventFilter(this);
}

int PositionHover::HandleMargin() const {
  QStyleOptionSlider option;
  option.initFrom(bar_);
  option.orientation = bar_->orientation();
  option.minimum = bar_->minimum();
  option.maximum = bar_->maximum();
  option.sliderPosition = bar_->sliderPosition();
  const QRect handle =
      bar_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar_);
  return handle.width() / 2;
}

int PositionHover::PositionAt(int x) const {
  return HoverPosition(x, bar_->width(), HandleMargin(), bar_->maximum());
}

QString PositionHover::timeText() const { return time_->text(); }
bool PositionHover::Shown() const { return box_->isVisible(); }
bool PositionHover::PreviewShown() const { return box_->isVisible() && picture_->isVisible(); }

void PositionHover::SetPreview(int position, const QImage& picture) {
  if (position_ < 0 || std::abs(position - position_) > kPreviewNear || picture.isNull()) return;
  previewPosition_ = position;
  picture_->setPixmap(
      QPixmap::fromImage(picture.scaledToWidth(kPreviewWidth, Qt::SmoothTransformation)));
  picture_->show();
  box_->adjustSize();
  if (box_->isVisible()) ShowAt(lastX_);
}

void PositionHover::ShowAt(int x) {
  lastX_ = x;
  const int position = PositionAt(x);
  if (position != position_) {
    position_ = position;
    time_->setText(QString::fromStdString(HoverTimeText(position)));
    if (std::abs(previewPosition_ - position) > kPreviewNear) picture_->hide();
    if (request_) request_(position);
  }
  box_->adjustSize();
  const QPoint above = bar_->mapToGlobal(QPoint(x, 0));
  box_->move(above.x() - box_->width() / 2, above.y() - box_->height() - 4);
  box_->show();
  box_->raise();
}

void PositionHover::Hide() {
  box_->hide();
  position_ = -1;
}

bool PositionHover::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_) return false;
  // The style's hover (a slider has it) turns a move without a button into
  // a hover move; a drag comes as a mouse move.
  int x = -1;
  if (event->type() == QEvent::MouseMove)
    x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
  else if (event->type() == QEvent::HoverMove)
    x = static_cast<QHoverEvent*>(event)->position().toPoint().x();
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
      if (bar_->maximum() > 0)
        ShowAt(x);
      else
        Hide();
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      // Showing the box may tell the bar the pointer left while it has not.
      if (!bar_->rect().contains(bar_->mapFromGlobal(QCursor::pos()))) Hide();
      break;
    case QEvent::Hide:
      Hide();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tandomo
