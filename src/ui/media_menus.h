#pragma once
// The submenus of the open file's audio tracks, subtitle tracks and chapters,
// put into another menu before one of its items. Each is filled when it
// opens from the model its source gives: the tracks with their languages and
// titles, the current one ticked, "Off" first among the subtitles; a menu
// without choices shows one greyed item.

#include <QObject>

#include <functional>

#include "core/playback/track_choice.h"

class QAction;
class QMenu;

namespace tandomo {

struct MediaMenuSource {
  std::function<MediaMenuModel()> Model;
  std::function<void(TrackKind kind, int id)> ChooseTrack;
  std::function<void(int chapter)> GoToChapter;
};

class MediaMenus : public QObject {
  Q_OBJECT

 public:
  // The three submenus go into menu before the item before (at the end when
  // it is null).
  MediaMenus(QMenu* menu, QAction* before, QObject* parent = nullptr);

  void SetSource(MediaMenuSource source) { source_ = std::move(source); }
  void ApplyLanguage(int languageIndex);

  QMenu* audio() const { return audio_; }
  QMenu* subtitles() const { return subtitles_; }
  QMenu* chapters() const { return chapters_; }
  // Fills the three submenus now (as opening them does).
  void Refresh();

 private:
  void Fill(QMenu* menu, const std::vector<MenuItemModel>& items,
            const std::function<void(int id)>& choose);

  MediaMenuSource source_;
  QMenu* audio_;
  QMenu* subtitles_;
  QMenu* chapters_;
  int language_ = -1;
};

}  // namespace tandomo
