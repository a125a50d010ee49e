/*
 * Starts a player, or takes over one that runs already, and watches it from outside through
 * waitpid, /proc and the X tools xwininfo and xprop. Running is the only place that reaps the
 * process and keeps its status, so the waits, Terminate and Kill all go through it.
 * ViewableWindows feeds the lookups by title and by role; from these, no value means that the
 * windows cannot be seen at all, while an empty list means that none matched. The waiting
 * functions poll these queries and give up early once the process is gone.
 */
#include "support/player_process.h"

#include "core/common/app_paths.h"
#include "core/store/key_value_store.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace tandomo::test {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// The signals whose handlers are installed, from /proc/<pid>/status.
std::optional<unsigned long long> CaughtSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // strtoull skips the tab after the seven characters of the label and reads the mask as
    // hexadecimal.
    if (line.rfind("SigCgt:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 16);
  }
  return std::nullopt;
}

std::string RunAndRead(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace

PlayerProcess::PlayerProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingFolder) {
  pid_ = ::fork();
  if (pid_ == 0) {
    // The child leaves with _exit, so that it neither runs the test program's exit handlers nor
    // flushes its copied output buffers a second time. 126 stands for a folder that cannot be
    // entered and 127 for a program that cannot be started; WaitForExit returns them like the
    // player's own statuses.
    if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Without a session bus the audio output's D-Bus client starts one for
    // the X display (autolaunch), which can block mpv's core for good on a
    // busy machine; the player under test gets a bus that fails at once.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tandomo-test-bus", 0);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
}

// The result owns the process as if it had started it: its destructor kills it when it still runs.
PlayerProcess PlayerProcess::Adopt(pid_t pid) {
  PlayerProcess process;
  process.pid_ = pid;
  return process;
}

PlayerProcess::PlayerProcess(PlayerProcess&& other) noexcept
    : pid_(other.pid_), exited_(other.exited_), status_(other.status_) {
  // Without this the destructor of the moved-from object would kill the process that the new one
  // now owns.
  other.pid_ = -1;
}

PlayerProcess::~PlayerProcess() {
  if (pid_ > 0 && !exited_) Kill();
}

bool PlayerProcess::Running() {
  // Once the end has been seen the pid is not asked about again, since the system may have given
  // it to another process.
  if (pid_ <= 0 || exited_) return false;
  int status = 0;
  // WNOHANG gives 0 while the child runs, which leaves exited_ false.
  const pid_t waited = ::waitpid(pid_, &status, WNOHANG);
  if (waited == pid_) {
    exited_ = true;
    status_ = status;
  } else if (waited < 0) {
    // Not (or no longer) ours to wait for: it runs while it can be signalled.
    exited_ = ::kill(pid_, 0) != 0;
  }
  return !exited_;
}

std::optional<int> PlayerProcess::WaitForExit(milliseconds timeout) {
  WaitFor([&] { return !Running(); }, timeout);
  // No value covers both a process that still runs after the timeout and one that a signal ended.
  if (Running() || !WIFEXITED(status_)) return std::nullopt;
  return WEXITSTATUS(status_);
}

bool PlayerProcess::WaitUntilReady(milliseconds timeout) {
  // Signal n is bit n - 1 of the mask: SIGTERM is 15, so this is bit 14, 0x4000.
  const unsigned long long term = 1ull << (SIGTERM - 1);
  bool handled = false;
  bool ready = false;
  WaitFor(
      [&] {
        if (!Running()) return true;
        // The handler is awaited before the windows, because a SIGTERM that comes before it is
        // installed ends the process by default. Once seen, it is not looked up in /proc again.
        if (!handled) {
          const std::optional<unsigned long long> caught = CaughtSignals(pid_);
          handled = caught && (*caught & term) != 0;
        }
        if (!handled) return false;
        const std::optional<std::vector<std::string>> titles = ViewableWindowTitles(pid_);
        // Ends the wait only: ready stays false, so the caller gets false.
        if (!titles) return true;  // the windows cannot be seen here
        ready = titles->size() >= 2;
        return ready;
      },
      timeout);
  // The process may have ended since its windows were counted.
  return ready && Running();
}

// Returns -1 when the process was not running, was ended by a signal or did not end within 30
// seconds. In the last case it is left running, for Kill or the destructor.
int PlayerProcess::Terminate() {
  if (!Running()) return -1;
  ::kill(pid_, SIGTERM);
  const std::optional<int> status = WaitForExit(std::chrono::seconds(30));
  return status ? *status : -1;
}

void PlayerProcess::Kill() {
  if (!Running()) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL takes effect a little later; waiting here also reaps the child, so that no zombie
  // stays behind.
  WaitFor([&] { return !Running(); }, std::chrono::seconds(5));
}

// As a subreaper this process becomes the parent of descendants whose own parent has ended, so
// waitpid works for a player that another player started.
ChildReaper::ChildReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
ChildReaper::~ChildReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }

