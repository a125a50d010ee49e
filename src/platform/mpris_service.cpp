/*
 * Links the bus to the player in both directions. Calls from the bus reach the two adaptors, which
 * pass them to the hooks of the service. The other way, a timer makes Refresh compare a new
 * snapshot with last_ and send the differences. sinceLast_ measures the time between the two
 * snapshots, so last_ and sinceLast_ must be renewed together. Nothing is sent before Register has
 * succeeded.
 */
#include "platform/mpris_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaObject>
#include <QMetaProperty>

#include <utility>

namespace tandomo {

namespace {

constexpr int kPollMs = 200;
const char* const kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Calling an empty std::function would throw, so a hook that is not set is skipped.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

MprisService::MprisService(MprisHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {
  // The adaptors are children of the service: Qt deletes them with it, and findChild finds them
  // later.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &MprisService::Refresh);
}

MprisService::~MprisService() {
  if (!registered_) return;
  // The name goes first, so that no client finds it with no object behind it.
  connection_.unregisterService(QString::fromLatin1(kMprisServiceName));
  connection_.unregisterObject(QString::fromLatin1(kMprisObjectPath));
}

// A second call also returns false and leaves the first registration standing.
bool MprisService::Register(QDBusConnection connection) {
  if (registered_ || !connection.isConnected()) return false;
  // The object comes before the name, so that a client that sees the name appear can use it at
  // once.
  if (!connection.registerObject(QString::fromLatin1(kMprisObjectPath), this,
                                 QDBusConnection::ExportAdaptors))
    return false;
  if (!connection.registerService(QString::fromLatin1(kMprisServiceName))) {
    connection.unregisterObject(QString::fromLatin1(kMprisObjectPath));
    return false;
  }
  connection_ = connection;
  registered_ = true;
  // Starting from the present state, the first poll reports only what changed since the
  // registration.
  last_ = Current();
  sinceLast_.start();
  poll_.start();
  return true;
}

MediaKeysSnapshot MprisService::Current() const {
  return hooks_.Snapshot ? hooks_.Snapshot() : MediaKeysSnapshot{};
}

void MprisService::Refresh() {
  if (!registered_) return;
  const MediaKeysSnapshot now = Current();
  const std::vector<std::string> changed = ChangedPlayerProperties(last_, now);
  // Nanoseconds become microseconds, the unit of the positions: a 200 ms poll gives 200,000. It
  // must be read before the restart below.
  const bool jumped = IsPositionJump(last_, now, sinceLast_.nsecsElapsed() / 1000);
  last_ = now;
  sinceLast_.restart();
  if (!changed.empty()) {
    MprisPlayerAdaptor* adaptor = findChild<MprisPlayerAdaptor*>();
    QVariantMap values;
    for (const std::string& name : changed) {
      if (name == "Metadata") {
        values.insert(QStringLiteral("Metadata"), MprisPlayerAdaptor::MetadataOf(now));
      } else {
        values.insert(QString::fromStdString(name), adaptor->property(name.c_str()));
      }
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kMprisObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without their value being sent; it is empty
    // because the values are all included.
    signal << QString::fromLatin1(kPlayerInterface) << values << QStringList();
    connection_.send(signal);
  }
  if (jumped) {
    if (MprisPlayerAdaptor* adaptor = findChild<MprisPlayerAdaptor*>())
      emit adaptor->Seeked(now.PositionUs);
  }
}

void MprisService::AnnounceSeek() {
  if (!registered_) return;
  // The new position becomes the one to compare with, so the next poll does not report the same
  // jump again.
  last_ = Current();
  sinceLast_.restart();
  if (MprisPlayerAdaptor* adaptor = findChild<MprisPlayerAdaptor*>())
    emit adaptor->Seeked(last_.PositionUs);
}

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
  return {QStringLiteral("video/x-msvideo"), QStringLiteral("video/mpeg"),
          QStringLiteral("video/quicktime"), QStringLiteral("application/vnd.rn-realmedia"),
          QStringLiteral("video/x-ms-asf"),  QStringLiteral("video/x-ms-wmv"),
          QStringLiteral("video/mp4"),       QStringLiteral("video/vnd.mpegurl")};
}

void MprisRootAdaptor::Raise() { Call(service_->hooks().Raise); }

void MprisRootAdaptor::Quit() {
  // After the reply has gone: quitting ends the bus connection.
  QMetaObject::invokeMethod(
      service_, [service = service_] { Call(service->hooks().Quit); }, Qt::QueuedConnection);
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

QString MprisPlayerAdaptor::PlaybackStatus() const {
  return QString::fromLatin1(MediaKeysStatusName(service_->Current().Status));
}

QVariantMap MprisPlayerAdaptor::MetadataOf(const MediaKeysSnapshot& snapshot) {
  QVariantMap map;
  // Wrapped so that it travels as a D-Bus object path and not as a plain string.
  map.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QString::fromStdString(snapshot.TrackId))));
  // Without an address there is no file to describe, and the track id stands alone.
  if (snapshot.Url.empty()) return map;
  map.insert(QStringLiteral("xesam:url"), QString::fromStdString(snapshot.Url));
  map.insert(QStringLiteral("xesam:title"), QString::fromStdString(snapshot.Title));
  if (snapshot.LengthUs > 0)
    map.insert(QStringLiteral("mpris:length"), static_cast<qlonglong>(snapshot.LengthUs));
  return map;
}

QVariantMap MprisPlayerAdaptor::Metadata() const { return MetadataOf(service_->Current()); }

void MprisPlayerAdaptor::SetVolume(double volume) {
  if (service_->hooks().SetVolume) service_->hooks().SetVolume(volume);
  // Announces the new volume at once instead of at the next poll.
  service_->Refresh();
}

void MprisPlayerAdaptor::Next() { Call(service_->hooks().Next); }
void MprisPlayerAdaptor::Previous() { Call(service_->hooks().Previous); }
void MprisPlayerAdaptor::Pause() { Call(service_->hooks().Pause); }
void MprisPlayerAdaptor::PlayPause() { Call(service_->hooks().PlayPause); }
void MprisPlayerAdaptor::Stop() { Call(service_->hooks().Stop); }
void MprisPlayerAdaptor::Play() { Call(service_->hooks().Play); }

// The offset is in microseconds and may be negative: -5,000,000 goes back five seconds.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
  if (!service_->Current().CanSeek || !service_->hooks().Seek) return;
  service_->hooks().Seek(offset);
  service_->AnnounceSeek();
}

// Both ends count as inside: with a length of 60,000,000, that position is accepted and 60,000,001
// is not. With a length of 0 there is no upper limit.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
  const MediaKeysSnapshot now = service_->Current();
  // A stale track id or a position outside the file is ignored.
  if (!now.CanSeek || trackId.path().toStdString() != now.TrackId || position < 0 ||
      (now.LengthUs > 0 && position > now.LengthUs) || !service_->hooks().SetPosition)
    return;
  service_->hooks().SetPosition(position);
  service_->AnnounceSeek();
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
  const std::string path = LocalPathOfUrl(uri.toStdString());
  // An address that yields no local path is dropped without an error to the caller.
  if (path.empty() || !service_->hooks().OpenFile) return;
  service_->hooks().OpenFile(path);
}

}  // namespace tandomo
