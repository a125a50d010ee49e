/*
 * Starts an Xvfb server and, when asked, openbox and trayer on it, and points DISPLAY at it for
 * this process and its later children. The constructor saves the old DISPLAY, checks the programs
 * and runs Start until one attempt succeeds, calling EndChildren after each failed one. Start
 * works in a fixed order: server, display number, socket, DISPLAY, then clients, because the
 * clients find the server through DISPLAY. Pids gather in children_ in starting order, which
 * EndChildren walks backwards.
 */
#include "support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo::test {

namespace {

using std::chrono::milliseconds;

constexpr int kStarts = 6;
// Applies to each wait separately (display number, socket, each client), so one start can take
// several times this long.
constexpr milliseconds kServerLimit{30'000};

// The name is pasted unquoted into a shell line, so it must be a plain program name.
bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The server of display number takes connections on its socket.
bool Answers(const std::string& number) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Number "99" gives /tmp/.X11-unix/X99.
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", number.c_str());
  // The kernel completes this as soon as a socket listens there; no X request is sent.
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// The display number the server writes to the pipe, "" when it ended or
// wrote nothing within the limit.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  // One deadline covers all the bytes, so a slow writer cannot stretch the limit byte by byte.
  const auto end = std::chrono::steady_clock::now() + kServerLimit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) != 1) return {};
    char c = 0;
    // poll also returns 1 when the write end closes; read then gives 0, which tells an ended
    // server from a silent one.
    if (::read(fd, &c, 1) != 1) return {};  // the server ended
    if (c == '\n') return number;
    number += c;
  }
}

// Blank lines are skipped, so a trailing empty line does not hide the message; a file that cannot
// be opened gives "".
std::string LastLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::string last;
  while (std::getline(file, line))
    if (!line.empty()) last = line;
  return last;
}

}  // namespace

// Reads until the command closes its output, with no time limit. The exit status is dropped, so a
// command that fails silently and one that prints nothing both give "".
std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

PrivateDisplay::PrivateDisplay(Options options) {
  // Saved before the first Start overwrites it; EndChildren puts it back after every failed
  // attempt as well as at the end.
  if (const char* display = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    oldDisplay_ = display;
  }
  std::vector<std::string> needed = {"Xvfb"};
  if (options.WindowManager) needed.push_back("openbox");
  if (options.TrayHost) needed.push_back("trayer");
  // WaitForClient looks for the clients' windows with xwininfo.
  if (options.WindowManager || options.TrayHost) needed.push_back("xwininfo");
  for (const std::string& program : needed) {
    if (!HasProgram(program)) {
      why_ = program + " is not installed";
      return;
    }
  }
  // Seeded with the pid so that test processes running side by side draw different pauses: a draw
  // of 1234 gives 100 + 1234 % 400 = 134 ms, and the range is 100 to 499 ms.
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  for (int start = 1; start <= kStarts; ++start) {
    const std::string failed = Start(options);
    if (failed.empty()) {
      ok_ = true;
      why_.clear();
      return;
    }
    why_ = failed + " (" + std::to_string(start) + " starts)";
    // Ends whatever the failed attempt did bring up, so the next one begins with an empty
    // children_ and the old DISPLAY.
    EndChildren();
    // Apart from the other servers that start now.
    std::this_thread::sleep_for(milliseconds(100 + random() % 400));
  }
}

// On failure it returns at once and leaves its processes in children_ for the caller to end.
std::string PrivateDisplay::Start(const Options& options) {
  int fds[2];
  // Close-on-exec keeps both ends out of exec'd programs; the server's child lifts it for the one
  // end it needs.
  if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
  const TempDir logs;
  const std::string log = logs.File("xvfb.log");
  const pid_t server = ::fork();
  if (server == 0) {
    // The write end stays open across the exec; the read end does not.
    ::fcntl(fds[1], F_SETFD, 0);
    // The server's stderr goes to the log, from which LastLine takes the reason for a failed
    // start.
    if (std::freopen(log.c_str(), "w", stderr) == nullptr) ::_exit(126);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", options.Screen.c_str(),
             "-nolisten", "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  if (server < 0) {
    ::close(fds[0]);
    return "no fork";
  }
  // Recorded before any check, so a server that never answers is still ended, and first, so it is
  // ended last. This process has closed its own write end by now; otherwise the read below would
  // see no end of file when the server dies.
  children_.push_back(server);
  const std::string number = ReadDisplayNumber(fds[0]);
  ::close(fds[0]);
  if (number.empty() || !WaitFor([&] { return Answers(number); }, milliseconds(kServerLimit)))
    return "Xvfb did not start: " + LastLine(log);
  // Must come before the clients: they inherit DISPLAY at fork, and so does the xwininfo that
  // WaitForClient runs.
  name_ = ":" + number;
  ::setenv("DISPLAY", name_.c_str(), 1);
  if (options.WindowManager) {
    Spawn({"openbox", "--sm-disable"});
    if (!WaitForClient("Openbox")) return "openbox did not come up";
  }
  if (options.TrayHost) {
    Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
           "--heighttype", "pixel", "--height", "24"});
    if (!WaitForClient("panel")) return "trayer did not come up";
  }
  return {};
}

// Gives each child 2 s after SIGTERM, then kills and reaps it. Calling it again with no children
// only restores DISPLAY.
void PrivateDisplay::EndChildren() {
  // Clients first, the server last.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    ::kill(*it, SIGTERM);
    int status = 0;
    const pid_t child = *it;
    // waitpid gives 0 only while the child still runs; an error also ends the wait, so a pid that
    // cannot be waited for does not use up the 2 s.
    if (!WaitFor([&] { return ::waitpid(child, &status, WNOHANG) != 0; }, milliseconds(2000))) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
  }
  children_.clear();
  name_.clear();
  if (hadDisplay_)
    ::setenv("DISPLAY", oldDisplay_.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

// After a failed constructor children_ is already empty, and this only restores DISPLAY.
PrivateDisplay::~PrivateDisplay() { EndChildren(); }

// Does not report a failed exec: the child exits with 127, and Start notices only when
// WaitForClient times out.
pid_t PrivateDisplay::Spawn(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp needs the list to end with a null pointer.
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  children_.push_back(pid);
  return pid;
}

bool PrivateDisplay::WaitForClient(const std::string& name) {
  // xwininfo prints window names and classes in double quotes; searching with them makes "panel"
  // match as a whole name, not as part of "panel2".
  const std::string needle = "\"" + name + "\"";
  return WaitFor(
      [&] { return ShellOutput("xwininfo -root -tree").find(needle) != std::string::npos; },
      milliseconds(kServerLimit));
}

}  // namespace tandomo::test
