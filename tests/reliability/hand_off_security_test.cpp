// The hand-off socket and the runtime folder against other users. The tests
// that play another user run as root and switch a child process to the
// unprivileged uid 65534; elsewhere they are skipped.

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/common/app_paths.h"
#include "core/playlist/m4u_format.h"
#include "core/store/key_value_store.h"
#include "platform/instance_channel.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;

bool CanPlayAnotherUser() { return ::geteuid() == 0; }

void Put(int fd, const char* bytes) { [[maybe_unused]] const ssize_t n = ::write(fd, bytes, 1); }

// Runs body in a child switched to the other user; its exit status.
template <typename Body>
int AsOtherUser(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// What a client gets from the socket at path: no connection, the connection
// closed on it, no answer within 5 s, or the player's acknowledgement.
enum Outcome { kRefused = 10, kDropped = 11, kUnanswered = 12, kTaken = 13 };

int TryHandOff(const std::string& path, const std::string& text) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return kRefused;
  // The message as a second start sends it: its length (four bytes, most
  // significant first), then the text.
  std::string message(4, '\0');
  for (int i = 0; i < 4; ++i) message[i] = static_cast<char>((text.size() >> (8 * (3 - i))) & 0xff);
  message += text;
  // A player that has already closed the connection must not end the client
  // with SIGPIPE.
  if (::send(fd, message.data(), message.size(), MSG_NOSIGNAL) < 0) return kDropped;
  timeval limit{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char ack = 0;
  const ssize_t got = ::read(fd, &ack, 1);
  ::close(fd);
  if (got == 1) return ack == '\x06' ? kTaken : kDropped;
  return got == 0 || errno == ECONNRESET ? kDropped : kUnanswered;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(HandOffSecurity, AnotherUserIsRefusedAndThePlaylistStaysAsItWas) {
  if (!CanPlayAnotherUser()) GTEST_SKIP() << "needs root to play another user";
  test::PrivateDisplay x{{.Screen = "1280x1024x24"}};
  if (!x.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x.why());
  if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
  if (!fs::exists(test::MediaPath("video.avi"))) TANDOMO_CANNOT_RUN("test media missing");
  test::ScopedXdgHome home;
  const test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  ASSERT_TRUE(test::PresetThisVersion());
  const std::string clip = home.dir().File("clip.avi");
  fs::copy_file(test::MediaPath("video.avi"), clip);
  const std::string other = home.dir().File("other.avi");
  fs::copy_file(test::MediaPath("video.avi"), other);
  // A runtime folder left open by someone: the player makes it private again.
  const std::string runtime = home.dir().File("XDG_RUNTIME_DIR/tandomo");
  fs::create_directories(runtime);
  ::chmod(runtime.c_str(), 0755);

  test::PlayerProcess player(folder.program(), {clip});
  ASSERT_TRUE(player.WaitUntilReady());
  const std::string socket = runtime + "/player.sock";
  ASSERT_TRUE(fs::exists(socket));
  EXPECT_EQ(ModeOf(runtime), 0700u);

  // As things are, the other user cannot even reach the socket.
  EXPECT_EQ(AsOtherUser([&] { return TryHandOff(socket, other); }), kRefused);
  // With every folder on the way and the socket opened up, the player still
  // drops the connection once it sees who is calling.
  for (fs::path p = runtime; p != fs::path(home.dir().path()).parent_path(); p = p.parent_path())
    ::chmod(p.c_str(), 0755);
  ::chmod(socket.c_str(), 0777);
  EXPECT_EQ(AsOtherUser([&] { return TryHandOff(socket, other); }), kDropped);
  EXPECT_EQ(AsOtherUser([&] { return TryHandOff(socket, ""); }), kDropped);
  // The same message from the player's own user is taken: the refusal above
  // is the user check, not a message the player cannot read. An empty text
  // adds nothing to the playlist.
  EXPECT_EQ(TryHandOff(socket, ""), kTaken);

  EXPECT_TRUE(player.Running());
  EXPECT_EQ(player.Terminate(), 0);
  const std::string list = test::ReadFileBytes(folder.PlaylistPath());
  ASSERT_EQ(list.size(), kM4uRecordSize) << "the playlist changed";
  EXPECT_EQ(DecodeM4uFilePath(list), clip);
}

TEST(HandOffSecurity, ASocketOrFolderOfAnotherUserIsNeverUsed) {
  if (!CanPlayAnotherUser()) GTEST_SKIP() << "needs root to play another user";
  test::EnsureQtApplication();
  test::ScopedXdgHome home;
  const std::string runtime = ProgramRuntimeFolder();
  ASSERT_EQ(runtime, home.dir().File("XDG_RUNTIME_DIR/tandomo"));

  // A socket of another user where the player's belongs: not replaced.
  {
    const std::string path = runtime + "/player.sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_EQ(::lchown(path.c_str(), kOtherUser, kOtherUser), 0);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    InstanceServer server([](const std::string&) {});
    EXPECT_FALSE(server.Listen(path));
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << "the socket was removed";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kOtherUser);
    // A plain file there is left alone too.
    const std::string plain = home.dir().Write("plain.sock", "not a socket");
    EXPECT_FALSE(server.Listen(plain));
    EXPECT_EQ(test::ReadFileBytes(plain), "not a socket");
  }

  // A player of another user listening: a second start hands it nothing.
  {
    const std::string dir = home.dir().File("theirs");
    fs::create_directories(dir);
    ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherUser), 0);
    const std::string path = dir + "/player.sock";
    ::chmod(home.dir().path().c_str(), 0755);
    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    const pid_t listener = ::fork();
    if (listener == 0) {
      if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(100);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(102);
      ::chmod(path.c_str(), 0777);
      ::listen(fd, 1);
      Put(result[1], "L");
      const int peer = ::accept(fd, nullptr, nullptr);
      // Reports what arrived, and answers as a player would.
      char buffer[512];
      const ssize_t got = ::read(peer, buffer, sizeof buffer);
      Put(result[1], got > 0 ? "T" : "N");
      ::signal(SIGPIPE, SIG_IGN);
      Put(peer, "\x06");
      ::_exit(0);
    }
    ::close(result[1]);
    char c = 0;
    if (::read(result[0], &c, 1) != 1) {
      int status = 0;
      ::waitpid(listener, &status, 0);
      FAIL() << "the other user's listener did not start: " << WEXITSTATUS(status);
    }
    ASSERT_EQ(c, 'L');
    EXPECT_EQ(SendToRunningPlayer("/home/me/secret.avi", path, 2000), HandOffResult::NoPlayer);
    ASSERT_EQ(::read(result[0], &c, 1), 1);
    EXPECT_EQ(c, 'N') << "the text reached another user's process";
    ::waitpid(listener, nullptr, 0);
    ::close(result[0]);
  }
}

