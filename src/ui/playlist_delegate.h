#pragma once
// Draws the playlist's rows: the highlight or the list colour behind, the
// playing file in red whether selected or not (and the playlist's
// CurrentIndex follows it), white on selected rows, the playlist font colour
// otherwise; the text at 2,2 in the row, not clipped on the right. Every row
// has the same height.

#include <QColor>
#include <QStyledItemDelegate>

#include "core/playback/playback_state.h"
#include "core/playlist/playlist.h"

namespace tandomo {

class PlaylistDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PlaylistDelegate(Playlist& playlist, QObject* parent = nullptr);

  void SetPlaybackState(const PlaybackState* state) { state_ = state; }
  void SetRowHeight(int height) { rowHeight_ = height; }
  int RowHeight() const { return rowHeight_; }
  void SetFontColor(const QColor& color) { fontColor_ = color; }
  void SetBackground(const QColor& color) { background_ = color; }
  // On: the rows on the list colour are written in an ink that stands out
  // from it (the colour key of desktop mode is nearly black), the chosen
  // font colour where it does.
  void SetKeepTextReadable(bool on) { keepTextReadable_ = on; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Playlist& playlist_;
  const PlaybackState* state_ = nullptr;
  int rowHeight_ = 20;
  QColor fontColor_ = Qt::black;
  QColor background_;
  bool keepTextReadable_ = false;
};

}  // namespace tandomo
