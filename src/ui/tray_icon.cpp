/*
 * Builds the tray icon and its menu from one table and passes each chosen item on to the callback
 * stored for it in commands_. A right click goes through ContextClick, which activates the main
 * window, and OpenMenuWhenActive, which polls until that has happened and then pops the menu up.
 * With SetMenuByHost(true) the menu is attached to the icon instead and this path is not taken.
 */
#include "ui/tray_icon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "core/text/window_texts.h"

namespace tandomo {

namespace {

struct ItemText {
  TrayItem Item;
  const char* Design;
  WindowText Source;  // the text of the language comes from it
  bool SeparatorAfter;
};

// The rows' order is the menu's order, while actions and commands are found by the enum value.
// Each item needs one row, or its action pointer stays null.
const ItemText kItems[kTrayItemCount] = {
    {TrayItem::ShowHidePlaylist, "Show/Hide Playlist", WindowText::ShowPL1, false},
    {TrayItem::MinimizeRestore, "Minimize/Restore", WindowText::MinimizeRestore1, true},
    {TrayItem::Play, "Play", WindowText::MainPlayHint, false},
    {TrayItem::Pause, "Pause", WindowText::MainPauseHint, false},
    {TrayItem::PreviousClip, "Previous Clip", WindowText::MainPreviousHint, false},
    {TrayItem::NextClip, "Next Clip", WindowText::MainNextHint, true},
    {TrayItem::DesktopMode, "BS (Desktop Mode)", WindowText::BS1, false},
    {TrayItem::ScreenshotMode, "ScreenShot Mode", WindowText::Screenshotmode1, false},
    {TrayItem::DesktopChange, "Desktop Change", WindowText::Desktopchange1, false},
    {TrayItem::StickPlaylist, "Stick Playlist", WindowText::StickPlaylist1, true},
    {TrayItem::Exit, "Exit", WindowText::Exit1, false},
};

}  // namespace

TrayIcon::TrayIcon(const QIcon& icon, QObject* parent)
    : QObject(parent), menu_(std::make_unique<QMenu>()), icon_(new QSystemTrayIcon(icon, this)) {
  menu_->setObjectName("TrayMenu");
  for (const ItemText& item : kItems) {
    const auto index = static_cast<size_t>(item.Item);
    QAction* action = menu_->addAction(QString::fromUtf8(item.Design));
    // The command is looked up at the click, so SetCommands may be called after construction or
    // again later.
    connect(action, &QAction::triggered, this, [this, index] {
      if (commands_.Items[index]) commands_.Items[index]();
    });
    actions_[index] = action;
    if (item.SeparatorAfter) menu_->addSeparator();
  }
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::Context && !menuByHost_) ContextClick(QCursor::pos());
  });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::ApplyLanguage(int languageIndex) {
  for (const ItemText& item : kItems) {
    // An item without a text in this language keeps the one it has.
    if (std::optional<std::string> text = LanguageText(item.Source, languageIndex))
      action(item.Item)->setText(QString::fromStdString(*text));
  }
}

void TrayIcon::SetMenuByHost(bool byHost) {
  menuByHost_ = byHost;
  icon_->setContextMenu(byHost ? menu_.get() : nullptr);
}

void TrayIcon::Show() { icon_->show(); }

void TrayIcon::Renew() {
  // An icon that is not shown stays hidden.
  if (!icon_->isVisible()) return;
  icon_->hide();
  icon_->show();
}

void TrayIcon::ContextClick(QPoint globalPos) {
  if (commands_.ActivateMainWindow) commands_.ActivateMainWindow();
  OpenMenuWhenActive(globalPos, 25);
}

// Tests at once and then every 20 ms; 25 tries make 500 ms, after which the menu opens even if the
// window is not active.
void TrayIcon::OpenMenuWhenActive(QPoint globalPos, int triesLeft) {
  if (!commands_.MainWindowActive || commands_.MainWindowActive() || triesLeft <= 0) {
    menu_->popup(globalPos);
    return;
  }
  QTimer::singleShot(
      20, this, [this, globalPos, triesLeft] { OpenMenuWhenActive(globalPos, triesLeft - 1); });
}

}  // namespace tandomo
