#include "core/playlist/display_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/text_codec.h"
#include "core/playlist/open_error.h"
#include "core/playlist/stream_address.h"
#include "core/tags/avi_tag_layout.h"
#include "core/tags/avi_tag_region.h"
#include "core/tags/avi_tag_scan.h"

namespace tandomo {

namespace {

struct FileFacts {
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// A file opened for reading, closed when the object goes.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Non-blocking, so that a named pipe with a video's name cannot stall the
  // playlist; a folder counts as a file that cannot be opened.
  Result<FileFacts> Open(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return CannotOpenFileError(path);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return CannotOpenFileError(path);
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) return CannotOpenFileError(path);
    return FileFacts{static_cast<std::uint64_t>(info.st_size), info.st_mtime};
  }

  // The tag when the file carries one in a region the tag editor can write:
  // the same test and reader as HasTagArea and ReadTag, on one open of the
  // file instead of one for each. The region proper (up to offset 10240) is
  // read first; the scan is run again on everything it may look at only when
  // the region alone does not settle it. A file that cannot be read there has
  // no tag.
  std::optional<TAviTag> Tag() const {
    char bytes[kTagScanReadLimit - kTagRegionFirst];
    constexpr size_t kRegion = static_cast<size_t>(kTagRegionSpace) + kChunkHeadSize;
    size_t got = 0;
    bool atEof = false;
    if (!ReadFrom(bytes, kRegion, got, atEof)) return std::nullopt;
    if (!atEof) {
      const std::string_view region(bytes, got);
      Result<TagScan> scan = ScanTagRegion(region, false);
      if (scan && scan->found && static_cast<size_t>(scan->zeroRun) + scan->consumed <= got) {
        if (!IsWritableTagArea(region, *scan)) return std::nullopt;
        return std::move(scan->texts);
      }
      if (!ReadFrom(bytes, sizeof bytes, got, atEof)) return std::nullopt;
    }
    const std::string_view all(bytes, got);
    Result<TagScan> scan = ScanTagRegion(all, atEof);
    if (!scan || !IsWritableTagArea(all, *scan)) return std::nullopt;
    return std::move(scan->texts);
  }

