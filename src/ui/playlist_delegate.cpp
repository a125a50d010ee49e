/*
 * Paints a playlist row from its entry, the view's style option and the colours set on the
 * delegate. The ground is filled first, then the ink is chosen, then the text and the focus frame
 * go on top. Painting also writes: it moves the playlist's current index to the row whose file is
 * playing.
 */
#include "ui/playlist_delegate.h"

#include <QPainter>

#include "core/ui_layout/readable_ink.h"

namespace tandomo {

namespace {

Rgb ToRgb(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

QColor InkOn(const QColor& ink, const QColor& background) {
  const Rgb readable = ReadableInk(ToRgb(ink), ToRgb(background));
  return {readable.Red, readable.Green, readable.Blue};
}

}  // namespace

PlaylistDelegate::PlaylistDelegate(Playlist& playlist, QObject* parent)
    : QStyledItemDelegate(parent), playlist_(playlist) {}

void PlaylistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const int row = index.row();
  // The view may still ask for a row the playlist has already lost, because the model learns of
  // outside changes only when it is synced.
  if (!playlist_.IsValidIndex(row)) return;
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect,
                    selected ? option.palette.color(QPalette::Highlight) : background_);
  const PlaylistEntry& entry = playlist_.At(row);
  QColor ink = selected ? QColor(Qt::white) : fontColor_;
  // Paths are compared, not row numbers, so the red mark follows the file when rows are sorted or
  // moved.
  if (state_ && !state_->CurrentFilePath.empty() && entry.FilePath == state_->CurrentFilePath) {
    playlist_.SetCurrentIndex(row);
    ink = QColor(255, 0, 0);
  }
  if (keepTextReadable_ && !selected) ink = InkOn(ink, background_);
  painter->save();
  painter->setFont(option.font);
  painter->setPen(ink);
  const QRect text(option.rect.left() + 2, option.rect.top() + 2, 100000, option.rect.height());
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
  if (option.state & QStyle::State_HasFocus) {
    painter->save();
    QColor frame = selected ? QColor(Qt::white) : QColor(Qt::black);
    if (keepTextReadable_ && !selected) frame = InkOn(frame, background_);
    QPen pen(frame, 1, Qt::DotLine);
    painter->setPen(pen);
    // A one-pixel pen draws one pixel past the rectangle's size, so a 100 x 20 row is framed as 99
    // x 19 to stay inside.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
}

QSize PlaylistDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {100, rowHeight_};
}

}  // namespace tandomo
