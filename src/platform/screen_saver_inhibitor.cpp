/*
 * Switches between two ways of holding the screen saver off, with means_ recording the one in use
 * so that switching off undoes the right one. The session service is tried first and gives a
 * cookie that must be handed back; the X11 way needs only the timer.
 */
#include "platform/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>

#include "platform/x11_desktop.h"

namespace tandomo {

namespace {
const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
constexpr int kResetPeriodMs = 30000;
constexpr int kCallTimeoutMs = 1000;
}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent) : QObject(parent) {
  reset_.setInterval(kResetPeriodMs);
  connect(&reset_, &QTimer::timeout, this, [] { ResetX11ScreenSaver(); });
}

// Gives the cookie back if one is still held.
ScreenSaverInhibitor::~ScreenSaverInhibitor() { SetInhibited(false); }

bool ScreenSaverInhibitor::InhibitThroughSession() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kService);
  if (!registered.isValid() || !registered.value()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Inhibit");
  call << QStringLiteral("Tandomo") << QStringLiteral("Playing video full screen");
  // Blocks the caller for up to 1000 ms, because the cookie in the reply is needed for UnInhibit
  // later.
  const QDBusReply<uint32_t> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid()) return false;
  cookie_ = reply.value();
  return true;
}

void ScreenSaverInhibitor::ReleaseSession() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "UnInhibit");
  call << cookie_;
  QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
  cookie_ = 0;
}

void ScreenSaverInhibitor::SetInhibited(bool on) {
  // Repeated requests stop here, so a second cookie never replaces one still held. If neither way
  // worked, means_ stayed None and the next true tries again.
  if (on == Inhibited()) return;
  if (!on) {
    if (means_ == Means::SessionService) ReleaseSession();
    reset_.stop();
    means_ = Means::None;
    return;
  }
  if (InhibitThroughSession()) {
    means_ = Means::SessionService;
  } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    means_ = Means::X11Reset;
    // The timer first fires after 30 seconds, so the first reset is made here.
    ResetX11ScreenSaver();
    reset_.start();
  }
}

}  // namespace tandomo
