/*
 * Turns the daemon's text lines into remote codes. Initialise connects first and only then builds
 * the tracker from the button map; until that has worked once, CurrentCode reports no key and
 * tries no connection. Each later poll moves the waiting bytes into partial_, hands complete lines
 * to the tracker and asks it for the code. An fd_ of -1 means there is no connection.
 */
#include "platform/lirc_source.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

constexpr size_t kMaxLineBytes = 1024;

// found tells a file that cannot be opened from an empty one: an empty map is kept as the user's
// own and not replaced by the defaults.
std::string ReadWholeFile(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  std::ostringstream text;
  if (found) text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string LircSource::DefaultSocketPath() {
  const char* path = std::getenv("LIRC_SOCKET_PATH");
  return path != nullptr && *path != '\0' ? path : "/var/run/lirc/lircd";
}

std::string LircSource::DefaultMapPath() {
  return WithTrailingSlash(ProgramConfigFolder()) + "lirc-buttons.txt";
}

LircSource::LircSource(std::string socketPath, std::string mapPath)
    : socketPath_(std::move(socketPath)), mapPath_(std::move(mapPath)) {}

LircSource::~LircSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool LircSource::Connect() {
  sockaddr_un address{};
  // The path must leave room for its closing zero byte, which the copy below includes.
  if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // Half a line from an earlier connection must not run into the first line of this one.
  partial_.clear();
  return true;
}

std::optional<int32_t> LircSource::Initialise() {
  // While connected, an edited map is not read again.
  if (fd_ >= 0) return 0;
  if (!Connect()) return std::nullopt;
  bool found = false;
  std::string text = ReadWholeFile(mapPath_, found);
  if (!found) {
    text = DefaultLircButtonMapText();
    // The defaults work without the file; it is written for the user to edit.
    const size_t slash = mapPath_.rfind('/');
    if (slash != std::string::npos) EnsureFolder(mapPath_.substr(0, slash));
    (void)WriteFileAtomically(mapPath_, text);
  }
  tracker_ = std::make_unique<LircCodeTracker>(ParseLircButtonMap(text));
  return 0;
}

void LircSource::ReadLines() {
  char buffer[512];
  for (;;) {
    // Reads until nothing is waiting. After "abc\nde" the tracker gets "abc", and "de" stays in
    // partial_ for the next read.
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      partial_.append(buffer, static_cast<size_t>(got));
      size_t newline;
      while ((newline = partial_.find('\n')) != std::string::npos) {
        // The view points into partial_ and holds only until the erase.
        tracker_->OnLine(std::string_view(partial_).substr(0, newline));
        partial_.erase(0, newline + 1);
      }
      // A line that never ends is dropped rather than kept growing.
      if (partial_.size() > kMaxLineBytes) partial_.clear();
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) {
      // The daemon went away: no key from now on.
      ::close(fd_);
      fd_ = -1;
    }
    return;
  }
}

int32_t LircSource::CurrentCode() {
  if (!tracker_) return kLircNoKey;
  // Counting from 0, the 25th poll without a connection tries again; the count then restarts
  // whether or not that worked.
  if (fd_ < 0 && ++pollsWithoutDaemon_ >= kReconnectPolls) {
    pollsWithoutDaemon_ = 0;
    (void)Connect();
  }
  if (fd_ >= 0) ReadLines();
  return tracker_->Poll();
}

}  // namespace tandomo
