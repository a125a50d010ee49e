/*
 * Reads and writes the tag region through a descriptor that a TagRegionFile owns from Open to its
 * destructor. Each read and write names its file offset, so the descriptor's own position plays no
 * part and ReadRegion can be repeated before a write.
 */
#include "core/tags/tag_region_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/tags/avi_tag_layout.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

std::string Reason() { return std::strerror(errno); }

}  // namespace

Result<TagRegionFile> TagRegionFile::Open(const std::string& path, Mode mode) {
  const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0)
    return Error{ErrorCode::CannotOpen,
                 FillText(Texts().Text(Msg::MsgCannotOpenBecause), {path, Reason()})};
  return TagRegionFile(fd, path);
}

TagRegionFile::~TagRegionFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from object is left with -1, which the destructor skips, so the descriptor is closed
// once.
TagRegionFile::TagRegionFile(TagRegionFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

Result<RegionBytes> TagRegionFile::ReadRegion() const {
  RegionBytes region;
  region.bytes.resize(static_cast<size_t>(kTagScanReadLimit - kTagRegionFirst));
  size_t got = 0;
  // pread may return fewer bytes than asked for, so the loop goes on from got until the buffer is
  // full or the file ends.
  while (got < region.bytes.size()) {
    const ssize_t n = ::pread(fd_, region.bytes.data() + got, region.bytes.size() - got,
                              static_cast<off_t>(kTagRegionFirst) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return Error{ErrorCode::Io,
                   FillText(Texts().Text(Msg::MsgCannotReadBecause), {path_, Reason()})};
    if (n == 0) {
      // Set only when a read meets the end: a buffer filled exactly leaves atEof false, even if
      // the file ends there.
      region.atEof = true;
      break;
    }
    got += static_cast<size_t>(n);
  }
  region.bytes.resize(got);
  return region;
}

Status TagRegionFile::WriteAt(int64_t offset, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, since repeating it could loop for ever.
    if (n <= 0)
      return Error{ErrorCode::Io,
                   FillText(Texts().Text(Msg::MsgCannotWriteBecause), {path_, Reason()})};
    done += static_cast<size_t>(n);
  }
  // pwrite may return before the data is on the disk, so Ok has to wait for fsync. With empty
  // bytes only the fsync runs.
  if (::fsync(fd_) != 0)
    return Error{ErrorCode::Io,
                 FillText(Texts().Text(Msg::MsgCannotWriteBecause), {path_, Reason()})};
  return Status::Ok();
}

}  // namespace tandomo
