/*
 * Plays a service on the session bus for tests: it owns the given names, records each call to its
 * path and replies through the given Answer or with an empty reply. The constructor registers an
 * Object on a connection of its own and starts that object's thread, where calls are handled, so a
 * test may block in its own thread while it waits for a reply.
 */
#include "support/qt/played_bus_service.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace tandomo::test {

class PlayedBusService::Object : public QDBusVirtualObject {
 public:
  explicit Object(Answer answer) : answer_(std::move(answer)) {}
  // The thread must have stopped before thread_ is destroyed, as Qt aborts on destroying a running
  // QThread.
  ~Object() override {
    thread_.quit();
    thread_.wait();
  }

  void Start() {
    moveToThread(&thread_);
    thread_.start();
  }

  // Returns a copy, since the service's thread may add calls at any moment.
  std::vector<BusCall> Calls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
  }

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      // Recorded before the reply goes out, so a caller that has its reply finds the call in
      // Calls(). The lock ends before answer_ runs, which may therefore call Calls() itself.
      QMutexLocker lock(&mutex_);
      calls_.push_back({message.service(), message.path(), message.interface(), message.member(),
                        message.arguments()});
    }
    connection.send(answer_ ? answer_(message) : message.createReply());
    // True tells Qt the call is handled; otherwise it would send an error reply of its own.
    return true;
  }

 private:
  Answer answer_;
  QThread thread_;
  mutable QMutex mutex_;
  std::vector<BusCall> calls_;
};

PlayedBusService::PlayedBusService(QStringList names, QString path, Answer answer)
    : names_(std::move(names)), path_(std::move(path)) {
  // Qt returns the existing connection for a name already in use, so each service needs a fresh
  // one: played-bus-service-1, then -2.
  static std::atomic<int> made{0};
  connectionName_ = QStringLiteral("played-bus-service-%1").arg(++made);
  object_ = std::make_unique<Object>(std::move(answer));
  QDBusConnection bus = QDBusConnection::connectToBus(
      QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), connectionName_);
  if (bus.isConnected()) {
    // The object comes before the names, so whoever sees a name appear finds the path served.
    // After one failure no further name is requested.
    ok_ = bus.registerVirtualObject(path_, object_.get(), QDBusConnection::SubPath);
    for (const QString& name : names_) ok_ = ok_ && bus.registerService(name);
  }
  object_->Start();
}

PlayedBusService::~PlayedBusService() {
  QDBusConnection bus(connectionName_);
  // Given up before the connection closes, so that whoever asks next finds
  // them gone.
  for (const QString& name : names_) bus.unregisterService(name);
  bus.unregisterObject(path_, QDBusConnection::UnregisterTree);
  QDBusConnection::disconnectFromBus(connectionName_);
}

std::vector<BusCall> PlayedBusService::Calls() const { return object_->Calls(); }

std::vector<BusCall> PlayedBusService::CallsOf(const QString& member) const {
  std::vector<BusCall> found;
  for (const BusCall& call : Calls())
    if (call.Member == member) found.push_back(call);
  return found;
}

}  // namespace tandomo::test
