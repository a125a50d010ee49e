/*
 * Holds the screen saver off through one of three means, tried in a fixed order. SetInhibited acts
 * only when the wish changes and notes in means_ which one worked; cookie_ or portalRequest_ keeps
 * what is needed to undo it. Release reads means_ and undoes just that one. The calls that inhibit
 * block their caller up to a timeout, while those that release do not wait for a reply.
 */
#include "platform/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QGuiApplication>
#include <QVariantMap>

#include "platform/x11_desktop.h"

namespace tandomo {

namespace {
const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
const char* const kPortalService = "org.freedesktop.portal.Desktop";
const char* const kPortalPath = "/org/freedesktop/portal/desktop";
const char* const kPortalInhibit = "org.freedesktop.portal.Inhibit";
const char* const kPortalRequest = "org.freedesktop.portal.Request";
// The portal's flag for the session going idle (the screen saver).
constexpr uint32_t kPortalIdle = 8;
constexpr int kResetPeriodMs = 30000;
constexpr int kCallTimeoutMs = 1000;
// The portal is usually started by the bus on its first call.
constexpr int kPortalTimeoutMs = 3000;

const QString kReason = QStringLiteral("Playing video full screen");

// Runs now, or can be started by the bus daemon on the first call.
bool ServiceAvailable(QDBusConnection& bus, const QString& name) {
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(name);
  if (registered.isValid() && registered.value()) return true;
  // Covers a service that is not running yet but that the bus can start.
  const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(name);
}
}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject* parent) : QObject(parent) {
  reset_.setInterval(kResetPeriodMs);
  // Only wired up here; the timer runs solely while means_ is X11Reset.
  connect(&reset_, &QTimer::timeout, this, [] { ResetX11ScreenSaver(); });
}

// Lets go of an inhibition still held; does nothing when none is wanted.
ScreenSaverInhibitor::~ScreenSaverInhibitor() { SetInhibited(false); }

bool ScreenSaverInhibitor::InhibitThroughSession() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  // Only a service already running counts here, unlike in ServiceAvailable, so a merely startable
  // one leads on to the portal.
  const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kService);
  if (!registered.isValid() || !registered.value()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Inhibit");
  call << QStringLiteral("Tandomo") << kReason;
  const QDBusReply<uint32_t> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid()) return false;
  // The service's number for this inhibition, which UnInhibit must hand back.
  cookie_ = reply.value();
  return true;
}

bool ScreenSaverInhibitor::InhibitThroughPortal() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!ServiceAvailable(bus, kPortalService)) return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit, "Inhibit");
  // No parent window: the portal needs one only to show a dialog, and this
  // call shows none.
  call << QString() << kPortalIdle << QVariantMap{{QStringLiteral("reason"), kReason}};
  const QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
  // An empty path counts as a failure, because Release would have no request object to close.
  if (!reply.isValid() || reply.value().path().isEmpty()) return false;
  portalRequest_ = reply.value().path();
  return true;
}

// cookie_ and portalRequest_ are cleared only after their message is built, and means_ last, since
// it selects the branch. With None no message is sent, and stopping an idle timer is harmless.
void ScreenSaverInhibitor::Release() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (means_ == Means::SessionService) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "UnInhibit");
    call << cookie_;
    bus.call(call, QDBus::NoBlock);
    cookie_ = 0;
  } else if (means_ == Means::Portal) {
    // Closing the request the portal handed out ends its inhibition.
    bus.call(
        QDBusMessage::createMethodCall(kPortalService, portalRequest_, kPortalRequest, "Close"),
        QDBus::NoBlock);
    portalRequest_.clear();
  }
  reset_.stop();
  means_ = Means::None;
}

void ScreenSaverInhibitor::SetInhibited(bool on) {
  // Compares the wish, not means_: when no means was found, wanted_ is true while Inhibited() is
  // false.
  if (on == wanted_) return;
  wanted_ = on;
  if (!on) {
    Release();
    return;
  }
  // The order matters, as the first success ends the search. The two Inhibit calls may take up to
  // 1000 and 3000 ms before the X11 fallback is reached.
  if (InhibitThroughSession()) {
    means_ = Means::SessionService;
  } else if (InhibitThroughPortal()) {
    means_ = Means::Portal;
  } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    means_ = Means::X11Reset;
    // Reset at once, because the timer first fires 30 seconds from now and the screen saver could
    // start before that.
    ResetX11ScreenSaver();
    reset_.start();
  }
}

}  // namespace tandomo
