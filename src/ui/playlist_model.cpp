/*
 * Presents the playlist's entries to list views without copying them. The row count and revision
 * are remembered from the last reset, so that Sync can tell whether the playlist has moved on
 * since.
 */
#include "ui/playlist_model.h"

#include "ui/text_display.h"

namespace tandomo {

PlaylistModel::PlaylistModel(Playlist& playlist, QObject* parent)
    : QAbstractListModel(parent), playlist_(playlist) {
  revision_ = playlist_.Revision();
  count_ = playlist_.Count();
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  // The playlist may have shrunk or grown since the last reset, so a row must lie within both
  // counts.
  if (!index.isValid() || !playlist_.IsValidIndex(row) || row >= count_) return {};
  const PlaylistEntry& entry = playlist_.At(row);
  switch (role) {
    case Qt::DisplayRole:
      return ToDisplayText(entry.DisplayName);
    case Qt::ToolTipRole:
      // Tool tips take markup; a path is shown as it stands.
      return QStringLiteral("<p style='white-space:pre'>%1</p>")
          .arg(ToDisplayText(entry.FilePath).toHtmlEscaped());
    case FilePathRole:
      return QByteArray::fromStdString(entry.FilePath);
    default:
      return {};
  }
}

void PlaylistModel::Reset() {
  beginResetModel();
  revision_ = playlist_.Revision();
  count_ = playlist_.Count();
  endResetModel();
}

void PlaylistModel::RowsSwapped(int i, int j) {
  // Taking over the revision keeps the next Sync from a full reset, which would drop the
  // selection.
  revision_ = playlist_.Revision();
  emit dataChanged(index(i), index(i));
  emit dataChanged(index(j), index(j));
}

bool PlaylistModel::Sync() {
  if (revision_ == playlist_.Revision() && count_ == playlist_.Count()) return false;
  Reset();
  return true;
}

}  // namespace tandomo
