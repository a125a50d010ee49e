/*
 * Keeps the paths that are too long for a playlist record in a text file beside the playlist.
 * After a header and the record count, each long path has a line with its record index and byte
 * length, then the path itself. Decoding accepts the text as a whole or not at all, and
 * WholeM4uPath uses a stored path only if it agrees with the one in the record, so a playlist
 * changed on its own falls back to its own fields.
 */
#include "core/playlist/m4u_long_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/common/atomic_file.h"
#include "core/playlist/m4u_format.h"

namespace tandomo {

namespace {

constexpr std::string_view kHeader = "Tandomo playlist paths 1\n";
constexpr std::string_view kRecords = "records ";

// Reads a decimal number ended by `end` from text at *at.
bool ReadNumber(std::string_view text, size_t* at, char end, size_t* value) {
  const char* first = text.data() + *at;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, *value);
  // ptr is compared with last before it is read, so a number at the very end of the text fails
  // instead of reading past it. An overflowing number fails through ec. From "12 300" with a space
  // as end, the value is 12 and *at moves to 3.
  if (ec != std::errc() || ptr == first || ptr == last || *ptr != end) return false;
  *at = static_cast<size_t>(ptr - text.data()) + 1;
  return true;
}

// Longest text the file can hold for recordCount records: each path with its
// line of numbers.
size_t MaxFileBytes(size_t recordCount) {
  // 48 covers two numbers of up to 20 digits, a space and two line ends (43 bytes); 32 covers the
  // count line (at most 29).
  return kHeader.size() + 32 + recordCount * (PlaylistEntry::kMaxFilePath + 48);
}

}  // namespace

std::string M4uLongPathsFileOf(const std::string& playlistPath) { return playlistPath + ".paths"; }

std::string EncodeM4uLongPaths(const std::vector<PlaylistEntry>& entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& path = entries[i].FilePath;
    if (path.size() <= kM4uPathField) continue;
    // The header waits for the first long path, so an empty text means there is none;
    // WriteM4uLongPaths relies on that.
    if (text.empty()) {
      text.append(kHeader).append(kRecords).append(std::to_string(entries.size())).append("\n");
    }
    // The index is the position among all entries, short paths counted. The byte length lets a
    // path contain line breaks.
    text.append(std::to_string(i)).append(" ").append(std::to_string(path.size())).append("\n");
    text.append(path).append("\n");
  }
  return text;
}

std::map<size_t, std::string> DecodeM4uLongPaths(std::string_view text, size_t recordCount) {
  std::map<size_t, std::string> paths;
  if (text.substr(0, kHeader.size()) != kHeader) return {};
  size_t at = kHeader.size();
  if (text.substr(at, kRecords.size()) != kRecords) return {};
  at += kRecords.size();
  size_t count = 0;
  // A different count means the playlist no longer has the records these indexes were written for.
  if (!ReadNumber(text, &at, '\n', &count) || count != recordCount) return {};
  while (at < text.size()) {
    size_t index = 0;
    size_t length = 0;
    if (!ReadNumber(text, &at, ' ', &index) || !ReadNumber(text, &at, '\n', &length)) return {};
    // The order matters: the limit on length keeps length + 1 from wrapping, and the size test
    // keeps the last index inside the text.
    if (index >= recordCount || length > PlaylistEntry::kMaxFilePath ||
        text.size() - at < length + 1 || text[at + length] != '\n')
      return {};
    paths[index] = std::string(text.substr(at, length));
    at += length + 1;
  }
  return paths;
}

std::string WholeM4uPath(const std::map<size_t, std::string>& longPaths, size_t index,
                         const std::string& fieldPath) {
  const auto it = longPaths.find(index);
  // The stored path, cut as for the record, must equal the field; if entries were reordered, the
  // record's own path wins.
  if (it == longPaths.end() || CutToField(it->second, kM4uPathField) != fieldPath) return fieldPath;
  return it->second;
}

std::map<size_t, std::string> ReadM4uLongPaths(const std::string& playlistPath) {
  struct stat list {};
  if (::stat(playlistPath.c_str(), &list) != 0 || !S_ISREG(list.st_mode)) return {};
  // The division drops a partial last record: 2744 bytes count as 2.
  const size_t recordCount = static_cast<size_t>(list.st_size) / kM4uRecordSize;
  const std::string file = M4uLongPathsFileOf(playlistPath);
  // Non-blocking, so that a named pipe of that name cannot stall the load.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {};
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<size_t>(info.st_size) <= MaxFileBytes(recordCount)) {
    text.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // The file may have shrunk since fstat; what was read is kept and left to the decoder to
      // judge.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  return DecodeM4uLongPaths(text, recordCount);
}

Status WriteM4uLongPaths(const std::string& playlistPath,
                         const std::vector<PlaylistEntry>& entries) {
  const std::string file = M4uLongPathsFileOf(playlistPath);
  const std::string text = EncodeM4uLongPaths(entries);
  // With no long path left, an older file has to go, or it would stay beside a playlist it does
  // not belong to.
  if (!text.empty()) return WriteFileAtomically(file, text);
  // Only a file that begins as this program writes it is removed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Status::Ok();
  char head[kHeader.size()];
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  // A file shorter than the header or with another beginning is left alone. One that vanished in
  // the meantime (ENOENT) counts as removed.
  if (n == static_cast<ssize_t>(sizeof head) && std::string_view(head, sizeof head) == kHeader &&
      ::unlink(file.c_str()) != 0 && errno != ENOENT)
    return Error{ErrorCode::Io, "Cannot remove file " + file + ": " + std::strerror(errno)};
  return Status::Ok();
}

}  // namespace tandomo
