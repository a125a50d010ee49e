// Starts after a player was killed: the instance marker and the socket it
// left behind, starts that come at the same moment, and a marker count that
// clients of the socket could drive up; and clients of the socket that are no
// second start: idle connections by the thousand, floods of bad messages.
// Each start is the real player on an X server of the test's own.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/common/app_paths.h"
#include "core/playlist/m4u_format.h"
#include "platform/instance_channel.h"
#include "platform/instance_marker.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Paths = std::vector<std::string>;

Paths SavedPlaylist(const test::PlayerFolder& folder) {
  return test::M4uFilePaths(folder.PlaylistPath());
}

Paths Sorted(Paths paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A client that speaks the socket's message format without being a second
// start: the text's length (four bytes, most significant first), the text,
// then the player's one-byte answer. True when the answer came.
sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A connection that sends nothing; -1 when the player did not take it (its
// queue is full).
int ConnectIdle(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True when the player has closed the connection fd.
bool ClosedByPeer(int fd) {
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, 0) != 1) return false;
  char c = 0;
  return (wait.revents & POLLHUP) != 0 || ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

// The sockets among the open files of process pid.
int OpenSockets(pid_t pid) {
  int count = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const fs::path target = fs::read_symlink(entry.path(), ec);
    if (!ec && target.string().rfind("socket:", 0) == 0) ++count;
  }
  return count;
}

int OpenFiles(pid_t pid) {
  std::error_code ec;
  int count = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end;
       it.increment(ec))
    ++count;
  return count;
}

bool SendRawMessage(const std::string& path, const std::string& text) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  std::string message(4, '\0');
  for (int i = 0; i < 4; ++i) message[i] = static_cast<char>((text.size() >> (8 * (3 - i))) & 0xff);
  message += text;
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char ack = 0;
  const bool answered = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(message.size()) &&
                        ::read(fd, &ack, 1) == 1 && ack == '\x06';
  ::close(fd);
  return answered;
}

class InstanceRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x_.why());
    test::EnsureQtApplication();
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
  }

  std::string Media(const std::string& name) const {
    const std::string path = home_.dir().File(name);
    if (!fs::exists(path)) fs::copy_file(test::MediaPath("video.avi"), path);
    return path;
  }

  // A player killed once it is up: its marker and socket stay behind.
  void LeaveAKilledPlayerBehind() {
    test::PlayerProcess killed(folder_->program(), {Media("killed.avi")});
    ASSERT_TRUE(killed.WaitUntilReady());
    killed.Kill();
    ASSERT_EQ(marker_.Count(kInstanceMarkerName), 1) << "a killed player should leave its marker";
    ASSERT_TRUE(fs::exists(PlayerSocketPath())) << "a killed player should leave its socket";
  }

  // The players among starts: those still running once all but one ended
  // (or 20 s passed).
  static std::vector<test::PlayerProcess*> Players(std::vector<test::PlayerProcess>& starts) {
    const auto running = [&] {
      std::vector<test::PlayerProcess*> players;
      for (test::PlayerProcess& start : starts)
        if (start.Running()) players.push_back(&start);
      return players;
    };
    (void)test::WaitFor([&] { return running().size() <= 1; }, 20000);
    return running();
  }

  test::PrivateDisplay x_{{.Screen = "1280x1024x24"}};
  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
  InstanceMarker marker_;
};

// Starts at the same moment after a crash: one becomes the player, the
// others hand their files to it, and the count is its own alone.
TEST_F(InstanceRecoveryTest, StartsAtOnceAfterAKilledPlayerGiveOnePlayerWithEveryFile) {
  struct Case {
    const char* name;
    int starts;
  };
  const Case cases[] = {{"three starts", 3}, {"five starts", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->PlaylistPath());
    LeaveAKilledPlayerBehind();
    if (HasFatalFailure()) return;
    Paths files;
    for (int i = 0; i < c.starts; ++i) files.push_back(Media("file" + std::to_string(i) + ".avi"));
    std::vector<test::PlayerProcess> starts;
    for (const std::string& file : files) starts.emplace_back(folder_->program(), Paths{file});

    const std::vector<test::PlayerProcess*> players = Players(starts);
    ASSERT_EQ(players.size(), 1u) << "every start but one should have handed over";
    for (test::PlayerProcess& start : starts) {
      if (!start.Running()) {
        EXPECT_EQ(start.WaitForExit(seconds(1)), 0);
      }
    }
    test::PlayerProcess& player = *players.front();
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
    // The auto-save shows every file in the one player's list.
    EXPECT_TRUE(test::WaitFor(
        [&] { return player.Running() && Sorted(SavedPlaylist(*folder_)) == Sorted(files); },
        30000))
        << "the player's list lacks some of the files";
    EXPECT_EQ(player.Terminate(), 0);
    EXPECT_EQ(Sorted(SavedPlaylist(*folder_)), Sorted(files));
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
  }
}

