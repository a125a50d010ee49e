/*
 * Paints each row in layers: ground, text, then a dotted focus frame. The text comes from the
 * model but the path from the playlist, so model rows and playlist entries must keep the same
 * order.
 */
#include "ui/playlist_delegate.h"

#include <QPainter>

namespace tandomo {

PlaylistDelegate::PlaylistDelegate(Playlist& playlist, QObject* parent)
    : QStyledItemDelegate(parent), playlist_(playlist) {}

void PlaylistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const int row = index.row();
  if (!playlist_.IsValidIndex(row)) return;
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect,
                    selected ? option.palette.color(QPalette::Highlight) : background_);
  const PlaylistEntry& entry = playlist_.At(row);
  QColor ink = selected ? QColor(Qt::white) : fontColor_;
  // An empty current path matches no row. Entries sharing the playing path all turn red, and the
  // last one painted becomes the current index, which is updated only when such a row is painted.
  if (state_ && !state_->CurrentFilePath.empty() && entry.FilePath == state_->CurrentFilePath) {
    playlist_.SetCurrentIndex(row);
    ink = QColor(255, 0, 0);
  }
  painter->save();
  painter->setFont(option.font);
  painter->setPen(ink);
  const QRect text(option.rect.left() + 2, option.rect.top() + 2, 100000, option.rect.height());
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
  if (option.state & QStyle::State_HasFocus) {
    painter->save();
    QPen pen(selected ? QColor(Qt::white) : QColor(Qt::black), 1, Qt::DotLine);
    painter->setPen(pen);
    // Shrunk by one pixel so the outline stays inside the row.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
}

QSize PlaylistDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {100, rowHeight_};
}

}  // namespace tandomo
