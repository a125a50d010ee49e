// Holding the screen saver off where no session service offers it: the X
// screen saver is reset instead, and letting go ends that.

#include "platform/screen_saver_inhibitor.h"
#include "support/cannot_run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace tandomo {
namespace {

TEST(ScreenSaverInhibitor, WithoutASessionServiceTheXScreenSaverIsReset) {
  // A bus address that fails at once: no session service to ask.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "gl_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  if (QGuiApplication::platformName() != QLatin1String("xcb")) TANDOMO_CANNOT_RUN("not on X11");
  ScreenSaverInhibitor inhibitor;
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::None);
  inhibitor.SetInhibited(true);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::X11Reset);
  inhibitor.SetInhibited(true);  // asking twice holds it once
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::X11Reset);
  inhibitor.SetInhibited(false);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::None);
}

}  // namespace
}  // namespace tandomo
