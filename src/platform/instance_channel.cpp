#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "core/common/app_paths.h"

namespace tandomo {

std::string PlayerSocketPath() { return ProgramRuntimeFolder() + "/player.sock"; }

namespace {

constexpr char kAck = '\x06';
constexpr uint32_t kMaxMessageBytes = 64 * 1024;
constexpr qsizetype kLengthBytes = 4;

QByteArray EncodeLength(uint32_t length) {
  QByteArray bytes(kLengthBytes, '\0');
  for (int i = 0; i < kLengthBytes; ++i)
    bytes[i] = static_cast<char>((length >> (8 * (kLengthBytes - 1 - i))) & 0xff);
  return bytes;
}

uint32_t DecodeLength(const QByteArray& bytes) {
  uint32_t length = 0;
  for (int i = 0; i < kLengthBytes; ++i) length = (length << 8) | static_cast<uint8_t>(bytes[i]);
  return length;
}

// Only processes of the same user may hand texts over, and a second start
// hands its text only to a player of its own user.
bool PeerIsSameUser(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  const int fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
  return credentials.uid == ::getuid();
}

// True when nothing stands at path, or a socket of this user that may be
// taken over; anything else there is left alone.
bool MayTakePath(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

InstanceServer::InstanceServer(std::function<void(const std::string&)> onText, QObject* parent)
    : QObject(parent), onText_(std::move(onText)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
}

InstanceServer::~InstanceServer() {
  // The sockets are the server's children and go with it; they must not
  // call back into a half-destroyed object.
  for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) socket->disconnect(this);
}

void InstanceServer::Forget(QLocalSocket* socket) {
  const auto it = std::find(open_.begin(), open_.end(), socket);
  if (it != open_.end()) open_.erase(it);
}

bool InstanceServer::Listen(const std::string& path) {
  const QString name = QString::fromStdString(path);
  if (!MayTakePath(path)) return false;
  if (server_.listen(name)) return true;
  // Connect first: only a socket nobody answers on may be taken over.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(200)) return false;
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void InstanceServer::OnNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (!PeerIsSameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (static_cast<int>(open_.size()) >= kMaxOpenConnections) {
      QLocalSocket* oldest = open_.front();
      open_.pop_front();
      oldest->abort();
      oldest->deleteLater();
    }
    open_.push_back(socket);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, socket] { Forget(socket); });
    // A client that stops sending is dropped; each piece it sends gives it
    // the time again.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(kIdleConnectionMs);
    connect(idle, &QTimer::timeout, socket, [this, socket] {
      Forget(socket);
      socket->abort();
      socket->deleteLater();
    });
    idle->start();
    // The message is read whole: the length, then as many bytes.
    QPointer<QLocalSocket> guard(socket);
    auto* pending = new QByteArray;
    connect(socket, &QObject::destroyed, [pending] { delete pending; });
    connect(socket, &QLocalSocket::readyRead, this, [this, guard, pending, idle] {
      if (!guard) return;
      idle->start();
      pending->append(guard->readAll());
      if (pending->size() < kLengthBytes) return;
      const uint32_t length = DecodeLength(*pending);
      if (length > kMaxMessageBytes) {
        guard->abort();
        return;
      }
      if (pending->size() < kLengthBytes + static_cast<qsizetype>(length)) return;
      const std::string text = pending->sliced(kLengthBytes, length).toStdString();
      pending->clear();
      // Answered: the connection no longer counts among the waiting ones.
      Forget(guard);
      idle->stop();
      if (onText_) onText_(text);
      if (guard) {
        guard->write(&kAck, 1);
        guard->flush();
        guard->disconnectFromServer();
      }
    });
  }
}

HandOffResult SendToRunningPlayer(const std::string& text, const std::string& path, int connectMs,
                                  int answerMs) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(connectMs)) return HandOffResult::NoPlayer;
  // A socket of another user's process is nobody to hand a text to.
  if (!PeerIsSameUser(socket)) return HandOffResult::NoPlayer;
  // From here on a player has the connection: whatever happens, the text is
  // not sent a second time.
  QByteArray message = EncodeLength(static_cast<uint32_t>(text.size()));
  message.append(text.data(), static_cast<qsizetype>(text.size()));
  socket.write(message);
  QElapsedTimer waited;
  waited.start();
  const auto left = [&] { return std::max<int>(1, answerMs - static_cast<int>(waited.elapsed())); };
  while (socket.bytesToWrite() > 0 && waited.elapsed() < answerMs) {
    if (!socket.waitForBytesWritten(left())) break;
  }
  // The player answers once it has taken the text.
  while (socket.bytesAvailable() == 0 && waited.elapsed() < answerMs) {
    if (!socket.waitForReadyRead(left())) break;
  }
  return socket.read(1) == QByteArray(&kAck, 1) ? HandOffResult::Delivered
                                                : HandOffResult::Unanswered;
}

}  // namespace tandomo
