#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QLocalSocket>
#include <QPointer>

#include "core/common/app_paths.h"

namespace tandomo {

std::string PlayerSocketPath() { return ProgramRuntimeFolder() + "/player.sock"; }

namespace {

constexpr char kAck = '\x06';
constexpr int kMaxMessageBytes = 64 * 1024;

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
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The message is the text followed by a newline, or a text that holds
    // a newline between two zero bytes; it is read whole.
    QPointer<QLocalSocket> guard(socket);
    auto* pending = new QByteArray;
    connect(socket, &QObject::destroyed, [pending] { delete pending; });
    connect(socket, &QLocalSocket::readyRead, this, [this, guard, pending] {
      if (!guard) return;
      pending->append(guard->readAll());
      if (pending->size() > kMaxMessageBytes) {
        guard->abort();
        return;
      }
      const bool framed = pending->startsWith('\0');
      const qsizetype end = framed ? pending->indexOf('\0', 1) : pending->indexOf('\n');
      if (end < 0) return;
      const qsizetype from = framed ? 1 : 0;
      const std::string text(pending->constData() + from, static_cast<size_t>(end - from));
      if (onText_) onText_(text);
      if (guard) {
        guard->write(&kAck, 1);
        guard->flush();
        guard->disconnectFromServer();
      }
    });
  }
}

bool SendToRunningPlayer(const std::string& text, const std::string& path, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(timeoutMs)) return false;
  if (!PeerIsSameUser(socket)) return false;
  // A text with a newline (a file name may hold one) goes between zero
  // bytes, which no argument can hold; any other text as it always went.
  QByteArray message(text.data(), static_cast<qsizetype>(text.size()));
  if (message.contains('\n')) {
    message.prepend('\0');
    message.append('\0');
  } else {
    message.append('\n');
  }
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The player answers once it has taken the text.
  while (socket.bytesAvailable() == 0) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.read(1) == QByteArray(&kAck, 1);
}

}  // namespace tandomo