std::vector<pid_t> ProcessesOf(const std::string& program, const std::vector<pid_t>& except) {
  std::vector<pid_t> found;
  std::error_code ec;
  // The exe links in /proc hold resolved paths, so the program's path must be resolved too before
  // they are compared.
  const fs::path wanted = fs::weakly_canonical(program, ec);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code linkError;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
    // The link cannot be read for processes that have just ended or belong to another user; these
    // are passed over.
    if (linkError || exe != wanted) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    bool skip = false;
    for (pid_t other : except) skip = skip || other == pid;
    if (!skip) found.push_back(pid);
  }
  return found;
}

pid_t WaitForProcessOf(const std::string& program, const std::vector<std::string>& args,
                       milliseconds timeout) {
  pid_t started = -1;
  WaitFor(
      [&] {
        // A copy forked on its way to start another one still carries the
        // arguments of its parent: only the arguments tell the started one.
        for (pid_t pid : ProcessesOf(program)) {
          const std::vector<std::string> found = ArgumentsOf(pid);
          // The first argument is the program's own name and is not compared. The check for empty
          // must come first, since begin() + 1 is not valid on an empty list.
          if (!found.empty() &&
              std::equal(found.begin() + 1, found.end(), args.begin(), args.end()))
            started = pid;
        }
        return started > 0;
      },
      timeout);
  return started;
}

std::vector<std::string> ArgumentsOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> args;
  std::string current;
  for (char c : bytes) {
    // Each argument ends with a zero byte, so empty arguments are kept and nothing is left over
    // after the last one. A process that is gone gives an empty list.
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return args;
}

namespace {

// The number after "<name>: " in xwininfo's report, or -1.
int InfoNumber(const std::string& info, const std::string& name) {
  const size_t at = info.find("  " + name + ": ");
  if (at == std::string::npos) return -1;
  // The 4 is the two spaces before the name plus the colon and space after it: in "  Width: 640"
  // the number starts at 0 + 5 + 4 = 9.
  return std::atoi(info.c_str() + at + name.size() + 4);
}

}  // namespace

