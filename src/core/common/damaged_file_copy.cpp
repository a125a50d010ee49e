/*
 * Keeps a damaged file under a second name beside it. KeepDamagedCopy looks for a free name, stops
 * early when the last taken one holds the same content, then tries a hard link and falls back to
 * writing a copy. The file at the original path stays in place.
 */
#include "core/common/damaged_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

// lstat, so that a dangling link also counts as a taken name.
bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Only a regular file is read: a folder or a device is no copy's source.
std::optional<std::string> ReadAll(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Same size and same bytes.
bool SameContent(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
  // Two names of one file, as after an earlier hard link: equal without reading.
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  const std::optional<std::string> x = ReadAll(a);
  const std::optional<std::string> y = ReadAll(b);
  return x && y && *x == *y;
}

}  // namespace

Status KeepDamagedCopy(const std::string& path, std::optional<std::string_view> bytes) {
  std::string backup = path + ".corrupt";
  std::string latest;
  // With ".corrupt" and ".corrupt.2" present, this ends with latest at ".corrupt.2" and backup at
  // ".corrupt.3".
  for (int n = 2; PathExists(backup); ++n) {
    if (n > 1000) return Error{ErrorCode::Io, "Cannot keep a copy of the damaged file " + path};
    latest = backup;
    backup = path + ".corrupt." + std::to_string(n);
  }
  if (!latest.empty() && SameContent(path, latest)) return Status::Ok();
  // A hard link shares its bytes with path, so it preserves them only while path is later replaced
  // by a rename, not rewritten in place.
  if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return Status::Ok();
  // Saved at once, because the calls below may change errno before the message is built.
  const int linkError = errno;
  if (bytes) return WriteFileAtomically(backup, *bytes);
  if (const std::optional<std::string> read = ReadAll(path))
    return WriteFileAtomically(backup, *read);
  return Error{ErrorCode::Io, "Cannot keep a copy of the damaged file " + path + " as " + backup +
                                  ": " + std::strerror(linkError)};
}

}  // namespace tandomo
