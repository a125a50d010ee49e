#pragma once
// The icon in the desktop's tray (StatusNotifierItem where a host runs on
// the session bus, else the X11 tray) with the main window's picture, no
// tip, and its menu of common commands. A right click activates the main
// window and opens the menu at the pointer; a left click does nothing. Where
// the desktop has no tray the icon is simply not seen.

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace tandomo {

// The menu's items in their order.
enum class TrayItem {
  ShowHidePlaylist,
  MinimizeRestore,
  Play,
  Pause,
  PreviousClip,
  NextClip,
  DesktopMode,
  ScreenshotMode,
  DesktopChange,
  StickPlaylist,
  Exit,
};
inline constexpr int kTrayItemCount = 11;

struct TrayCommands {
  // Run on a right click before the menu opens.
  std::function<void()> ActivateMainWindow;
  // The menu opens once this answers true (the window manager activates the
  // window a moment later, and an activation after the menu opened would
  // close it), or after half a second; empty: at once.
  std::function<bool()> MainWindowActive;
  // One per item; an empty one leaves its item without an action.
  std::array<std::function<void()>, kTrayItemCount> Items;
};

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  explicit TrayIcon(const QIcon& icon, QObject* parent = nullptr);
  ~TrayIcon() override;

  void SetCommands(TrayCommands commands) { commands_ = std::move(commands); }
  void ApplyLanguage(int languageIndex);
  void Show();
  // Registers the icon again (after the main window's native window was
  // renewed).
  void Renew();

  // Where the program does not know the pointer's place on the screen
  // (Wayland), the desktop's tray host shows the menu itself (through the
  // StatusNotifierItem's exported menu) and a right click opens nothing of
  // the program's own.
  void SetMenuByHost(bool byHost);
  bool MenuByHost() const { return menuByHost_; }

  // What a right click does, at the pointer position given.
  void ContextClick(QPoint globalPos);
  // The menu opens at the pointer once the main window is active.
  void OpenMenuWhenActive(QPoint globalPos, int triesLeft);

  QMenu* menu() const { return menu_.get(); }
  QAction* action(TrayItem item) const { return actions_[static_cast<size_t>(item)]; }
  QSystemTrayIcon* icon() const { return icon_; }

 private:
  TrayCommands commands_;
  std::unique_ptr<QMenu> menu_;
  std::array<QAction*, kTrayItemCount> actions_{};
  QSystemTrayIcon* icon_;
  bool menuByHost_ = false;
};

}  // namespace tandomo
