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
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "support/qt/qt_test_app.h"

namespace tandomo {
namespace {

const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
// What the played services hand out.
constexpr uint32_t kCookie = 4242;
const QString kRequestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/t42");

struct Call {
  QString Path;
  QString Interface;
  QString Member;
  QVariantList Arguments;
};

// The desktop's services, answered on a bus connection and a thread of their
// own (the player's calls wait for their replies).
class PlayedDesktop : public QDBusVirtualObject {
 public:
  struct Offer {
    bool ScreenSaver = false;
    bool ScreenSaverRefuses = false;  // present, but its Inhibit fails
    bool Portal = false;
  };

  explicit PlayedDesktop(Offer offer)
      : offer_(offer),
        bus_(QDBusConnection::connectToBus(
            QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
            QStringLiteral("played-desktop"))) {
    if (bus_.isConnected()) {
      ok_ = bus_.registerVirtualObject(QStringLiteral("/org/freedesktop"), this,
                                       QDBusConnection::SubPath);
      if (offer_.ScreenSaver) ok_ = ok_ && bus_.registerService(kScreenSaver);
      if (offer_.Portal) ok_ = ok_ && bus_.registerService(kPortal);
    }
    moveToThread(&thread_);
    thread_.start();
  }

  ~PlayedDesktop() override {
    if (offer_.ScreenSaver) bus_.unregisterService(kScreenSaver);
    if (offer_.Portal) bus_.unregisterService(kPortal);
    bus_.unregisterObject(QStringLiteral("/org/freedesktop"), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(QStringLiteral("played-desktop"));
    thread_.quit();
    thread_.wait();
  }

  bool ok() const { return ok_; }

  std::vector<Call> Calls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  // The calls of that member, in their order.
  std::vector<Call> CallsOf(const QString& member) const {
    std::vector<Call> found;
    for (const Call& call : Calls())
      if (call.Member == member) found.push_back(call);
    return found;
  }

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      QMutexLocker lock(&mutex_);
      calls_.push_back(
          {message.path(), message.interface(), message.member(), message.arguments()});
    }
    QDBusMessage reply = message.createReply();
    if (message.interface() == kScreenSaver && message.member() == "Inhibit") {
      if (offer_.ScreenSaverRefuses) {
        reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                         QStringLiteral("not here"));
      } else {
        reply << kCookie;
      }
    } else if (message.interface() == "org.freedesktop.portal.Inhibit" &&
               message.member() == "Inhibit") {
      reply << QVariant::fromValue(QDBusObjectPath(kRequestPath));
    }
    connection.send(reply);
    return true;
  }

 private:
  Offer offer_;
  QThread thread_;
  QDBusConnection bus_;
  bool ok_ = false;
  mutable QMutex mutex_;
  std::vector<Call> calls_;
};

class ScreenSaverUnderWaylandTest : public ::testing::Test {
 protected:
  void Start(PlayedDesktop::Offer offer) {
    if (QGuiApplication::platformName() != "wayland") GTEST_SKIP() << "no weston of our own";
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus of our own";
    desktop_ = std::make_unique<PlayedDesktop>(offer);
    ASSERT_TRUE(desktop_->ok()) << "the played services did not get onto the bus";
  }
  std::unique_ptr<PlayedDesktop> desktop_;
};

TEST_F(ScreenSaverUnderWaylandTest, TheSessionServiceHoldsItAndGetsItsCookieBack) {
  Start({.ScreenSaver = true, .Portal = true});
  ScreenSaverInhibitor inhibitor;
  inhibitor.SetInhibited(true);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::SessionService);
  const std::vector<Call> asked = desktop_->CallsOf("Inhibit");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Path, "/org/freedesktop/ScreenSaver");
  EXPECT_EQ(asked[0].Interface, kScreenSaver);
  ASSERT_EQ(asked[0].Arguments.size(), 2);
  EXPECT_EQ(asked[0].Arguments[0].toString(), "Tandomo");
  EXPECT_FALSE(asked[0].Arguments[1].toString().isEmpty()) << "a reason for the user";

  inhibitor.SetInhibited(true);  // asked again while held: nothing new
  inhibitor.SetInhibited(false);
  EXPECT_EQ(inhibitor.CurrentMeans(), ScreenSaverInhibitor::Means::None);
  ASSERT_TRUE(test::WaitFor([&] { return !desktop_->CallsOf("UnInhibit").empty(); }, 10000));
  const std::vector<Call> released = desktop_->CallsOf("UnInhibit");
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
      std::vector<Call> asked;
      for (const Call& call : desktop_->CallsOf("Inhibit"))
        if (call.Interface == "org.freedesktop.portal.Inhibit") asked.push_back(call);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].Path, "/org/freedesktop/portal/desktop");
      ASSERT_EQ(asked[0].Arguments.size(), 3);
      EXPECT_EQ(asked[0].Arguments[1].toUInt(), 8u) << "the flag for the session going idle";
      // The player holds it as long as it lives: going away lets it go.
    }
    ASSERT_TRUE(test::WaitFor([&] { return !desktop_->CallsOf("Close").empty(); }, 10000));
    const std::vector<Call> closed = desktop_->CallsOf("Close");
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
