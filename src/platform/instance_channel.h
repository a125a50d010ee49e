#pragma once
// The channel between a second start and the running player: a local socket
// in the user's private runtime folder. The running player listens; a second
// start connects, sends its text and waits until the player has taken it.
// A message is the text's length (4 bytes, most significant first) followed
// by the text's bytes as they stand, so any byte (a new line in a file name)
// arrives unchanged.

#include <QLocalServer>
#include <QObject>

#include <deque>
#include <functional>
#include <string>

class QLocalSocket;

namespace tandomo {

// Path of the player's socket: <runtime folder>/player.sock.
std::string PlayerSocketPath();

// How many connections the player keeps open at once: a new one beyond it
// drops the oldest, whose client has had its chance. A connection that sends
// nothing for kIdleConnectionMs is dropped too. A second start sends its
// message at once, so neither touches it; idle clients cannot use up the
// player's file descriptors.
inline constexpr int kMaxOpenConnections = 16;
inline constexpr int kIdleConnectionMs = 3000;

class InstanceServer : public QObject {
  Q_OBJECT

 public:
  // onText runs on the GUI thread for every text received; the sender waits
  // until it has returned.
  explicit InstanceServer(std::function<void(const std::string&)> onText,
                          QObject* parent = nullptr);
  ~InstanceServer() override;
  // Starts listening. A socket left by a player that ended abnormally is
  // replaced, but only when it is this user's and nobody answers on it;
  // anything else at the path is left alone and nothing listens.
  bool Listen(const std::string& path = PlayerSocketPath());

 private:
  void OnNewConnection();
  void Forget(QLocalSocket* socket);

  std::function<void(const std::string&)> onText_;
  std::deque<QLocalSocket*> open_;  // oldest first; none has been answered yet
  QLocalServer server_;
};

enum class HandOffResult {
  NoPlayer,    // nobody accepted the connection: no player listens there
  Delivered,   // the player took the text and answered
  Unanswered,  // a player accepted the connection but gave no answer in time;
               // the text may still be taken, so it must not be sent again
};

// A second start: hands text to the running player. Connecting waits up to
// connectMs; once connected, the answer is awaited up to answerMs.
HandOffResult SendToRunningPlayer(const std::string& text,
                                  const std::string& path = PlayerSocketPath(),
                                  int connectMs = 2000, int answerMs = 60000);

}  // namespace tandomo
