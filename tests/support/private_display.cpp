/*
 * Starts an X server as a child process, points DISPLAY at it, and optionally adds a window
 * manager and a tray host as its clients. The constructor goes in stages: look for the programs,
 * fork the server, read its display number from a pipe, then start the clients, which find the
 * server through DISPLAY. A stage that fails leaves its reason in why_ and returns with ok_ still
 * false. Started processes are kept in children_ in start order, and the destructor walks that
 * list backwards, also after a failed stage.
 */
#include "support/private_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tandomo::test {

namespace {

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// A command that cannot be started and one that prints nothing both give "", and the exit status
// is dropped.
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
  // Copied before setenv below replaces it; hadDisplay_ tells an unset variable from an empty one.
  if (const char* display = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    oldDisplay_ = display;
  }
  std::vector<std::string> needed = {"Xvfb", "xwininfo", "xdotool"};
  if (options.WindowManager) needed.push_back("openbox");
  if (options.TrayHost) needed.push_back("trayer");
  for (const std::string& program : needed) {
    if (!HasProgram(program)) {
      why_ = program + " is not installed";
      return;
    }
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  const pid_t server = ::fork();
  if (server == 0) {
    ::close(fds[0]);
    // The descriptor number is passed as text, and the write end stays open across exec because
    // pipe() does not set close-on-exec.
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  children_.push_back(server);
  // With the parent's write end closed, a server that dies early gives end of file here instead of
  // a read that blocks forever. "7" and a newline become ":7".
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start";
    return;
  }
  name_ = ":" + number;
  ::setenv("DISPLAY", name_.c_str(), 1);
  if (options.WindowManager) {
    Spawn({"openbox", "--sm-disable"});
    if (!WaitForClient("Openbox")) {
      why_ = "openbox did not come up";
      return;
    }
  }
  if (options.TrayHost) {
    Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
           "--heighttype", "pixel", "--height", "24"});
    if (!WaitForClient("panel")) {
      why_ = "trayer did not come up";
      return;
    }
  }
  ok_ = true;
}

PrivateDisplay::~PrivateDisplay() {
  // Clients first, the server last.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    ::kill(*it, SIGTERM);
    int status = 0;
    // Up to 100 waits of 20 ms, about 2 s. Once waitpid has reaped the child, the call after the
    // loop returns -1, not 0, so SIGKILL goes only to one still running.
    for (int i = 0; i < 100 && ::waitpid(*it, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(*it, &status, WNOHANG) == 0) {
      ::kill(*it, SIGKILL);
      ::waitpid(*it, &status, 0);
    }
  }
  if (hadDisplay_)
    ::setenv("DISPLAY", oldDisplay_.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

pid_t PrivateDisplay::Spawn(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // A program that fails to exec is still listed here; it shows up only as WaitForClient timing
  // out.
  children_.push_back(pid);
  return pid;
}

bool PrivateDisplay::WaitForClient(const std::string& name) {
  // The quotes make the whole name match: "panel" is not found in "panel2".
  const std::string needle = "\"" + name + "\"";
  for (int i = 0; i < 200; ++i) {
    if (ShellOutput("xwininfo -root -tree").find(needle) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace tandomo::test