std::optional<std::vector<ViewableWindow>> ViewableWindows(pid_t pid) {
  if (std::getenv("DISPLAY") == nullptr ||
      std::system("command -v xwininfo >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0)
    return std::nullopt;
  // Compared with the whole output of xprop, so the line break belongs to it, and pid 12 does not
  // match 123.
  const std::string ownedBy = "_NET_WM_PID(CARDINAL) = " + std::to_string(pid) + "\n";
  // Lines of the tree read: <id> "<title>": (...) geometry. Only the windows
  // that carry a title are asked for their owner and map state.
  std::istringstream tree(RunAndRead("xwininfo -root -tree 2>/dev/null"));
  std::vector<ViewableWindow> windows;
  std::string line;
  while (std::getline(tree, line)) {
    const size_t id = line.find("0x");
    const size_t open = line.find(" \"");
    // A title with a line break in it (a file's name) goes on over the
    // next lines of the report. (A title stands right after the id; the
    // class names come later, in brackets.)
    const bool titled = id != std::string::npos && open == line.find(' ', id);
    std::string more;
    while (titled && line.find("\":", open) == std::string::npos && std::getline(tree, more))
      line += "\n" + more;
    // The last quote and colon end the title, so the same pair inside a title does no harm. open
    // is the space before the first quote, which is why the title starts at open + 2 and an empty
    // one has close at open + 2 as well.
    const size_t close = line.rfind("\":");
    if (id == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close <= open + 1)
      continue;
    const std::string window = line.substr(id, line.find(' ', id) - id);
    if (RunAndRead("xprop -id " + window + " _NET_WM_PID 2>/dev/null") != ownedBy) continue;
    const std::string info = RunAndRead("xwininfo -id " + window + " 2>/dev/null");
    if (info.find("Map State: IsViewable") != std::string::npos)
      windows.push_back({line.substr(open + 2, close - open - 2), InfoNumber(info, "Width"),
                         InfoNumber(info, "Height"), window});
  }
  return windows;
}

std::optional<std::vector<std::string>> ViewableWindowTitles(pid_t pid) {
  std::optional<std::vector<ViewableWindow>> windows = ViewableWindows(pid);
  if (!windows) return std::nullopt;
  std::vector<std::string> titles;
  for (const ViewableWindow& window : *windows) titles.push_back(window.title);
  return titles;
}

std::string WindowRole(const std::string& id) {
  // WM_WINDOW_ROLE(STRING) = "role"
  const std::string line = RunAndRead("xprop -id " + id + " WM_WINDOW_ROLE 2>/dev/null");
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open) return {};
  // xprop writes the Latin-1 bytes above 127 as octal escapes.
  const std::string quoted = line.substr(open + 1, close - open - 1);
  std::string role;
  for (size_t at = 0; at < quoted.size(); ++at) {
    unsigned int byte = static_cast<unsigned char>(quoted[at]);
    if (quoted[at] == '\\' && at + 3 < quoted.size() &&
        std::isdigit(static_cast<unsigned char>(quoted[at + 1]))) {
      // "\344" is octal for 0xE4, which becomes the two UTF-8 bytes 0xC3 0xA4. Skipping 3 here and
      // 1 in the loop passes the whole escape.
      byte = static_cast<unsigned int>(std::stoi(quoted.substr(at + 1, 3), nullptr, 8));
      at += 3;
    }
    if (byte < 0x80) {
      role += static_cast<char>(byte);
    } else {
      role += static_cast<char>(0xC0 | (byte >> 6));
      role += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return role;
}

std::optional<std::vector<std::string>> ViewableWindowRoles(pid_t pid) {
  std::optional<std::vector<ViewableWindow>> windows = ViewableWindows(pid);
  if (!windows) return std::nullopt;
  std::vector<std::string> roles;
  for (const ViewableWindow& w : *windows) {
    // Windows without a role are left out, so there can be fewer roles than titles.
    if (std::string role = WindowRole(w.id); !role.empty()) roles.push_back(std::move(role));
  }
  return roles;
}

bool WaitForWindow(PlayerProcess& process, WindowBy by, const std::string& name,
                   milliseconds limit) {
  bool found = false;
  WaitFor(
      [&] {
        // True here only ends the wait; found stays false, as it does when the windows cannot be
        // seen.
        if (!process.Running()) return true;
        const std::optional<std::vector<std::string>> names =
            by == WindowBy::Title ? ViewableWindowTitles(process.pid())
                                  : ViewableWindowRoles(process.pid());
        if (!names) return true;
        found = std::find(names->begin(), names->end(), name) != names->end();
        return found;
      },
      limit);
  return found;
}

int CaptionSeconds(const std::string& title) {
  const size_t slash = title.rfind('/');
  if (slash == std::string::npos) return -1;
  // Takes the word that ends at the last slash: "clip 0:01:05/0:03:00" gives "0:01:05", so 65
  // seconds.
  const size_t space = title.rfind(' ', slash);
  const size_t from = space == std::string::npos ? 0 : space + 1;
  int h = 0, m = 0, s = 0;
  if (std::sscanf(title.substr(from, slash - from).c_str(), "%d:%2d:%2d", &h, &m, &s) != 3)
    return -1;
  return h * 3600 + m * 60 + s;
}

int CaptionSeconds(const std::vector<std::string>& titles) {
  for (const std::string& title : titles) {
    if (const int seconds = CaptionSeconds(title); seconds >= 0) return seconds;
  }
  return -1;
}

bool WaitUntilPlayed(PlayerProcess& process, int seconds, milliseconds limit) {
  bool played = false;
  WaitFor(
      [&] {
        if (!process.Running()) return true;
        const std::optional<std::vector<std::string>> titles = ViewableWindowTitles(process.pid());
        if (!titles) return true;
        // A title without a time counts as -1, so even a wait for 0 seconds needs a caption that
        // shows one.
        played = CaptionSeconds(*titles) >= seconds;
        return played;
      },
      limit);
  return played;
}

PlayerFolder::PlayerFolder(const std::string& folder, const std::string& source)
    : bin_(folder + "/bin"), program_(bin_ + "/tandomo") {
  fs::create_directories(bin_);
  fs::copy_file(source, program_, fs::copy_options::overwrite_existing);
  // The copy gets exactly read, write and execute for its owner, whatever the mode of the source.
  fs::permissions(program_, fs::perms::owner_all);
}

std::string PlayerFolder::ConfigPath() const { return bin_ + "/Tmp.cnf"; }
std::string PlayerFolder::PlaylistPath() const { return bin_ + "/Tmp.m4u"; }

std::string WhyWaylandPlayerTestsCannotRun(const std::string& folder,
                                           std::initializer_list<const char*> media) {
  if (!fs::exists(TANDOMO_PLAYER_PATH)) return "player not built";
  for (const char* name : media) {
    if (!fs::exists(MediaPath(name))) return "test media missing";
  }
  if (folder.find('.') != std::string::npos) return "temporary folder has a dot in its path";
  return {};
}

std::string WhyPlayerTestsCannotRun(const std::string& folder,
                                    std::initializer_list<const char*> media) {
  // Checked here as well as in the call below, so that a missing build is named before a missing
  // display.
  if (!fs::exists(TANDOMO_PLAYER_PATH)) return "player not built";
  if (std::getenv("DISPLAY") == nullptr) return "no X server (DISPLAY unset)";
  if (std::system("command -v xwininfo >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0)
    return "xwininfo or xprop (x11-utils) missing";
  return WhyWaylandPlayerTestsCannotRun(folder, media);
}

bool PresetThisVersion() {
  return KeyValueStore(ProgramConfigFolder())
      .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.175")
      .ok();
}

}  // namespace tandomo::test