// A marker left with a huge count (a killed player, clients that drove it
// up) is cleared in one step, and messages of clients that are no second
// start raise no count.
TEST_F(InstanceRecoveryTest, AStaleCountIsClearedAtOnceAndRawMessagesRaiseNone) {
  struct Case {
    const char* name;
    int staleCount;
    int rawMessages;
  };
  const Case cases[] = {
      {"a count of 100,000 left behind", 100000, 0},
      {"raw messages to a running player", 1, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(ProgramRuntimeFolder());
    std::ofstream(ProgramRuntimeFolder() + "/markers", std::ios::binary | std::ios::trunc)
        << c.staleCount << " VideoM\n";
    ASSERT_EQ(marker_.Count(kInstanceMarkerName), c.staleCount);
    const std::string file = Media("film.avi");
    test::PlayerProcess player(folder_->program(), {file});
    ASSERT_TRUE(player.WaitUntilReady(seconds(20)))
        << "the stale count kept the player from its start";
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
    for (int i = 0; i < c.rawMessages; ++i) {
      ASSERT_TRUE(SendRawMessage(PlayerSocketPath(), Media("raw.avi"))) << "message " << i;
    }
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1) << "the messages raised the count";
    // A second start still hands over, and gives its reference back.
    test::PlayerProcess second(folder_->program(), {Media("second.avi")});
    EXPECT_EQ(second.WaitForExit(seconds(20)), 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
    EXPECT_EQ(player.Terminate(), 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0) << "the player left a count behind";
    const Paths list = SavedPlaylist(*folder_);
    EXPECT_NE(std::find(list.begin(), list.end(), Media("second.avi")), list.end());
  }
}

// Thousands of connections that send nothing, with the player's open files
// limited: the player keeps a few of them, drops the idle ones, still takes
// a hand-off and still saves.
TEST_F(InstanceRecoveryTest, IdleConnectionsAreCappedAndDroppedAndSavesGoOn) {
  const std::string file = Media("film.avi");
  const std::string handed = Media("handed.avi");
  test::PlayerProcess player(folder_->program(), {file});
  ASSERT_TRUE(player.WaitUntilReady());
  const int socketsBefore = OpenSockets(player.pid());
  // Room for the player's own files and some connections, not for all.
  const rlim_t limit = static_cast<rlim_t>(OpenFiles(player.pid()) + 100);
  const rlimit files{limit, limit};
  ASSERT_EQ(::prlimit(player.pid(), RLIMIT_NOFILE, &files, nullptr), 0);

  // As fast as the player takes them (a full queue refuses the connection),
  // for 20 s at most.
  std::vector<int> clients;
  const auto end = std::chrono::steady_clock::now() + seconds(20);
  while (clients.size() < 2000 && std::chrono::steady_clock::now() < end) {
    const int fd = ConnectIdle(PlayerSocketPath());
    if (fd >= 0) {
      clients.push_back(fd);
    } else {
      std::this_thread::sleep_for(milliseconds(1));
    }
  }
  EXPECT_EQ(clients.size(), 2000u) << "the player stopped taking connections";
  EXPECT_LE(OpenSockets(player.pid()) - socketsBefore, kMaxOpenConnections + 1)
      << "the player keeps every idle connection";
  // Every connection is closed by the player: the oldest as newer ones came,
  // the last ones once they had been idle for long enough.
  EXPECT_TRUE(test::WaitFor(
      [&] {
        return std::all_of(clients.begin(), clients.end(), [](int fd) { return ClosedByPeer(fd); });
      },
      kIdleConnectionMs + 10000))
      << "idle connections stay open";
  for (const int fd : clients) ::close(fd);

  EXPECT_EQ(SendToRunningPlayer(handed), HandOffResult::Delivered);
  EXPECT_TRUE(test::WaitFor(
      [&] {
        return !player.Running() || SavedPlaylist(*folder_) == Paths{file, handed};
      },
      20000));
  EXPECT_EQ(player.Terminate(), 0) << "the player could not save";
  EXPECT_EQ(SavedPlaylist(*folder_), (Paths{file, handed}));
}

// A flood of messages a second start never sends, each of which the player
// reports: the reports are shown one box at a time, not a box per message.
TEST_F(InstanceRecoveryTest, AFloodOfBadMessagesShowsOneBoxAtATime) {
  if (!test::ViewableWindowTitles(::getpid()).has_value())
    TANDOMO_CANNOT_RUN("xwininfo (x11-utils) missing");
  struct Case {
    const char* name;
    std::string text;
    int messages;
  };
  const Case cases[] = {
      {"empty texts", "", 2000},
      {"texts with a zero byte", std::string("/a\0b.avi", 7), 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->PlaylistPath());
    const std::string file = Media("film.avi");
    const std::string handed = Media("handed.avi");
    test::PlayerProcess player(folder_->program(), {file});
    ASSERT_TRUE(player.WaitUntilReady());
    for (int i = 0; i < c.messages; ++i)
      ASSERT_TRUE(SendRawMessage(PlayerSocketPath(), c.text)) << "message " << i;
    // Taken after all of them: once its file is in the saved list, every
    // message before it has been dealt with.
    ASSERT_EQ(SendToRunningPlayer(handed), HandOffResult::Delivered);
    ASSERT_TRUE(test::WaitFor(
        [&] {
          return !player.Running() || SavedPlaylist(*folder_) == Paths{file, handed};
        },
        60000))
        << "the hand-off after the flood was not taken";
    const std::optional<std::vector<std::string>> titles = test::ViewableWindowTitles(player.pid());
    ASSERT_TRUE(titles.has_value());
    EXPECT_EQ(std::count(titles->begin(), titles->end(), std::string("Tandomo")), 1)
        << "one box should tell of the bad messages";
    EXPECT_EQ(player.Terminate(), 0);
  }
}

// A /tmp of the test's own for the calling thread and the processes it
// starts: a mount namespace in which an empty folder stands for /tmp, with
// the test's home folder where it was. Root only; the thread goes back to
// the machine's mounts at the end.
class PrivateTmp {
 public:
  explicit PrivateTmp(const std::string& home) {
    old_ = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (old_ < 0 || ::unshare(CLONE_NEWNS) != 0) return;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    folder_ = home + "/tmp";
    const std::string homeInside = folder_ + "/" + fs::path(home).filename().string();
    fs::create_directories(homeInside);
    if (::mount(home.c_str(), homeInside.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    ::chmod(folder_.c_str(), 01777);
    ok_ = ::mount(folder_.c_str(), "/tmp", nullptr, MS_BIND | MS_REC, nullptr) == 0;
  }
  ~PrivateTmp() {
    if (old_ >= 0) {
      (void)::setns(old_, CLONE_NEWNS);
      ::close(old_);
    }
  }
  PrivateTmp(const PrivateTmp&) = delete;
  PrivateTmp& operator=(const PrivateTmp&) = delete;

  bool ok() const { return ok_; }
  // What the private /tmp holds, as seen from outside it.
  const std::string& folder() const { return folder_; }

 private:
  int old_ = -1;
  bool ok_ = false;
  std::string folder_;
};

// No XDG_RUNTIME_DIR, and another user has made /tmp/tandomo-<uid> first:
// the starts still meet in one folder (the second hands over) and leave
// nothing of theirs in /tmp.
TEST_F(InstanceRecoveryTest, WithoutARuntimeFolderAnotherUsersTmpFolderChangesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play another user";
  // The media first: a build tree under /tmp is out of sight once /tmp is
  // the test's own.
  const std::string file = Media("film.avi");
  const std::string handed = Media("handed.avi");
  const PrivateTmp tmp(home_.dir().path());
  ASSERT_TRUE(tmp.ok()) << "cannot make a /tmp of the test's own";
  const std::string theirs = "/tmp/tandomo-" + std::to_string(::getuid());
  fs::create_directory(theirs);
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  ::chmod(theirs.c_str(), 0755);
  const std::string kept = std::getenv("XDG_RUNTIME_DIR");  // the test's home sets it
  ::unsetenv("XDG_RUNTIME_DIR");

  {
    test::PlayerProcess player(folder_->program(), {file});
    ASSERT_TRUE(player.WaitUntilReady());
    test::PlayerProcess second(folder_->program(), {handed});
    EXPECT_EQ(second.WaitForExit(seconds(20)), 0) << "the second start did not hand over";
    EXPECT_TRUE(test::WaitFor(
        [&] {
          return !player.Running() || SavedPlaylist(*folder_) == Paths{file, handed};
        },
        20000));
    EXPECT_EQ(player.Terminate(), 0);
  }
  ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  EXPECT_EQ(SavedPlaylist(*folder_), (Paths{file, handed}));
  struct stat info {};
  ASSERT_EQ(::lstat(theirs.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u) << "the other user's folder was changed";
  EXPECT_TRUE(fs::is_empty(theirs)) << "something was put into the other user's folder";
  // The folders a start would make beside the other user's.
  const std::string made = fs::path(theirs).filename().string() + "-";
  for (const fs::directory_entry& entry : fs::directory_iterator(tmp.folder())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name.rfind(made, 0), 0u) << name << " was left in /tmp";
  }
}

}  // namespace
}  // namespace tandomo
