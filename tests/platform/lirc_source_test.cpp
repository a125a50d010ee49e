// The infrared daemon's source against a fake daemon on a socket of its
// own: button lines become the remote's codes, the button map is written on
// first use, and an absent daemon leaves the remote off.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lirc_source.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::TempDir;

// Listens on a Unix socket and sends lines to the one client it accepts.
class FakeDaemon {
 public:
  explicit FakeDaemon(const std::string& path) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 1), 0);
  }
  ~FakeDaemon() {
    if (client_ >= 0) ::close(client_);
    ::close(listener_);
  }
  // The client connected already (the kernel queues it): a test that waits
  // here in vain fails rather than hangs.
  void Accept() {
    pollfd waiting{listener_, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 5000), 1) << "nobody connected";
    client_ = ::accept(listener_, nullptr, nullptr);
  }
  void Send(const std::string& text) {
    ASSERT_EQ(::write(client_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void Hang() {
    ::close(client_);
    client_ = -1;
  }

 private:
  int listener_ = -1;
  int client_ = -1;
};

std::string Press(int repeat, const char* button) {
  char line[96];
  std::snprintf(line, sizeof line, "000000037ff07bef %02x %s myremote\n", repeat, button);
  return line;
}

TEST(LircSourceTest, ButtonLinesBecomeRemoteCodes) {
  TempDir dir;
  const std::string socket = dir.File("lircd");
  const std::string map = dir.File("config/tandomo/lirc-buttons.txt");
  FakeDaemon daemon(socket);
  LircSource source(socket, map);
  ASSERT_EQ(source.Initialise(), std::optional<int32_t>(0));
  daemon.Accept();
  // The map was written with the defaults, for the user to edit.
  std::ifstream written(map);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(),
            "# Buttons of the infrared remote and the player's remote codes.\n"
            "# One \"BUTTON code\" per line; names as the infrared daemon sends them.\n"
            "KEY_DOWN 3\nKEY_ZOOMIN 10\nKEY_POWER 18\nKEY_OK 26\nKEY_ENTER 26\n"
            "KEY_ZOOMOUT 42\nKEY_ZOOM 50\nKEY_UP 58\nKEY_LEFT 67\nKEY_REWIND 67\n"
            "KEY_PLAY 90\nKEY_PAUSE 90\nKEY_PLAYPAUSE 90\nKEY_SCREEN 106\nKEY_VOLUMEDOWN 122\n"
            "KEY_NEXT 131\nKEY_NEXTSONG 131\nKEY_FORWARD 138\nKEY_CAMERA 154\nKEY_LAST 170\n"
            "KEY_BACK 170\nKEY_PREVIOUS 186\nKEY_PREVIOUSSONG 186\nKEY_RIGHT 195\n"
            "KEY_FASTFORWARD 195\nKEY_STOP 218\nKEY_PRINT 234\nKEY_VOLUMEUP 250\n");

  std::vector<int32_t> codes;
  codes.push_back(source.CurrentCode());
  daemon.Send(Press(0, "KEY_VOLUMEUP"));
  codes.push_back(source.CurrentCode());
  // A line split over two reads.
  const std::string repeat = Press(1, "KEY_VOLUMEUP");
  daemon.Send(repeat.substr(0, 10));
  codes.push_back(source.CurrentCode());
  daemon.Send(repeat.substr(10));
  codes.push_back(source.CurrentCode());
  daemon.Send(Press(0, "KEY_PLAYPAUSE"));
  codes.push_back(source.CurrentCode());
  daemon.Hang();
  codes.push_back(source.CurrentCode());
  codes.push_back(source.CurrentCode());
  EXPECT_EQ(codes, (std::vector<int32_t>{0, 250, 0, 250, 90, 0, 0}));

  // The daemon back: the source connects again within its reconnect polls.
  for (int i = 1; i < LircSource::kReconnectPolls; ++i) EXPECT_EQ(source.CurrentCode(), 0);
  daemon.Accept();
  daemon.Send(Press(0, "KEY_STOP"));
  EXPECT_EQ(source.CurrentCode(), 218);
}

TEST(LircSourceTest, AMapOfTheUsersOwnIsRead) {
  TempDir dir;
  const std::string socket = dir.File("lircd");
  const std::string map = dir.Write("lirc-buttons.txt", "KEY_RED 90\n");
  FakeDaemon daemon(socket);
  LircSource source(socket, map);
  ASSERT_TRUE(source.Initialise());
  daemon.Accept();
  daemon.Send(Press(0, "KEY_PLAY"));
  EXPECT_EQ(source.CurrentCode(), 0);
  daemon.Send(Press(0, "KEY_RED"));
  EXPECT_EQ(source.CurrentCode(), 90);
}

TEST(LircSourceTest, NoDaemonNoRemote) {
  TempDir dir;
  LircSource source(dir.File("nobody-listens"), dir.File("lirc-buttons.txt"));
  EXPECT_EQ(source.Initialise(), std::nullopt);
  EXPECT_EQ(source.CurrentCode(), 0);
  LircSource tooLong(std::string(200, 'x'), dir.File("lirc-buttons.txt"));
  EXPECT_EQ(tooLong.Initialise(), std::nullopt);
}

}  // namespace
}  // namespace tandomo
