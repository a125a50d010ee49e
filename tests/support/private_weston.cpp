/*
 * Runs a weston compositor in a runtime folder of its own and takes pictures of its output. The
 * constructor forks weston, waits until its socket accepts a connection and only then changes this
 * process's environment and becomes Current(). Screenshot runs weston-screenshooter as a second
 * child against the same socket and copies its picture out. The runtime folder holds the socket,
 * the log and the screenshot folders, so the destructor ends weston before removing it.
 */
#include "support/private_weston.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "support/wait_for.h"

namespace tandomo::test {

namespace {

namespace fs = std::filesystem;

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A socket file alone is not enough: connect succeeds only once something listens on it.
bool Connects(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The last byte stays zero from the initialisation above, so the path is terminated even when
  // strncpy adds no null.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// Waits up to ms for the child to end; ends it by force after that. True when
// it ended by itself with status 0.
bool Reap(pid_t pid, int ms) {
  int status = 0;
  // waitpid stores the status in the same call that reaps the child, so the line below can read it
  // directly.
  if (WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, ms))
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

// Top of a chain linked through previous_: each compositor that comes up puts itself here, and its
// destructor hands the place back.
const PrivateWeston* current = nullptr;

}  // namespace

const PrivateWeston* PrivateWeston::Current() { return current; }

// Each failure sets why_ and returns with ok_ still false; the destructor cleans up whatever had
// been made by then.
PrivateWeston::PrivateWeston(Options options) : width_(options.Width), height_(options.Height) {
  for (const char* program : {"weston", "weston-screenshooter"}) {
    if (!HasProgram(program)) {
      why_ = std::string(program) + " is not installed";
      return;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "tandomo-weston-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of pattern, which then
  // holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    why_ = "no runtime folder";
    return;
  }
  runtimeDir_ = pattern;  // mkdtemp makes it 0700, as a runtime folder must be
  // The last part must equal the name given to --socket below, as weston creates its socket under
  // that name in XDG_RUNTIME_DIR.
  socket_ = runtimeDir_ + "/wayland-test";

  if (const char* value = std::getenv("WAYLAND_DISPLAY")) {
    hadWaylandDisplay_ = true;
    oldWaylandDisplay_ = value;
  }
  if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
    hadRuntimeDir_ = true;
    oldRuntimeDir_ = value;
  }

  const std::string width = "--width=" + std::to_string(width_);
  const std::string height = "--height=" + std::to_string(height_);
  const std::string log = "--log=" + runtimeDir_ + "/weston.log";
  if (options.OnXServer && std::getenv("DISPLAY") == nullptr) {
    why_ = "no X server for weston's X11 backend";
    return;
  }
  // The child changes only its own copy of the environment; this process keeps its values until
  // the socket answers.
  weston_ = ::fork();
  if (weston_ == 0) {
    ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");  // else weston would nest into that compositor
    // Only the X11 backend needs the X server.
    if (!options.OnXServer) ::unsetenv("DISPLAY");
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    // --socket takes a name inside XDG_RUNTIME_DIR. The X11 backend draws
    // with GL unless told otherwise; the headless one only when told.
    const char* backend =
        options.OnXServer ? "--backend=x11-backend.so" : "--backend=headless-backend.so";
    // execlp needs some argument in this place; for the X11 backend it is the idle option that
    // follows anyway, repeated without effect.
    const char* renderer = options.OnXServer ? "--idle-time=0" : "--use-gl";
    ::execlp("weston", "weston", backend, renderer, width.c_str(), height.c_str(),
             "--socket=wayland-test", "--idle-time=0", "--no-config", "--debug", log.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (weston_ < 0) {
    why_ = "could not start weston";
    return;
  }
  bool ended = false;
  // Checks for an early exit before trying the socket, so a weston that dies at once ends the wait
  // instead of using up the whole limit.
  const bool up = WaitFor([&] {
    int status = 0;
    ended = ::waitpid(weston_, &status, WNOHANG) == weston_;
    return ended || Connects(socket_);
  });
  if (ended) {
    // Already reaped above, so the pid may belong to another process; -1 keeps the destructor from
    // signalling it.
    weston_ = -1;
    why_ = "weston ended at start: " + Log();
    return;
  }
  if (!up) {
    // weston_ stays set here, as the process still runs and the destructor has to end it.
    why_ = "weston's socket did not answer: " + Log();
    return;
  }
  ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
  ok_ = true;
  // Reached only on success, so a compositor that failed never shows up in Current().
  previous_ = current;
  current = this;
}

PrivateWeston::~PrivateWeston() {
  // One that is not on top, or never came up, leaves the chain's top alone.
  if (current == this) current = previous_;
  if (weston_ > 0) {
    ::kill(weston_, SIGTERM);
    // Must finish before the folder is removed, since weston keeps its socket and log there.
    Reap(weston_, 3000);
  }
  if (hadWaylandDisplay_)
    ::setenv("WAYLAND_DISPLAY", oldWaylandDisplay_.c_str(), 1);
  else
    ::unsetenv("WAYLAND_DISPLAY");
  if (hadRuntimeDir_)
    ::setenv("XDG_RUNTIME_DIR", oldRuntimeDir_.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
  if (!runtimeDir_.empty()) {
    // The overload with an error code does not throw for a file that cannot be removed, which
    // matters in a destructor.
    std::error_code ignored;
    fs::remove_all(runtimeDir_, ignored);
  }
}

// Blocks for up to 10 s while the screenshooter runs. The picture goes from a folder inside
// runtimeDir_ to pngPath, and that folder is removed on both outcomes.
bool PrivateWeston::Screenshot(const std::string& pngPath, std::string* why) const {
  // Lets each failure be a single return; callers that pass no why just get false.
  auto fail = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  if (!ok_) return fail("no compositor: " + why_);
  // The screenshooter writes wayland-screenshot-<time>.png into its working
  // folder: a fresh one per shot, so that the file found is this shot's.
  std::string folder = runtimeDir_ + "/shot-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return fail("no folder for the shot");
  const pid_t shooter = ::fork();
  if (shooter == 0) {
    // Done in the child, so the test's own working folder does not change.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execlp("weston-screenshooter", "weston-screenshooter", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (shooter < 0) return fail("could not start weston-screenshooter");
  // The result only chooses the message below: a picture that was written counts even if the
  // program ended badly.
  const bool exited = Reap(shooter, 10000);
  std::error_code error;
  std::string shot;
  // With an error code, a folder that cannot be read gives an empty loop, which ends as "no
  // picture".
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".png") shot = entry.path().string();
  if (shot.empty()) {
    fs::remove_all(folder, error);
    return fail(exited ? "weston-screenshooter wrote no picture"
                       : "weston-screenshooter failed or hung");
  }
  // A copy also works when pngPath lies on another file system, where a rename would fail.
  fs::copy_file(shot, pngPath, fs::copy_options::overwrite_existing, error);
  fs::remove_all(folder, error);
  if (!fs::exists(pngPath)) return fail("could not write " + pngPath);
  return true;
}

// Reads the file anew on each call and gives "" when weston has not made it yet. The constructor
// uses it too, before ok_ is set.
std::string PrivateWeston::Log() const {
  std::ifstream in(runtimeDir_ + "/weston.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tandomo::test
