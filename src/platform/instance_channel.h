#pragma once
// The channel between a second start and the running player: a local socket
// in the user's private runtime folder. The running player listens; a second
// start connects, sends its text and waits until the player has taken it.

#include <QLocalServer>
#include <QObject>

#include <functional>
#include <string>

namespace tandomo {

// Path of the player's socket: <runtime folder>/player.sock.
std::string PlayerSocketPath();

class InstanceServer : public QObject {
  Q_OBJECT

 public:
  // onText runs on the GUI thread for every text received; the sender waits
  // until it has returned.
  explicit InstanceServer(std::function<void(const std::string&)> onText,
                          QObject* parent = nullptr);
  // Starts listening. A socket left by a player that ended abnormally is
  // replaced, but only when it is this user's and nobody answers on it;
  // anything else at the path is left alone and nothing listens.
  bool Listen(const std::string& path = PlayerSocketPath());

 private:
  void OnNewConnection();

  std::function<void(const std::string&)> onText_;
  QLocalServer server_;
};

// A second start: hands text to the running player and waits for it to be
// taken. False when no player of this user answers.
bool SendToRunningPlayer(const std::string& text, const std::string& path = PlayerSocketPath(),
                         int timeoutMs = 5000);

}  // namespace tandomo
