/*
 * Replaces a file by filling a temporary one beside it and renaming that into place. An open fd_
 * means that a temporary file exists and is still to be removed, which is what Discard, and
 * through it the destructor, relies on. Failures in Write and in the flush go through Fail, which
 * closes and deletes before reporting.
 */
#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tandomo {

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
  path_ = path;
  // The same folder keeps both names on one file system, which rename needs.
  temp_ = path + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0)
    return Error{ErrorCode::CannotOpen, "Cannot create file " + path + ": " + std::strerror(errno)};
  ::fchmod(fd_, 0644);
  return Status::Ok();
}

Status AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return Error{ErrorCode::Io, "Cannot write file " + path_ + ": not open"};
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

Status AtomicFileWriter::Commit() {
  if (fd_ < 0) return Error{ErrorCode::Io, "Cannot write file " + path_ + ": not open"};
  if (::fsync(fd_) != 0) return Fail("Cannot write file ", errno);
  const int fd = fd_;
  // Cleared before closing so that Discard cannot close the descriptor twice. From here on Discard
  // does nothing, so each failure below unlinks the temporary file itself.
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
