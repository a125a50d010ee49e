// The real player on a desktop. Every way out runs the one close sequence:
// the close box, the tray's "Exit", the termination signals, the end of the
// desktop session (a session manager of the tests' own asks the player to
// save itself for a shutdown, then to die). A player hidden in the tray is
// still found by a second start; a desktop-mode player is not. Each test starts its own
// X server with a window manager and a tray host and looks at what the
// player leaves behind: the marker table empty, Tmp.cnf whole.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "platform/instance_marker.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

#include <xcb/xcb.h>

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using test::PlayerProcess;
using test::ShellOutput;

// The ids of the player's viewable windows.
std::vector<std::string> VisibleWindows(pid_t pid) {
  std::istringstream ids(
      ShellOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " ''"));
  std::vector<std::string> out;
  for (std::string id; std::getline(ids, id);)
    if (!id.empty()) out.push_back(id);
  return out;
}

// The main window: the one whose role names the instance.
std::string MainWindowId(pid_t pid) {
  for (const std::string& id : VisibleWindows(pid)) {
    if (ShellOutput("xprop -id " + id + " WM_WINDOW_ROLE").find("Player") != std::string::npos)
      return id;
  }
  return {};
}

// The player's icon embedded in trayer's panel, or empty.
std::string TrayIconId() {
  std::istringstream tree(ShellOutput("xwininfo -root -tree"));
  bool inPanel = false;
  for (std::string line; std::getline(tree, line);) {
    if (line.find("(\"panel\" \"trayer\")") != std::string::npos) inPanel = true;
    if (inPanel && line.find("(\"tandomo\" \"Tandomo\")") != std::string::npos) {
      const size_t at = line.find("0x");
      return line.substr(at, line.find(' ', at) - at);
    }
  }
  return {};
}

// Some other client holds the keyboard (an open menu grabs it): a grab of
// our own fails then. Ours is given back at once.
bool KeyboardGrabbedByAnother() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_grab_keyboard_reply_t* reply =
      xcb_grab_keyboard_reply(connection,
                              xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                              nullptr);
  const bool another = reply != nullptr && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  if (reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS)
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
  std::free(reply);
  xcb_disconnect(connection);
  return another;
}

// The window manager's active window is one of the player's.
bool FocusOnPlayer(pid_t pid) {
  std::string active = ShellOutput("xdotool getactivewindow");
  while (!active.empty() && active.back() == '\n') active.pop_back();
  const std::vector<std::string> windows = VisibleWindows(pid);
  return !active.empty() && std::find(windows.begin(), windows.end(), active) != windows.end();
}

// The window manager has given the focus to one of the player's windows, as
// it does with each new one: once it has, no change of focus is on its way
// (a change of focus closes a menu).
bool WaitForFocusOnPlayer(pid_t pid) {
  return test::WaitFor([&] { return VisibleWindows(pid).size() >= 2 && FocusOnPlayer(pid); });
}

// Right-clicks the player's tray icon and, once its menu is open, picks the
// item keys lead to. (Right after the player came up,
// the window manager is still focusing its new windows, and a change of
// focus closes a menu: the callers wait for the focus first.)
bool ChooseFromTrayMenu(pid_t pid, const std::string& keys) {
  std::string icon;
  if (!test::WaitFor([&] { return !(icon = TrayIconId()).empty(); })) return false;
  const size_t before = VisibleWindows(pid).size();
  // A right click opens the menu at the pointer.
  if (std::system(("xdotool mousemove --window " + icon + " 5 5 click 3").c_str()) != 0)
    return false;
  // A busy machine may take its time to map the menu. Once it is mapped the
  // player is in its menu's mode: keys that reach any window of the player
  // go to the menu. They do while the focus is on one of its windows; with
  // its windows hidden, once the menu has taken the keyboard (only then is
  // the grab asked for, so that the asking never stands in the menu's way).
  if (!test::WaitFor([&] { return VisibleWindows(pid).size() > before; })) return false;
  if (!test::WaitFor([&] { return FocusOnPlayer(pid) || KeyboardGrabbedByAnother(); }))
    return false;
  // The menu opens under the pointer, which would make the item beneath it
  // the current one: the pointer leaves, and the keys count from no item.
  // The grab sends the menu the pointer's moves before the keys, in order.
  if (std::system("xdotool mousemove --sync 10 700") != 0) return false;
  return std::system(("xdotool key --delay 100 " + keys).c_str()) == 0;
}

class PlayerDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"long.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    display_ = std::make_unique<test::PrivateDisplay>(
        test::PrivateDisplay::Options{.WindowManager = true, .TrayHost = true});
    if (!display_->ok()) TANDOMO_CANNOT_RUN(display_->why());
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
    file_ = home_.dir().File("film.avi");
    fs::copy_file(test::MediaPath("long.avi"), file_);
  }

  // Tmp.cnf as the player left it: all 28 lines.
  void ExpectWholeSettings(const std::string& lastFile) {
    Result<std::vector<std::string>> lines = ReadConfigLines(folder_->ConfigPath());
    ASSERT_TRUE(lines.ok()) << "no readable Tmp.cnf";
    EXPECT_EQ(lines->size(), 28u);
    EXPECT_EQ(ConfigLines(*lines).Line(25), lastFile);
    const std::string m4u = test::ReadFileBytes(folder_->PlaylistPath());
    ASSERT_EQ(m4u.size(), kM4uRecordSize);
    EXPECT_EQ(DecodeM4uFilePath(m4u), lastFile);
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PrivateDisplay> display_;
  std::unique_ptr<test::PlayerFolder> folder_;
  InstanceMarker marker_;
  std::string file_;
};

TEST_F(PlayerDesktopTest, EveryWayOutSavesAndLeavesNoMarker) {
  struct Case {
    const char* name;
    // Asks the running player to end; false when it could not be asked.
    std::function<bool(PlayerProcess&)> request;
    bool pressedAgain = false;  // a key, tried again when it was lost
  };
  const Case cases[] = {
      {"SIGTERM", [](PlayerProcess& p) { return ::kill(p.pid(), SIGTERM) == 0; }},
      {"SIGHUP", [](PlayerProcess& p) { return ::kill(p.pid(), SIGHUP) == 0; }},
      {"SIGINT", [](PlayerProcess& p) { return ::kill(p.pid(), SIGINT) == 0; }},
      {"the close box (the window manager's close)",
       [](PlayerProcess& p) {
         const std::string id = MainWindowId(p.pid());
         if (id.empty()) return false;
         return std::system(("xdotool windowactivate --sync " + id + " key alt+F4").c_str()) == 0;
       },
       true},
      // "Exit" is the last item.
      {"the tray's Exit", [](PlayerProcess& p) { return ChooseFromTrayMenu(p.pid(), "Up Return"); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->ConfigPath());
    fs::remove(folder_->PlaylistPath());
    PlayerProcess run(folder_->program(), {file_});
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
    // Its file plays (the one it must save as the last), and the window
    // manager has given it the focus.
    ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
    ASSERT_TRUE(WaitForFocusOnPlayer(run.pid()));
    ASSERT_TRUE(c.request(run)) << "could not ask the player to end";
    // A key the window manager lost on a busy machine is pressed again, as a
    // user would; a signal is sent once.
    std::optional<int> status = run.WaitForExit(seconds(c.pressedAgain ? 10 : 30));
    for (int again = 0; c.pressedAgain && !status && again < 2; ++again) {
      if (c.request(run)) status = run.WaitForExit(seconds(10));
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
    ExpectWholeSettings(file_);
  }
}

TEST_F(PlayerDesktopTest, RunsThatSaveNothingLeaveTheFilesAsTheyWere) {
  // A whole Tmp.cnf of an earlier run, which these runs must not touch.
  PlayerProcess first(folder_->program(), {file_});
  ASSERT_TRUE(first.WaitUntilReady());
  ASSERT_EQ(first.Terminate(), 0);
  const std::string settingsBefore = test::ReadFileBytes(folder_->ConfigPath());
  const std::string playlistBefore = test::ReadFileBytes(folder_->PlaylistPath());
  ASSERT_FALSE(settingsBefore.empty());

  const std::string clips = home_.dir().File("clips");
  fs::create_directories(clips);
  fs::copy_file(test::MediaPath("long.avi"), clips + "/one.avi");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool desktop;
  };
  const Case cases[] = {
      {"a folder with -/free", {clips, "-/free"}, false},
      {"-bs", {"-bs"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProcess run(folder_->program(), c.args);
    ASSERT_TRUE(test::WaitFor([&] { return !MainWindowId(run.pid()).empty(); }));
    // Closed once its file plays: in desktop playback the video window lies
    // on the desktop, otherwise the playlist's caption runs.
    if (c.desktop) {
      EXPECT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, "Tandomo video"));
    } else {
      EXPECT_TRUE(test::WaitUntilPlayed(run, 1));
    }
    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
    EXPECT_EQ(test::ReadFileBytes(folder_->ConfigPath()), settingsBefore);
    EXPECT_EQ(test::ReadFileBytes(folder_->PlaylistPath()), playlistBefore);
  }
}

// The fake session manager of the tests, started with its output on a pipe.
class SessionManager {
 public:
  explicit SessionManager(bool sendDie) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(TANDOMO_SESSION_MANAGER_PATH, TANDOMO_SESSION_MANAGER_PATH,
              sendDie ? static_cast<char*>(nullptr) : "--no-die", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
    const std::string first = ReadLine();
    // Only its local sockets.
    std::istringstream ids(first);
    for (std::string id; std::getline(ids, id, ',');) {
      if (id.rfind("local/", 0) == 0 || id.rfind("unix/", 0) == 0)
        address_ += (address_.empty() ? "" : ",") + id;
    }
  }
  ~SessionManager() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  const std::string& address() const { return address_; }
  void EndSession() { ::kill(pid_, SIGUSR1); }
  std::string ReadLine() {
    char line[1024];
    if (!out_ || std::fgets(line, sizeof line, out_) == nullptr) return {};
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string address_;
};

TEST_F(PlayerDesktopTest, TheEndOfTheDesktopSessionClosesThePlayerTheOrderlyWay) {
  if (!fs::exists(TANDOMO_SESSION_MANAGER_PATH)) TANDOMO_CANNOT_RUN("no session manager built");
  // The player closes when asked to commit its data, whether or not the
  // quit that follows comes.
  for (const bool sendDie : {true, false}) {
    SCOPED_TRACE(sendDie ? "commit data, then quit" : "commit data only");
    fs::remove(folder_->ConfigPath());
    fs::remove(folder_->PlaylistPath());
    SessionManager manager(sendDie);
    ASSERT_FALSE(manager.address().empty());
    ::setenv("SESSION_MANAGER", manager.address().c_str(), 1);
    PlayerProcess run(folder_->program(), {file_});
    ::unsetenv("SESSION_MANAGER");
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
    manager.EndSession();
    EXPECT_EQ(manager.ReadLine(), "saved 1");
    EXPECT_EQ(run.WaitForExit(seconds(15)), 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
    ExpectWholeSettings(file_);
  }
}

TEST_F(PlayerDesktopTest, APlayerHiddenInTheTrayIsStillFoundByASecondStart) {
  PlayerProcess running(folder_->program(), {file_});
  ASSERT_TRUE(running.WaitUntilReady());
  ASSERT_TRUE(WaitForFocusOnPlayer(running.pid()));
  // "Minimize/Restore", the second item: both windows leave the screen.
  ASSERT_TRUE(ChooseFromTrayMenu(running.pid(), "Down Down Return"));
  EXPECT_TRUE(test::WaitFor([&] { return MainWindowId(running.pid()).empty(); }));

  const std::string second = home_.dir().File("second.avi");
  fs::copy_file(test::MediaPath("long.avi"), second);
  PlayerProcess handing(folder_->program(), {second});
  EXPECT_EQ(handing.WaitForExit(seconds(15)), 0);
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);

  // Chosen again, it brings the windows back.
  ASSERT_TRUE(ChooseFromTrayMenu(running.pid(), "Down Down Return"));
  EXPECT_TRUE(test::WaitFor([&] { return !MainWindowId(running.pid()).empty(); }));
  EXPECT_EQ(running.Terminate(), 0);
  const std::string m4u = test::ReadFileBytes(folder_->PlaylistPath());
  ASSERT_EQ(m4u.size(), 2 * kM4uRecordSize);
  EXPECT_EQ(DecodeM4uFilePath(std::string_view(m4u).substr(kM4uRecordSize)), second);
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
}

TEST_F(PlayerDesktopTest, TheTraysStickPlaylistDocksThePlaylistAndTheSettingsKeepIt) {
  for (const char* expected : {"1", "0"}) {
    SCOPED_TRACE(expected);
    PlayerProcess run(folder_->program(), {file_});
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_TRUE(WaitForFocusOnPlayer(run.pid()));
    // "Stick Playlist", the item before "Exit".
    ASSERT_TRUE(ChooseFromTrayMenu(run.pid(), "Up Up Return"));
    // The auto-save shows the choice taken.
    const auto saved = [&] {
      Result<std::vector<std::string>> lines = ReadConfigLines(folder_->ConfigPath());
      return lines.ok() ? ConfigLines(*lines).Line(16) : std::string("(no Tmp.cnf)");
    };
    EXPECT_TRUE(test::WaitFor([&] { return saved() == expected; })) << saved();
    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_EQ(saved(), expected);
  }
}

TEST_F(PlayerDesktopTest, ANormalStartBesideADesktopModePlayerIsASecondPlayer) {
  PlayerProcess desktop(folder_->program(), {"-bs"});
  ASSERT_TRUE(test::WaitFor([&] { return !MainWindowId(desktop.pid()).empty(); }));
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);

  PlayerProcess normal(folder_->program(), {file_});
  ASSERT_TRUE(normal.WaitUntilReady()) << "the normal start handed off or ended";
  EXPECT_TRUE(desktop.Running());
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
  // Closing the desktop-mode player leaves the normal player's marker.
  EXPECT_EQ(desktop.Terminate(), 0);
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
  EXPECT_EQ(normal.Terminate(), 0);
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
}

}  // namespace
}  // namespace tandomo