 private:
  // Reads on from offset 8700 + got until want bytes are there or the file
  // ends (atEof).
  bool ReadFrom(char* bytes, size_t want, size_t& got, bool& atEof) const {
    while (got < want) {
      const ssize_t n = ::pread(fd_, bytes + got, want - got,
                                static_cast<off_t>(kTagRegionFirst + static_cast<int64_t>(got)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) {
        atEof = true;
        break;
      }
      got += static_cast<size_t>(n);
    }
    return true;
  }

  int fd_ = -1;
};

std::string LocalYear(std::time_t time) {
  std::tm local{};
  if (::localtime_r(&time, &local) == nullptr) return {};
  return std::to_string(local.tm_year + 1900);
}

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The last component of the folder holding the file: "" for a file in "/".
std::string_view AlbumOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view folder = path.substr(0, slash);
  return FileNameOf(folder);
}

// A name seen as characters: UTF-8 sequences when the name is UTF-8, single
// bytes otherwise. Positions are counted from 1, as the rules are written.
class Characters {
 public:
  explicit Characters(std::string_view text) : text_(text) {
    const bool utf8 = IsValidUtf8(text);
    for (size_t i = 0; i < text.size(); ++i) {
      if (!utf8 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts_.push_back(i);
    }
    starts_.push_back(text.size());
  }

  long Length() const { return static_cast<long>(starts_.size()) - 1; }

  // Position (from 1) of the first occurrence of needle, 0 when there is none.
  long Find(std::string_view needle) const {
    const size_t at = text_.find(needle);
    if (at == std::string_view::npos) return 0;
    const auto it = std::lower_bound(starts_.begin(), starts_.end(), at);
    return static_cast<long>(it - starts_.begin()) + 1;
  }

  // Up to count characters from position start; nothing when count <= 0.
  std::string Copy(long start, long count) const {
    if (count <= 0 || start > Length()) return {};
    if (start < 1) start = 1;
    const long first = start - 1;
    const long last = std::min(Length(), first + count);
    return std::string(text_.substr(starts_[first], starts_[last] - starts_[first]));
  }

 private:
  std::string_view text_;
  std::vector<size_t> starts_;  // byte offset of each character, then the size
};

TAviTag GuessFromName(const std::string& path, std::time_t modified) {
  const Characters name(FileNameOf(path));
  long sep = name.Find(" - ");
  long sepLength = 3;
  if (sep == 0) {
    sep = name.Find("-");
    sepLength = 1;
  }
  const long open = name.Find("(");
  const long close = name.Find(")");

  TAviTag guess;
  if (open > 0 && close > 0) {
    guess.Artist = name.Copy(1, name.Find(" (") > 0 ? open - 2 : open - 1);
    guess.Title = name.Copy(open + 1, close - open - 1);
  } else {
    guess.Artist = name.Copy(1, sep - 1);
    guess.Title = name.Copy(sep + sepLength, name.Length() - sep - sepLength - 3);
  }
  guess.Year = LocalYear(modified);
  guess.Album = std::string(AlbumOf(path));
  guess.Comment = "Not Avi";
  return guess;
}

}  // namespace

Result<std::uint64_t> FileSizeOf(const std::string& path) {
  ReadOnlyFile file;
  const Result<FileFacts> facts = file.Open(path);
  if (!facts) return facts.error();
  return facts->size;
}

std::string AlbumFromPath(const std::string& path) { return std::string(AlbumOf(path)); }

TAviTag ParseFileName(const std::string& path) {
  struct stat info {};
  if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0)
    return {};
  return GuessFromName(path, info.st_mtime);
}

std::string ComposeDisplayName(const PlaylistEntry& entry) {
  std::string text;
  text.reserve(entry.Artist.size() + entry.Title.size() + entry.Album.size() + entry.Year.size() +
               8);
  text.append(entry.Artist).append(" - ").append(entry.Title).append(" [");
  text.append(entry.Album).append("; ").append(entry.Year).append("]");
  return CutToField(text, PlaylistEntry::kMaxDisplayName);
}

Result<PlaylistEntry> BuildEntry(const std::string& path) {
  // An address has nothing on the disk to read: it shows as itself until the
  // engine names the stream.
  if (IsStreamAddress(path)) {
    PlaylistEntry entry;
    entry.FilePath = CutToField(path, PlaylistEntry::kMaxFilePath);
    entry.DisplayName = AddressDisplayName(path);
    return entry;
  }
  ReadOnlyFile file;
  const Result<FileFacts> facts = file.Open(path);
  if (!facts) return facts.error();

  std::optional<TAviTag> tag;
  if (facts->size > kMinTaggedFileSize) tag = file.Tag();
  TAviTag strings = tag ? std::move(*tag) : GuessFromName(path, facts->modified);
  if (strings.Artist.empty()) strings.Artist = "Unknown";
  if (strings.Title.empty()) strings.Title = std::string(FileNameOf(path));
  if (strings.Year.empty()) strings.Year = LocalYear(facts->modified);

  PlaylistEntry entry;
  entry.FilePath = path;  // it opened, so it fits kMaxFilePath
  entry.Artist = CutToField(strings.Artist, PlaylistEntry::kMaxArtist);
  entry.Title = CutToField(strings.Title, PlaylistEntry::kMaxTitle);
  entry.Album = CutToField(strings.Album, PlaylistEntry::kMaxAlbum);
  entry.Year = CutToField(strings.Year, PlaylistEntry::kMaxYear);
  entry.Comment = CutToField(strings.Comment, PlaylistEntry::kMaxComment);
  entry.DisplayName = ComposeDisplayName(entry);
  return entry;
}

}  // namespace tandomo
