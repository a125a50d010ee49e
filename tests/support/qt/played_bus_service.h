#pragma once
// A desktop service played on the session bus for a test: it owns the bus
// names given, answers every call on the objects at and below a path with
// the reply its answer function builds, and keeps the calls it got. It
// answers on a bus connection and a thread of its own, so that a call the
// code under test makes and waits for (QDBus::Block) is answered meanwhile.
// Its names are given up when it goes.

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace tandomo::test {

struct BusCall {
  QString Sender;
  QString Path;
  QString Interface;
  QString Member;
  QVariantList Arguments;
};

class PlayedBusService {
 public:
  // The reply (or error reply) to a call; built from call.createReply().
  using Answer = std::function<QDBusMessage(const QDBusMessage& call)>;

  PlayedBusService(QStringList names, QString path, Answer answer);
  ~PlayedBusService();
  PlayedBusService(const PlayedBusService&) = delete;
  PlayedBusService& operator=(const PlayedBusService&) = delete;

  // False when it could not get onto the session bus or own its names.
  bool ok() const { return ok_; }

  std::vector<BusCall> Calls() const;
  // The calls of that member, in their order.
  std::vector<BusCall> CallsOf(const QString& member) const;

 private:
  class Object;
  QStringList names_;
  QString path_;
  QString connectionName_;
  std::unique_ptr<Object> object_;
  bool ok_ = false;
};

}  // namespace tandomo::test
