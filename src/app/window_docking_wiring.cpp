/*
 * Joins the main and playlist windows to docking and to the tray icon, and paints the icon they
 * share. The constructor builds the tray's command table: some entries act on the windows
 * directly, others pass on to the functions in WindowDockingCommands, any of which may be empty.
 * SetWindowPlacement belongs before Start, which docks by the stored setting and shows the tray.
 * Docking changes are written back to the same settings object, which has to outlive this one.
 */
#include "app/window_docking_wiring.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "core/settings/settings.h"
#include "core/ui_layout/window_placement.h"
#include "ui/main_window.h"
#include "ui/tray_icon.h"
#include "ui/window_docking.h"

namespace tandomo {

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn on its own, so that Qt need not scale one picture for the usual icon sizes.
  for (int size : {16, 22, 32, 48}) {
    QPixmap picture(size, size);
    picture.fill(QColor(0x06, 0x28, 0x37));  // the main window's background colour
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // A quarter of the size is left as margin: at 16, m is 4 and the triangle is (4, 4), (12, 8),
    // (4, 12).
    const int m = size / 4;
    painter.drawPolygon(QPolygon({QPoint(m, m), QPoint(size - m, size / 2), QPoint(m, size - m)}));
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

WindowDockingWiring::WindowDockingWiring(TForm1& main, TForm2& playlist, Settings& settings,
                                         WindowDockingCommands commands)
    : main_(main),
      playlist_(playlist),
      settings_(settings),
      commands_(std::move(commands)),
      windows_(std::make_unique<WindowDocking>(main, playlist)),
      tray_(std::make_unique<TrayIcon>(ProgramIcon())) {
  main_.setWindowIcon(ProgramIcon());
  playlist_.setWindowIcon(ProgramIcon());
  // The main window's title scrolls; the instance's caption stays readable
  // as the window's role.
  main_.setWindowRole(main_.windowTitle());
  windows_->SetDockingChanged([this](bool docked) { settings_.StickPlaylist = docked; });

  TrayCommands tray;
  tray.ActivateMainWindow = [this] {
    main_.raise();
    main_.activateWindow();
  };
  tray.MainWindowActive = [this] { return main_.isActiveWindow(); };
  // Refers to the local table, so it may be used only until the table is moved into the tray
  // below.
  auto set = [&tray](TrayItem item, std::function<void()> command) {
    tray.Items[static_cast<size_t>(item)] = std::move(command);
  };
  // The returned closure keeps its own copy of the command, and an empty one does nothing.
  auto run = [](const std::function<void()>& command) {
    return [command] {
      if (command) command();
    };
  };
  auto route = [this](PlaylistCommand command) {
    return [this, command] {
      if (commands_.Command) commands_.Command(command);
    };
  };
  set(TrayItem::ShowHidePlaylist, [this] { main_.ClickP(); });
  set(TrayItem::MinimizeRestore, [this] { MinimizeRestore(); });
  set(TrayItem::Play, run(commands_.Play));
  set(TrayItem::Pause, run(commands_.Pause));
  set(TrayItem::PreviousClip, run(commands_.Previous));
  set(TrayItem::NextClip, run(commands_.Next));
  set(TrayItem::DesktopMode, route(PlaylistCommand::DesktopMode));
  set(TrayItem::ScreenshotMode, route(PlaylistCommand::ScreenshotMode));
  set(TrayItem::DesktopChange, route(PlaylistCommand::DesktopChange));
  set(TrayItem::StickPlaylist, [this] { windows_->ToggleStickPlaylist(); });
  set(TrayItem::Exit, [this] { main_.close(); });
  tray_->SetCommands(std::move(tray));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
WindowDockingWiring::~WindowDockingWiring() = default;

void WindowDockingWiring::SetWindowPlacement(const WindowPlacement& placement) {
  windows_->SetPlacementAvailable(placement.Docking());
  if (QAction* stick = tray_->action(TrayItem::StickPlaylist))
    stick->setEnabled(placement.Docking());
  // Where the pointer's place on the screen is unknown, no menu of the
  // program's own can open at it: the tray's host shows the menu.
  tray_->SetMenuByHost(!placement.PointerOnScreenKnown());
}

void WindowDockingWiring::Start() {
  if (settings_.StickPlaylist) windows_->DockAtStart();
  tray_->Show();
}

void WindowDockingWiring::ApplyLanguage(int languageIndex) { tray_->ApplyLanguage(languageIndex); }

void WindowDockingWiring::TitleTick() {
  windows_->TitleTick(commands_.Paused && commands_.Paused(), settings_.TaskbarScroll);
}

void WindowDockingWiring::ResetTitle(const std::string& text) { windows_->ResetTitle(text); }

void WindowDockingWiring::RebuildTitle(const std::string& caption) {
  windows_->RebuildTitle(caption);
}

void WindowDockingWiring::MinimizeRestore() {
  // Qt counts a minimised window as visible, so both tests are needed. A hidden main window takes
  // the restore path.
  if (!main_.isMinimized() && main_.isVisible()) {
    main_.showMinimized();
    // A hidden playlist window is left alone.
    if (playlist_.isVisible()) playlist_.showMinimized();
    return;
  }
  main_.showNormal();
  if (playlist_.isMinimized()) playlist_.showNormal();
  main_.raise();
  main_.activateWindow();
}

}  // namespace tandomo
