// Holding the screen saver off in a Wayland session, against desktop
// services played on the tests' own session bus: the session's
// org.freedesktop.ScreenSaver first, the desktop portal's Inhibit where that
// is missing or refuses, nothing where neither exists (no X screen saver to
// reset under Wayland), and whatever was taken is given back.

#include "platform/screen_saver_inhibitor.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QStringList>

#include <memory>
#include <vector>

#include "support/cannot_run.h"
#include "support/qt/played_bus_service.h"
#include "support/qt/qt_test_app.h"

namespace tandomo {
namespace {

const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
// What the played services hand out.
constexpr uint32_t kCookie = 4242;
const QString kRequestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/t42");

struct Offer {
  bool ScreenSaver = false;
  bool ScreenSaverRefuses = false;  // present, but its Inhibit fails
  bool Portal = false;
};

// The desktop's services as the offer says.
std::unique_ptr<test::PlayedBusService> PlayedDesktop(Offer offer) {
  QStringList names;
  if (offer.ScreenSaver) names << kScreenSaver;
  if (offer.Portal) names << kPortal;
  return std::make_unique<test::PlayedBusService>(
      names, QStringLiteral("/org/freedesktop"), [offer](const QDBusMessage& call) {
        if (call.interface() == kScreenSaver && call.member() == "Inhibit") {
          if (offer.ScreenSaverRefuses)
            return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                         QStringLiteral("not here"));
          return call.createReply(QVariant::fromValue(kCookie));
        }
        if (call.interface() == "org.freedesktop.portal.Inhibit" && call.member() == "Inhibit")
          return call.createReply(QVariant::fromValue(QDBusObjectPath(kRequestPath)));
        return call.createReply();
      });
}

class ScreenSaverUnderWaylandTest : public ::testing::Test {
 protected:
  void Start(Offer offer) {
    if (QGuiApplication::platformName() != "wayland") TANDOMO_CANNOT_RUN("no weston of our own");
    if (!QDBusConnection::sessionBus().isConnected())
      TANDOMO_CANNOT_RUN("no session bus of our own");
    desktop_ = PlayedDesktop(offer);
    ASSERT_TRUE(desktop_->ok()) << "the played services did not get onto the bus";
  }
  std::unique_ptr<test::PlayedBusService> desktop_;
};

TEST_F(ScreenSaverUnderWaylandTest, TheSessionServiceHoldsItAndGetsItsCookieBack) {
  Start({.ScreenSaver = true, .Portal = true});
  ScreenSaverInhibitor inhibitor;
  inhibitor.SetInhibited(true);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::SessionService);
  const std::vector<test::BusCall> asked = desktop_->CallsOf("Inhibit");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Path, "/org/freedesktop/ScreenSaver");
  EXPECT_EQ(asked[0].Interface, kScreenSaver);
  ASSERT_EQ(asked[0].Arguments.size(), 2);
  EXPECT_EQ(asked[0].Arguments[0].toString(), "Tandomo");
  EXPECT_FALSE(asked[0].Arguments[1].toString().isEmpty()) << "a reason for the user";

  inhibitor.SetInhibited(true);  // asked again while held: nothing new
  inhibitor.SetInhibited(false);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::None);
  ASSERT_TRUE(test::WaitFor([&] { return !desktop_->CallsOf("UnInhibit").empty(); }));
  const std::vector<test::BusCall> released = desktop_->CallsOf("UnInhibit");
  ASSERT_EQ(released[0].Arguments.size(), 1);
  EXPECT_EQ(released[0].Arguments[0].toUInt(), kCookie);
  EXPECT_EQ(desktop_->CallsOf("Inhibit").size(), 1u);
}

TEST_F(ScreenSaverUnderWaylandTest, WithoutTheSessionServiceThePortalHoldsItUntilItsRequestCloses) {
  for (const bool screenSaverRefuses : {false, true}) {
    SCOPED_TRACE(screenSaverRefuses ? "the session service refuses" : "no session service");
    Start({.ScreenSaver = screenSaverRefuses,
           .ScreenSaverRefuses = screenSaverRefuses,
           .Portal = true});
    {
      ScreenSaverInhibitor inhibitor;
      inhibitor.SetInhibited(true);
      EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::Portal);
      std::vector<test::BusCall> asked;
      for (const test::BusCall& call : desktop_->CallsOf("Inhibit"))
        if (call.Interface == "org.freedesktop.portal.Inhibit") asked.push_back(call);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].Path, "/org/freedesktop/portal/desktop");
      ASSERT_EQ(asked[0].Arguments.size(), 3);
      EXPECT_EQ(asked[0].Arguments[1].toUInt(), 8u) << "the flag for the session going idle";
      // The player holds it as long as it lives: going away lets it go.
    }
    ASSERT_TRUE(test::WaitFor([&] { return !desktop_->CallsOf("Close").empty(); }));
    const std::vector<test::BusCall> closed = desktop_->CallsOf("Close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].Path, kRequestPath);
    EXPECT_EQ(closed[0].Interface, "org.freedesktop.portal.Request");
    EXPECT_TRUE(desktop_->CallsOf("UnInhibit").empty());
    desktop_.reset();
  }
}

TEST_F(ScreenSaverUnderWaylandTest, WithNeitherNothingIsHeldAndARefusalIsNotAskedAgain) {
  Start({.ScreenSaver = true, .ScreenSaverRefuses = true});
  ScreenSaverInhibitor inhibitor;
  inhibitor.SetInhibited(true);
  // No X screen saver to reset under Wayland.
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::None);
  // The player asks each second while it plays full screen.
  inhibitor.SetInhibited(true);
  inhibitor.SetInhibited(true);
  EXPECT_EQ(desktop_->CallsOf("Inhibit").size(), 1u);
  // Let go and wanted again, the session is asked once more.
  inhibitor.SetInhibited(false);
  EXPECT_TRUE(desktop_->CallsOf("UnInhibit").empty());
  inhibitor.SetInhibited(true);
  EXPECT_EQ(desktop_->CallsOf("Inhibit").size(), 2u);
}

}  // namespace
}  // namespace tandomo
