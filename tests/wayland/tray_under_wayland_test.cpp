// The tray under Wayland, where no X11 tray exists: without a
// StatusNotifierItem host on the session bus (the program's private bus has
// none) there is no tray, and the player goes on without an icon; where the
// pointer's place is unknown the host is to show the menu.

#include "ui/tray_icon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "support/cannot_run.h"

namespace tandomo {
namespace {

QIcon SomeIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  return QIcon(picture);
}

TEST(TrayUnderWaylandTest, WithoutAHostThereIsNoTrayAndTheMenuStillWorks) {
  if (QGuiApplication::platformName() != "wayland") TANDOMO_CANNOT_RUN("no weston of our own");
  EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  TrayIcon tray(SomeIcon());
  bool ran = false;
  TrayCommands commands;
  commands.Items[static_cast<size_t>(TrayItem::Play)] = [&] { ran = true; };
  tray.SetCommands(std::move(commands));
  tray.SetMenuByHost(true);
  tray.Show();
  tray.Renew();
  // The host would show the program's own menu, whose items run their
  // commands.
  EXPECT_EQ(tray.icon()->contextMenu(), tray.menu());
  tray.action(TrayItem::Play)->trigger();
  EXPECT_TRUE(ran);
  // A right click reported by a host opens nothing of the program's own.
  emit tray.icon()->activated(QSystemTrayIcon::Context);
  EXPECT_FALSE(tray.menu()->isVisible());
}

}  // namespace
}  // namespace tandomo
