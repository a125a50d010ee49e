// The player on a private session bus as the desktop's media keys and sound
// widgets see it: a real player process, driven and watched with the bus's
// own command-line tools.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/settings/config_file.h"
#include "core/store/key_value_store.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using test::PlayerProcess;

// Starts a real player on a private D-Bus session bus, then checks its answers as text. Shell runs
// a command line through popen with stderr folded into stdout; Send, Property, Position and
// Registered build dbus-send calls on it, so an error reply comes back as text that lacks the
// expected words. SetUp exports the bus address before a test body starts a player, because
// dbus-send --session looks it up in the environment. Signals take another path: a background
// dbus-monitor writes them to a log file that the tests poll through MonitorLog.
std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

using test::WaitFor;

// GoogleTest builds a new fixture object for each test, so no bus, home folder or media copy is
// shared between tests. The fixture starts no player itself, since the tests differ in the files
// they pass on the command line.
class MprisPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
    if (!fs::exists(TANDOMO_PLAYER_PATH)) TANDOMO_CANNOT_RUN("player not built");
    if (!fs::exists(test::MediaPath("long.avi"))) TANDOMO_CANNOT_RUN("test media missing");
    // The shell's command -v prints where a tool is found and nothing when it is missing, so empty
    // output means the tool is absent.
    for (const char* tool : {"dbus-daemon", "dbus-send", "dbus-monitor"})
      if (Shell(std::string("command -v ") + tool).empty())
        TANDOMO_CANNOT_RUN(std::string(tool) + " missing");
    // A bus of this test alone: its address and pid, one a line.
    std::istringstream bus(Shell("dbus-daemon --session --fork --print-address=1 --print-pid=1"));
    // The address takes the whole first line and the pid is parsed from what follows. If the
    // daemon fails to start, its error text may land in address_, but the number extraction then
    // leaves busPid_ at 0 and the second assertion stops the test.
    std::getline(bus, address_);
    bus >> busPid_;
    ASSERT_FALSE(address_.empty());
    ASSERT_GT(busPid_, 0);
    // The environment belongs to the whole test process, so the former value is kept for TearDown.
    // The optional tells a variable that was unset from one that was set but empty.
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) oldAddress_ = old;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);

    player_ = test::PlayerFolder(home_.dir().path(), TANDOMO_PLAYER_PATH).program();
    ASSERT_TRUE(test::PresetThisVersion());
    media_ = home_.dir().File("film.avi");
    fs::copy_file(test::MediaPath("long.avi"), media_);

    // Every signal of the player's object, as text.
    monitorLog_ = home_.dir().File("monitor.log");
    // The address and log path reach the inner shell as $0 and $1, so it does not parse them as
    // part of its script. The monitor's output must go to the log: if it kept popen's pipe open,
    // Shell would read until the monitor ended. The echo of $! hands back the pid of the
    // background process for TearDown.
    std::istringstream monitor(
        Shell("sh -c 'dbus-monitor --address \"$0\" "
              "\"type=signal,path=/org/mpris/MediaPlayer2\" >\"$1\" 2>&1 & "
              "echo $!' '" +
              address_ + "' '" + monitorLog_ + "'"));
    monitor >> monitorPid_;
  }

  void TearDown() override {
    // TearDown also runs after SetUp has failed or skipped, when a pid may still be 0. The guards
    // matter because kill with pid 0 signals the caller's whole process group, the test program
    // included.
    if (monitorPid_ > 0) ::kill(monitorPid_, SIGTERM);
    if (busPid_ > 0) ::kill(busPid_, SIGTERM);
    if (oldAddress_)
      ::setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_->c_str(), 1);
    else
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  // The arguments are pasted unquoted into a shell command, so spaces separate several D-Bus
  // arguments, as the Set call for the volume uses. With --print-reply the call blocks until the
  // reply or the 5 s timeout, so successive calls do not overlap.
  std::string Send(const std::string& member, const std::string& args = "",
                   const std::string& interface = "org.mpris.MediaPlayer2.Player") {
    return Shell(
        "dbus-send --session --print-reply --reply-timeout=5000 "
        "--dest=org.mpris.MediaPlayer2.tandomo /org/mpris/MediaPlayer2 " +
        interface + "." + member + " " + args);
  }
  // The reply is dbus-send's printed form: strings stand in double quotes and other values follow
  // their type name, as in "boolean true". The tests search for exactly these spellings.
  std::string Property(const std::string& name) {
    return Send("Get", "string:org.mpris.MediaPlayer2.Player string:" + name,
                "org.freedesktop.DBus.Properties");
  }
  // Gives microseconds, or -1 when the reply holds no int64. From "int64 1500000" the six
  // characters of the type name and space are skipped, giving 1500000, or 1.5 s.
  long long Position() {
    const std::string reply = Property("Position");
    const size_t at = reply.find("int64 ");
    return at == std::string::npos ? -1 : std::atoll(reply.c_str() + at + 6);
  }
  // Asks the bus daemon itself rather than the player, so it can be polled before the player has
  // taken its name.
  bool Registered() {
    return Shell(
               "dbus-send --session --print-reply --dest=org.freedesktop.DBus "
               "/org/freedesktop/DBus org.freedesktop.DBus.ListNames")
               .find("org.mpris.MediaPlayer2.tandomo") != std::string::npos;
  }
  // The log holds everything since SetUp, so a match may stem from an earlier signal than the
  // latest action.
  std::string MonitorLog() { return test::ReadFileBytes(monitorLog_); }

  test::ScopedXdgHome home_;
  std::string address_;
  int busPid_ = 0;
  int monitorPid_ = 0;
  std::optional<std::string> oldAddress_;
  std::string player_;
  std::string media_;
  std::string monitorLog_;
};

