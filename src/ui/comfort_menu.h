#pragma once
// The comfort items a menu gets (the playlist window's popup menu and the
// tray menu): the recent files submenu, the A-B loop, frame steps, go to a
// time, the sound submenu (audio delay, louder, night) and the frame save of
// screenshot mode. The items are put in by one call, before a given item or
// at the menu's end, and their texts and states are brought up to date each
// time the menu opens.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "core/comfort/ab_loop.h"
#include "core/comfort/comfort_command.h"

class QAction;
class QMenu;

namespace tandomo {

struct ComfortMenuState {
  std::vector<std::string> RecentFiles;  // newest first
  AbLoop::Step NextLoopStep = AbLoop::Step::SetA;
  bool Paused = false;
  int AudioDelayMs = 0;
  int VolumeBoost = 100;
  bool NightSound = false;
  bool ScreenshotMode = false;
  bool FileOpen = false;
  int LanguageIndex = -1;
};

struct ComfortMenuHooks {
  std::function<ComfortMenuState()> State;
  std::function<void(ComfortCommand)> Run;
  std::function<void(const std::string& path)> OpenRecent;
};

class ComfortMenu : public QObject {
 public:
  // Puts the items into menu before the item before (null: at the end),
  // parted from the other items by a separator.
  ComfortMenu(QMenu* menu, QAction* before, ComfortMenuHooks hooks);

  // Texts, checks and the recent list as the state says (also run when the
  // menu opens).
  void Refresh();

  QMenu* recentMenu() const { return recent_; }
  QMenu* soundMenu() const { return sound_; }
  QAction* action(ComfortCommand command) const;

 private:
  ComfortMenuHooks hooks_;
  QMenu* recent_ = nullptr;
  QMenu* sound_ = nullptr;
  std::vector<std::pair<ComfortCommand, QAction*>> actions_;
};

}  // namespace tandomo
