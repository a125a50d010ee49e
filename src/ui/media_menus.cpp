/*
 * Puts three submenus into a given menu and rebuilds them from a freshly requested model whenever
 * one of them is about to show. Refresh asks for one model and hands each part to Fill, which
 * turns it into tickable entries. A click sends the entry's id to the source's callback; the
 * choice is not stored here, so the ticks at the next opening come from the model again.
 */
#include "ui/media_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "core/text/media_texts.h"

namespace tandomo {

MediaMenus::MediaMenus(QMenu* menu, QAction* before, QObject* parent)
    : QObject(parent),
      audio_(new QMenu(menu)),
      subtitles_(new QMenu(menu)),
      chapters_(new QMenu(menu)) {
  audio_->setObjectName("AudioTracks");
  subtitles_->setObjectName("SubtitleTracks");
  chapters_->setObjectName("Chapters");
  for (QMenu* sub : {audio_, subtitles_, chapters_}) {
    menu->insertMenu(before, sub);
    // Opening any one submenu refills all three from the same model.
    connect(sub, &QMenu::aboutToShow, this, [this] { Refresh(); });
  }
  ApplyLanguage(-1);
}

void MediaMenus::ApplyLanguage(int languageIndex) {
  language_ = languageIndex;
  audio_->setTitle(QString::fromUtf8(MediaTextFor(MediaText::AudioTracks, languageIndex)));
  subtitles_->setTitle(QString::fromUtf8(MediaTextFor(MediaText::SubtitleTracks, languageIndex)));
  chapters_->setTitle(QString::fromUtf8(MediaTextFor(MediaText::Chapters, languageIndex)));
}

void MediaMenus::Refresh() {
  const MediaMenuModel model = source_.Model ? source_.Model() : MediaMenuModel{};
  Fill(audio_, model.Audio, [this](int id) {
    if (source_.ChooseTrack) source_.ChooseTrack(TrackKind::Audio, id);
  });
  // "Off" alone is no choice.
  Fill(subtitles_, model.Subtitles.size() > 1 ? model.Subtitles : std::vector<MenuItemModel>{},
       [this](int id) {
         if (source_.ChooseTrack) source_.ChooseTrack(TrackKind::Subtitle, id);
       });
  Fill(chapters_, model.Chapters, [this](int index) {
    if (source_.GoToChapter) source_.GoToChapter(index);
  });
}

void MediaMenus::Fill(QMenu* menu, const std::vector<MenuItemModel>& items,
                      const std::function<void(int id)>& choose) {
  // The groups are children of the menu and clear() removes only actions, so without this loop
  // another group would stay behind at each opening.
  for (QActionGroup* old : menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly))
    delete old;
  menu->clear();
  if (items.empty()) {
    menu->addAction(QString::fromUtf8(MediaTextFor(MediaText::NoTracks, language_)))
        ->setEnabled(false);
    return;
  }
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const MenuItemModel& item : items) {
    QAction* action = menu->addAction(QString::fromUtf8(item.Label));
    action->setCheckable(true);
    action->setChecked(item.Checked);
    action->setActionGroup(group);
    const int id = item.Id;
    // The callback is copied into the connection, because the one Fill refers to is gone by the
    // time the user clicks.
    connect(action, &QAction::triggered, this, [choose, id] { choose(id); });
  }
}

}  // namespace tandomo
