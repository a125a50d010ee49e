#pragma once
// The player as a real process on the X server, for tests that start it the
// way a user does and look at what it leaves behind.

#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tandomo::test {

// One player process. Started here (fork and exec with the xcb platform) or
// adopted when another player started it (see StartedPlayers). A process
// that is still running when the object goes is killed.
class PlayerProcess {
 public:
  // Started in workingFolder when one is given, else in this process's.
  PlayerProcess(const std::string& program, const std::vector<std::string>& args,
                const std::string& workingFolder = {});
  // A process this test process may wait for (a child, or an orphan it reaps
  // as the ChildReaper).
  static PlayerProcess Adopt(pid_t pid);
  ~PlayerProcess();
  PlayerProcess(PlayerProcess&& other) noexcept;
  PlayerProcess& operator=(PlayerProcess&&) = delete;
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();
  // Waits up to timeout for the process to end by itself: its exit status, or
  // nullopt when it still runs (or was ended by a signal).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // True once the player is up: it handles SIGTERM the orderly way and shows
  // its main and playlist windows, which it does only when its start-up is
  // done. False when it ended or timeout passed first, or when its windows
  // cannot be seen (no xwininfo or xprop: WhyPlayerTestsCannotRun says so).
  bool WaitUntilReady(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // SIGTERM and the exit status of the orderly end; -1 when it did not end
  // within 30 s or was ended by the signal itself.
  int Terminate();
  // SIGKILL: the player ends without any of its close steps.
  void Kill();

 private:
  PlayerProcess() = default;

  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// Makes this process the reaper of orphaned descendants while it lives, so
// that a player started by a player (a relaunch) can be waited for.
class ChildReaper {
 public:
  ChildReaper();
  ~ChildReaper();
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;
};

// Running processes whose executable is program, other than those in except.
std::vector<pid_t> ProcessesOf(const std::string& program, const std::vector<pid_t>& except = {});

// Waits up to timeout for a process of program whose arguments after
// argument 0 are args; its pid, or -1.
pid_t WaitForProcessOf(const std::string& program, const std::vector<std::string>& args,
                       std::chrono::milliseconds timeout);

// The command-line arguments (argument 0 included) of a running process.
std::vector<std::string> ArgumentsOf(pid_t pid);

// The titles of the viewable windows of process pid on the X server of
// $DISPLAY (tests running side by side share it), through xwininfo and xprop;
// nullopt when they cannot be asked.
std::optional<std::vector<std::string>> ViewableWindowTitles(pid_t pid);
// The roles (WM_WINDOW_ROLE) of those windows that have one: the main
// window's role is the caption that names the instance.
std::optional<std::vector<std::string>> ViewableWindowRoles(pid_t pid);

// How WaitForWindow tells the window: by its title, or by its role (the
// main window's role is the caption that names the instance; its title
// scrolls).
enum class WindowBy { Title, Role };
// Waits while process runs for a viewable window of it whose title or role
// is name: false when the process ended, the limit passed or its windows
// cannot be seen here.
bool WaitForWindow(PlayerProcess& process, WindowBy by, const std::string& name,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

// The position a playlist window's caption "... H:MM:SS/H:MM:SS" shows, in
// seconds; -1 when the title shows none.
int CaptionSeconds(const std::string& title);
// The position the first of titles that shows one shows; -1 when none does.
int CaptionSeconds(const std::vector<std::string>& titles);
// Waits while process runs until its playlist window's caption shows at
// least seconds of the file played.
bool WaitUntilPlayed(PlayerProcess& process, int seconds,
                     std::chrono::milliseconds limit = std::chrono::seconds(30));

// The same windows with their sizes (the X window's, without a frame).
struct ViewableWindow {
  std::string title;
  int width = 0;
  int height = 0;
  std::string id;  // the X window, "0x..."
};
std::optional<std::vector<ViewableWindow>> ViewableWindows(pid_t pid);
// The role (WM_WINDOW_ROLE) of an X window, "" when it has none.
std::string WindowRole(const std::string& id);

// A player copied into a folder of its own (settings files are kept beside
// the executable), with the paths of what it writes there.
class PlayerFolder {
 public:
  // Copies source to folder + "/bin/tandomo".
  PlayerFolder(const std::string& folder, const std::string& source);
  const std::string& program() const { return program_; }
  std::string ConfigPath() const;    // Tmp.cnf
  std::string PlaylistPath() const;  // Tmp.m4u

 private:
  std::string bin_;
  std::string program_;
};

// Why the whole-process tests of the player cannot run here, "" when they
// can: the player not built, no X server, its windows cannot be seen (no
// x11-utils), one of the named files of the test media missing, or a temporary folder with a dot in
// its path (a folder argument is told from a file by having no dot at all).
std::string WhyPlayerTestsCannotRun(const std::string& folder,
                                    std::initializer_list<const char*> media);

// The same for a player on a Wayland compositor of the test's own, which
// needs no X server and is seen through the compositor's screenshots.
std::string WhyWaylandPlayerTestsCannotRun(const std::string& folder,
                                           std::initializer_list<const char*> media);

// This build's version stored as the last one that ran, so that a start is
// not a first start (which relaunches itself and opens no file).
bool PresetThisVersion();

}  // namespace tandomo::test
