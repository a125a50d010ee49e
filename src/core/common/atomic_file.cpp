#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tandomo {

namespace {

// A link is followed to the file it names, so that the new file takes the
// target's place and the link stays. A relative target is read from the
// link's folder; a dangling link names the file to create. After 40 links
// the path is taken as it stands (the rename then replaces the last link).
std::string WriteTarget(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
    target.resize(static_cast<size_t>(n));
    if (target.front() != '/') {
      const size_t slash = at.rfind('/');
      target = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + target;
    }
    at = std::move(target);
  }
  return at;
}

// The permission bits the new file gets: those of the file it replaces, or
// 0644 for a file that did not exist.
mode_t ModeFor(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0644;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer;
  if (Status opened = writer.Open(path); !opened) return opened;
  if (Status written = writer.Write(bytes); !written) return written;
  return writer.Commit();
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

// The error number comes in as a value because the calls in Discard may overwrite errno.
Status AtomicFileWriter::Fail(const std::string& what, int error) {
  Discard();
  return Error{ErrorCode::Io, what + path_ + ": " + std::strerror(error)};
}

Status AtomicFileWriter::Open(const std::string& path) {
  Discard();
  synced_ = false;
  path_ = WriteTarget(path);
  temp_ = path_ + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0)
    return Error{ErrorCode::CannotOpen, "Cannot create file " + path + ": " + std::strerror(errno)};
  ::fchmod(fd_, ModeFor(path_));
  return Status::Ok();
}

Status AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return Error{ErrorCode::Io, "Cannot write file " + path_ + ": not open"};
  synced_ = false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of nothing counts as a full disk.
    if (n <= 0) return Fail("Cannot write file ", n < 0 ? errno : ENOSPC);
    written += static_cast<size_t>(n);
  }
  return Status::Ok();
}

Status AtomicFileWriter::Sync() {
  if (fd_ < 0) return Error{ErrorCode::Io, "Cannot write file " + path_ + ": not open"};
  if (::fsync(fd_) != 0) return Fail("Cannot write file ", errno);
  synced_ = true;
  return Status::Ok();
}

Status AtomicFileWriter::Commit() {
  if (fd_ < 0) return Error{ErrorCode::Io, "Cannot write file " + path_ + ": not open"};
  if (!synced_ && ::fsync(fd_) != 0) return Fail("Cannot write file ", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return Error{ErrorCode::Io, "Cannot write file " + path_ + ": " + std::strerror(error)};
  }
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return Error{ErrorCode::Io, "Cannot replace file " + path_ + ": " + std::strerror(error)};
  }
  return Status::Ok();
}

}  // namespace tandomo
