#pragma once
// The Playlist as a list model: one row per entry, the display name as the
// row text. The window tells the model when it changed the playlist; changes
// made elsewhere are found by the playlist's revision.

#include <QAbstractListModel>

#include <cstdint>

#include "core/playlist/playlist.h"

namespace tandomo {

class PlaylistModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { FilePathRole = Qt::UserRole + 1 };

  explicit PlaylistModel(Playlist& playlist, QObject* parent = nullptr);

  Playlist& playlist() const { return playlist_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The rows were replaced by whatever the playlist holds now.
  void Reset();
  // Rows i and j changed in place (a swap).
  void RowsSwapped(int i, int j);
  // Resets when the playlist changed without the model being told; true then.
  bool Sync();

 private:
  Playlist& playlist_;
  std::uint64_t revision_ = 0;
  int count_ = 0;
};

}  // namespace tandomo