TEST_F(MprisPlayerTest, ButtonsOfTheBusPauseSeekNameTheFileAndQuitTheOrderlyWay) {
  PlayerProcess run(player_, {media_});
  ASSERT_TRUE(WaitFor([&] { return Registered(); })) << "the player did not register";
  ASSERT_TRUE(WaitFor([&] {
    return Property("PlaybackStatus").find("\"Playing\"") != std::string::npos;
  })) << Property("PlaybackStatus");

  const std::string metadata = Property("Metadata");
  EXPECT_NE(metadata.find("string \"file://" + media_ + "\""), std::string::npos) << metadata;
  EXPECT_NE(metadata.find("xesam:title"), std::string::npos) << metadata;
  EXPECT_NE(metadata.find("film"), std::string::npos) << metadata;
  EXPECT_NE(metadata.find("mpris:length"), std::string::npos) << metadata;

  // As a user would: pause once the picture runs (the position bar knows the
  // length from its first tick on).
  ASSERT_TRUE(WaitFor([&] { return Position() > 1000000; })) << Position();
  Send("PlayPause");
  EXPECT_TRUE(WaitFor([&] {
    return Property("PlaybackStatus").find("\"Paused\"") != std::string::npos;
  })) << Property("PlaybackStatus");
  // The change was announced.
  EXPECT_TRUE(WaitFor([&] {
    const std::string log = MonitorLog();
    return log.find("member=PropertiesChanged") != std::string::npos &&
           log.find("\"Paused\"") != std::string::npos;
  })) << MonitorLog();

  // Paused, the position stands: a seek of 5 s moves it by 5 s (to the
  // position bar's 100 ms).
  const long long before = Position();
  // Rules out the -1 of a missing reply, which would otherwise serve as the starting point of the
  // seek.
  ASSERT_GE(before, 0);
  Send("Seek", "int64:5000000");
  EXPECT_TRUE(WaitFor([&] {
    // One reading serves both bounds. With before at 1200000, the accepted range is 6100000 to
    // 6300000.
    const long long after = Position();
    return after >= before + 4900000 && after <= before + 5100000;
  })) << before
      << " -> " << Position();
  EXPECT_TRUE(WaitFor([&] { return MonitorLog().find("member=Seeked") != std::string::npos; }))
      << MonitorLog();

  // The same call toggles, so it resumes here only because the player is paused by now.
  Send("PlayPause");
  EXPECT_TRUE(
      WaitFor([&] { return Property("PlaybackStatus").find("\"Playing\"") != std::string::npos; }));

  Send("Quit", "", "org.mpris.MediaPlayer2");
  // The config file is read only after the process has ended, since the resume point is written
  // while closing.
  const std::optional<int> status = run.WaitForExit(seconds(15));
  ASSERT_TRUE(status.has_value()) << "the player did not end";
  EXPECT_EQ(*status, 0);
  // The close steps ran: the resume point is saved.
  Result<std::vector<std::string>> lines = ReadConfigLines(home_.dir().File("bin/Tmp.cnf"));
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(ConfigLines(*lines).Line(25), media_);
}

