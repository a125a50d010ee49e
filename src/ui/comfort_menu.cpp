/*
 * Builds a set of actions inside a menu it is given and relabels them from a snapshot of the
 * state. The constructor creates the actions and files each under its command; Refresh asks the
 * State hook and finds the actions again through that list. Clicks travel the other way, out
 * through the Run and OpenRecent hooks. The object is a child of the menu and goes with it.
 */
#include "ui/comfort_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "core/text/comfort_texts.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

QString Text(ComfortText id, int language) {
  return QString::fromStdString(ComfortTextIn(id, language));
}

// "&" in a file name would make a mnemonic.
QString MenuSafe(const QString& text) {
  // "R&B.mp3" becomes "R&&B.mp3", which the menu draws as "R&B.mp3" again.
  QString safe = text;
  return safe.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

ComfortMenu::ComfortMenu(QMenu* menu, QAction* before, ComfortMenuHooks hooks)
    : QObject(menu), hooks_(std::move(hooks)) {
  // At the end the separator goes before the items, in the middle after
  // them (the item before ends a group of its own).
  if (before == nullptr) menu->addSeparator();
  const auto addMenu = [menu, before](const char* name) {
    auto* sub = new QMenu(menu);
    sub->setObjectName(name);
    menu->insertMenu(before, sub);
    return sub;
  };
  // A null at appends the action to into, which also owns it. Each action is recorded in actions_,
  // the list that Refresh depends on.
  const auto add = [this](QMenu* into, QAction* at, ComfortCommand command) {
    auto* action = new QAction(into);
    into->insertAction(at, action);
    connect(action, &QAction::triggered, this, [this, command] {
      if (hooks_.Run) hooks_.Run(command);
    });
    actions_.emplace_back(command, action);
    return action;
  };
  recent_ = addMenu("RecentFiles");
  add(menu, before, ComfortCommand::AbLoopStep);
  add(menu, before, ComfortCommand::AbLoopClear);
  add(menu, before, ComfortCommand::FrameForward);
  add(menu, before, ComfortCommand::FrameBack);
  add(menu, before, ComfortCommand::GoToTime);
  sound_ = addMenu("Sound");
  add(sound_, nullptr, ComfortCommand::DelayLater);
  add(sound_, nullptr, ComfortCommand::DelayEarlier);
  add(sound_, nullptr, ComfortCommand::BoostUp);
  add(sound_, nullptr, ComfortCommand::BoostDown);
  add(sound_, nullptr, ComfortCommand::NightSound)->setCheckable(true);
  add(menu, before, ComfortCommand::SaveFrame);
  if (before != nullptr) menu->insertSeparator(before);
  connect(menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
  // Run once here as well, so the items have texts and states before the menu is first opened.
  Refresh();
}

// Null for a command that was not added. Refresh uses the result unchecked, so each command it
// names must be added in the constructor.
QAction* ComfortMenu::action(ComfortCommand command) const {
  for (const auto& [c, a] : actions_)
    if (c == command) return a;
  return nullptr;
}

void ComfortMenu::Refresh() {
  // Without a State hook the defaults apply: no file open, no delay, a boost of 100 and an empty
  // recent list.
  const ComfortMenuState s = hooks_.State ? hooks_.State() : ComfortMenuState{};
  const int lang = s.LanguageIndex;
  recent_->menuAction()->setText(Text(ComfortText::RecentFiles, lang));
  // Also deletes the items of the last refresh, which the submenu owns, and their connections with
  // them.
  recent_->clear();
  if (s.RecentFiles.empty())
    recent_->addAction(Text(ComfortText::RecentEmpty, lang))->setEnabled(false);
  for (const std::string& path : s.RecentFiles) {
    const QString full = QString::fromStdString(path);
    const QString name = QFileInfo(full).fileName();
    // A path that ends in a slash has no file name; the full path then stands in for a blank item.
    QAction* item = recent_->addAction(MenuSafe(name.isEmpty() ? full : name));
    item->setToolTip(full);
    item->setData(full);
    // path is captured by value because the state it comes from is gone when Refresh returns.
    connect(item, &QAction::triggered, this, [this, path] {
      if (hooks_.OpenRecent) hooks_.OpenRecent(path);
    });
  }
  // One item walks through the whole loop, so its text names what the next press will do.
  const ComfortText loopText = s.NextLoopStep == AbLoop::Step::SetA   ? ComfortText::AbLoopSetA
                               : s.NextLoopStep == AbLoop::Step::SetB ? ComfortText::AbLoopSetB
                                                                      : ComfortText::AbLoopClear;
  // The part after the tab is drawn in the menu's shortcut column. It is only a label: no shortcut
  // is set on the action here.
  action(ComfortCommand::AbLoopStep)->setText(Text(loopText, lang) + "\tCtrl+R");
  action(ComfortCommand::AbLoopStep)->setEnabled(s.FileOpen);
  action(ComfortCommand::AbLoopClear)->setText(Text(ComfortText::AbLoopClear, lang));
  // Hidden while SetA comes next. When the next step is itself the clearing one, both items show
  // the same text.
  action(ComfortCommand::AbLoopClear)->setVisible(s.NextLoopStep != AbLoop::Step::SetA);
  action(ComfortCommand::FrameForward)->setText(Text(ComfortText::FrameForward, lang) + "\tCtrl+.");
  action(ComfortCommand::FrameBack)->setText(Text(ComfortText::FrameBack, lang) + "\tCtrl+,");
  action(ComfortCommand::FrameForward)->setEnabled(s.FileOpen && s.Paused);
  action(ComfortCommand::FrameBack)->setEnabled(s.FileOpen && s.Paused);
  action(ComfortCommand::GoToTime)->setText(Text(ComfortText::GoToTime, lang) + "\tCtrl+G");
  action(ComfortCommand::GoToTime)->setEnabled(s.FileOpen);
  QString sound = Text(ComfortText::Sound, lang);
  QStringList notes;
  // Only values off their defaults are noted. A delay of 150 with a boost of 130 fills the notes
  // with "+150" and "130", joined by a comma in one pair of brackets; a negative delay brings its
  // own minus sign.
  if (s.AudioDelayMs != 0)
    notes << QString::fromStdString(
        FillText(ComfortTextIn(ComfortText::AudioDelayNote, lang),
                 {(s.AudioDelayMs > 0 ? "+" : "") + std::to_string(s.AudioDelayMs)}));
  if (s.VolumeBoost != 100)
    notes << QString::fromStdString(FillText(ComfortTextIn(ComfortText::VolumeBoostNote, lang),
                                             {std::to_string(s.VolumeBoost)}));
  if (!notes.isEmpty()) sound += " (" + notes.join(", ") + ")";
  sound_->menuAction()->setText(sound);
  action(ComfortCommand::DelayLater)->setText(Text(ComfortText::AudioLater, lang) + "\tCtrl+=");
  action(ComfortCommand::DelayEarlier)->setText(Text(ComfortText::AudioEarlier, lang) + "\tCtrl+-");
  action(ComfortCommand::BoostUp)->setText(Text(ComfortText::LouderUp, lang) + "\tCtrl+0");
  action(ComfortCommand::BoostDown)->setText(Text(ComfortText::LouderDown, lang) + "\tCtrl+9");
  action(ComfortCommand::NightSound)->setText(Text(ComfortText::NightSound, lang) + "\tCtrl+N");
  action(ComfortCommand::NightSound)->setChecked(s.NightSound);
  action(ComfortCommand::SaveFrame)->setText(Text(ComfortText::SaveFrame, lang) + "\tCtrl+P");
  action(ComfortCommand::SaveFrame)->setEnabled(s.ScreenshotMode);
}

}  // namespace tandomo
