#pragma once
// Connects the player's two windows to the desktop: docking, snapping, the
// layout cycle and the scrolling title (WindowDocking), the tray icon and
// its menu, and the main window's identity.

#include <functional>
#include <memory>
#include <string>

#include "ui/playlist_window.h"

class QIcon;

namespace tandomo {

class WindowDocking;
class TForm1;
class TrayIcon;
struct Settings;
struct WindowPlacement;

struct WindowDockingCommands {
  std::function<void()> Play;
  std::function<void()> Pause;
  std::function<void()> Previous;
  std::function<void()> Next;
  // "BS (Desktop Mode)", "ScreenShot Mode" and "Desktop Change" go where the
  // playlist window's items of those names go.
  std::function<void(PlaylistCommand)> Command;
  std::function<bool()> Paused;
};

class WindowDockingWiring {
 public:
  // settings: the store's settings (StickPlaylist and TaskbarScroll).
  WindowDockingWiring(TForm1& main, TForm2& playlist, Settings& settings,
                      WindowDockingCommands commands);
  ~WindowDockingWiring();

  // Before Start(): where the program cannot place its windows, docking,
  // snapping and the layout cycle stand aside, the tray's "Stick
  // Playlist" is greyed, and where the pointer's place is unknown the tray's
  // host shows its menu.
  void SetWindowPlacement(const WindowPlacement& placement);
  // After the settings were applied: dock as line 16 says, show the tray.
  void Start();
  void ApplyLanguage(int languageIndex);
  // The 400 ms step of the title.
  void TitleTick();
  void ResetTitle(const std::string& text);
  void RebuildTitle(const std::string& caption);
  // Both windows to the taskbar, or back from it.
  void MinimizeRestore();

  WindowDocking& windows() { return *windows_; }
  TrayIcon& tray() { return *tray_; }

 private:
  TForm1& main_;
  TForm2& playlist_;
  Settings& settings_;
  WindowDockingCommands commands_;
  std::unique_ptr<WindowDocking> windows_;
  std::unique_ptr<TrayIcon> tray_;
};

// The program's picture: the main window's icon and the tray's.
QIcon ProgramIcon();

}  // namespace tandomo