TEST_F(MprisPlayerTest, VolumeMovesTheVolumeBarAndOpenUriPlaysALocalFileOnly) {
  PlayerProcess run(player_, {});
  ASSERT_TRUE(WaitFor([&] { return Registered(); }));
  // The volume bar starts at 4000 of 8000.
  EXPECT_NE(Property("Volume").find("double 0.5"), std::string::npos) << Property("Volume");
  // Set takes the interface, the property name and a variant. 0.25 is exact in binary, so it
  // prints without rounding digits.
  Send("Set", "string:org.mpris.MediaPlayer2.Player string:Volume variant:double:0.25",
       "org.freedesktop.DBus.Properties");
  EXPECT_TRUE(WaitFor([&] { return Property("Volume").find("double 0.25") != std::string::npos; }))
      << Property("Volume");
  EXPECT_TRUE(WaitFor([&] {
    const std::string log = MonitorLog();
    return log.find("\"Volume\"") != std::string::npos &&
           log.find("double 0.25") != std::string::npos;
  })) << MonitorLog();

  Send("OpenUri", "string:http://example.invalid/film.avi");
  Send("OpenUri", "string:file://" + home_.dir().File("missing.avi"));
  EXPECT_NE(Property("PlaybackStatus").find("\"Stopped\""), std::string::npos);

  Send("OpenUri", "string:file://" + media_);
  EXPECT_TRUE(WaitFor([&] {
    return Property("PlaybackStatus").find("\"Playing\"") != std::string::npos;
  })) << Property("PlaybackStatus");
  EXPECT_NE(Property("Metadata").find("file://" + media_), std::string::npos)
      << Property("Metadata");
  EXPECT_EQ(run.Terminate(), 0);
}

TEST_F(MprisPlayerTest, AHandingOffStartLeavesTheNameToTheRunningPlayer) {
  PlayerProcess first(player_, {});
  ASSERT_TRUE(WaitFor([&] { return Registered(); }));
  const auto owner = [&] {
    const std::string reply = Shell(
        "dbus-send --session --print-reply --dest=org.freedesktop.DBus "
        "/org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "
        "string:org.mpris.MediaPlayer2.tandomo");
    const size_t at = reply.find("uint32 ");
    // Cuts off the reply's header, whose time and serial change from call to call, so two answers
    // can be compared as strings. Without a pid the whole reply is returned for the failure
    // message.
    return at == std::string::npos ? reply : reply.substr(at);
  };
  const std::string firstOwner = owner();
  EXPECT_NE(firstOwner.find("uint32 " + std::to_string(first.pid())), std::string::npos)
      << firstOwner;

  PlayerProcess second(player_, {media_});
  const std::optional<int> handedOff = second.WaitForExit(seconds(20));
  ASSERT_TRUE(handedOff.has_value()) << "the second start did not hand off";
  EXPECT_EQ(*handedOff, 0);
  EXPECT_EQ(owner(), firstOwner);
  // The running player has the handed-over file in its playlist now: there
  // is a next file to go to.
  EXPECT_TRUE(WaitFor([&] {
    return Property("CanGoNext").find("boolean true") != std::string::npos;
  })) << Property("CanGoNext");
}

}  // namespace
}  // namespace tandomo