TEST(HandOffSecurity, TheRuntimeFolderIsAPrivateFolderOfThisUser) {
  if (!CanPlayAnotherUser()) GTEST_SKIP() << "needs root to play another user";
  test::ScopedXdgHome home;
  const std::string base = home.dir().File("XDG_RUNTIME_DIR");
  const std::string wanted = base + "/tandomo";
  const std::string elsewhere = home.dir().File("elsewhere");
  fs::create_directories(elsewhere);
  ::chmod(elsewhere.c_str(), 0751);
  struct Case {
    const char* name;
    void (*make)(const std::string& wanted, const std::string& elsewhere);
    bool used;  // the folder is ours to use
  };
  const Case cases[] = {
      {"missing", [](const std::string&, const std::string&) {}, true},
      {"ours, left open",
       [](const std::string& w, const std::string&) {
         fs::create_directories(w);
         ::chmod(w.c_str(), 0777);
       },
       true},
      {"another user's",
       [](const std::string& w, const std::string&) {
         fs::create_directories(w);
         ::chmod(w.c_str(), 0777);
         (void)::chown(w.c_str(), kOtherUser, kOtherUser);
       },
       false},
      {"a link to another folder",
       [](const std::string& w, const std::string& e) { fs::create_directory_symlink(e, w); },
       false},
      {"a file", [](const std::string& w, const std::string&) { std::ofstream(w) << "x"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(wanted, ec);
    fs::create_directories(base);
    c.make(wanted, elsewhere);
    const mode_t before = ModeOf(wanted);
    const std::string folder = ProgramRuntimeFolder();
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    if (c.used) {
      EXPECT_EQ(folder, wanted);
    } else {
      EXPECT_NE(folder, wanted);
      EXPECT_EQ(ModeOf(wanted), before) << "the other folder was changed";
      EXPECT_EQ(ModeOf(elsewhere), 0751u) << "the folder a link points to was changed";
    }
  }
}

}  // namespace
}  // namespace tandomo
