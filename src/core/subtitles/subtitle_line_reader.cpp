#include "core/subtitles/subtitle_line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tandomo {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The first CR or LF of data[from, end), or end; sixteen bytes at a time.
size_t FindLineBreak(const char* data, size_t from, size_t end) {
  size_t i = from;
#if defined(__SSE2__)
  if (end - from >= 16) {
    const auto hits = [data](size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))));
    };
    for (; i + 16 <= end; i += 16) {
      if (const unsigned bits = hits(i); bits != 0) {
        return i + static_cast<size_t>(std::countr_zero(bits));
      }
    }
    if (i == end) return end;
    // The last few bytes: the sixteen that end the data, less those before i.
    const unsigned bits = hits(end - 16) >> (i - (end - 16));
    return bits != 0 ? i + static_cast<size_t>(std::countr_zero(bits)) : end;
  }
#endif
  while (i < end && data[i] != '\r' && data[i] != '\n') ++i;
  return i;
}

}  // namespace

Result<SubtitleLineReader> SubtitleLineReader::Open(const std::string& path, size_t bufferSize) {
  // Only regular files are read: a folder cannot be, a pipe could keep the
  // player waiting (O_NONBLOCK keeps the open itself from waiting for a
  // writer) and a device could deliver bytes without end.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return Error{ErrorCode::CannotOpen, "Cannot open file " + path};
  }
  // A small file needs no more room than its own size (a longer line than
  // the buffer holds makes it grow).
  if (static_cast<uint64_t>(info.st_size) < bufferSize) {
    bufferSize = static_cast<size_t>(info.st_size) + 1;
  }
  // The form of the text is told from the same first bytes whatever the
  // buffer's size.
  char head[kWideHeadBytes];
  ssize_t got = 0;
  do {
    got = ::pread(fd, head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  const WideDetection wide =
      DetectWideText(std::string_view(head, got > 0 ? static_cast<size_t>(got) : 0));
  return SubtitleLineReader(fd, path, bufferSize, wide);
}

SubtitleLineReader::SubtitleLineReader(int fd, std::string path, size_t bufferSize,
                                       WideDetection wide)
    : fd_(fd),
      path_(std::move(path)),
      buffer_(bufferSize < 16 ? 16 : bufferSize),
      detected_(wide) {}

SubtitleLineReader::SubtitleLineReader(SubtitleLineReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      finished_(other.finished_),
      started_(other.started_),
      detected_(other.detected_),
      wideForm_(other.wideForm_),
      wide_(std::move(other.wide_)),
      status_(std::move(other.status_)) {}

SubtitleLineReader::~SubtitleLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

void SubtitleLineReader::Finish(Error error) {
  status_ = std::move(error);
  finished_ = true;
}

void SubtitleLineReader::ReadPlain() {
  // Read until the buffer is full or the file ends, so that the first fill
  // sees the whole byte-order mark of any file that has one.
  while (end_ < buffer_.size()) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Finish(Error{ErrorCode::Io, "Cannot read file " + path_ + ": " + std::strerror(errno)});
      break;
    }
    if (n == 0) {
      finished_ = true;
      break;
    }
    end_ += static_cast<size_t>(n);
  }
}

void SubtitleLineReader::AppendWide(std::string_view raw, bool last) {
  std::string utf8;
  wide_->Convert(raw, utf8, last);
  if (end_ + utf8.size() > buffer_.size()) buffer_.resize(end_ + utf8.size());
  std::memcpy(buffer_.data() + end_, utf8.data(), utf8.size());
  end_ += utf8.size();
}

void SubtitleLineReader::ReadWide() {
  constexpr size_t kPiece = 1 << 16;
  std::string raw(kPiece, '\0');
  size_t got = 0;
  while (got < kPiece && !finished_) {
    const ssize_t n = ::read(fd_, raw.data() + got, kPiece - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Finish(Error{ErrorCode::Io, "Cannot read file " + path_ + ": " + std::strerror(errno)});
      return;
    }
    if (n == 0) finished_ = true;
    got += static_cast<size_t>(n);
  }
  AppendWide(std::string_view(raw.data(), got), finished_);
}

bool SubtitleLineReader::Fill() {
  if (finished_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
  const size_t before = end_;
  if (wide_) {
    ReadWide();
  } else {
    ReadPlain();
  }
  if (!started_) {
    started_ = true;
    const std::string_view head(buffer_.data(), end_);
    const WideDetection wide = detected_;
    if (wide.form != WideForm::None) {
      const std::string raw(head.substr(std::min(wide.markLength, head.size())));
      end_ = 0;
      wideForm_ = wide.form;
      wide_ = std::make_unique<WideToUtf8>(wide.form);
      AppendWide(raw, finished_);
    } else if (head.starts_with(kUtf8Bom)) {
      begin_ = kUtf8Bom.size();
    }
  }
  if (const void* z = std::memchr(buffer_.data() + before, kCtrlZ, end_ - before)) {
    end_ = static_cast<size_t>(static_cast<const char*>(z) - buffer_.data());
    finished_ = true;
  }
  if (finished_ && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return end_ > before;
}

std::string_view SubtitleLineReader::Take(size_t length, size_t next) {
  const char* line = buffer_.data() + begin_;
  begin_ = next;
  return {line, length};
}

bool SubtitleLineReader::AtEnd() {
  while (begin_ == end_ || !started_) {
    if (!Fill()) return begin_ == end_;
  }
  return false;
}

std::string_view SubtitleLineReader::ReadLine() {
  if (AtEnd()) return {};
  // One search for the line's first CR or LF: with an LF first the line is
  // all its text; with a CR first the text stops there and the LF is looked
  // for on its own (as a rule it follows the CR).
  size_t searched = begin_;
  size_t textLength = std::string_view::npos;  // known once a CR is met
  for (;;) {
    const char* data = buffer_.data();
    if (textLength == std::string_view::npos) {
      if (const size_t at = FindLineBreak(data, searched, end_); at < end_) {
        if (data[at] == '\n') return Take(at - begin_, at + 1);
        textLength = at - begin_;
        searched = at + 1;
        continue;
      }
    } else if (searched < end_ && data[searched] == '\n') {
      return Take(textLength, searched + 1);
    } else if (const void* lf = std::memchr(data + searched, '\n', end_ - searched)) {
      return Take(textLength, static_cast<size_t>(static_cast<const char*>(lf) - data) + 1);
    }
    searched = end_ - begin_;  // offset of the unsearched bytes after Fill moves them
    if (!Fill()) {
      return Take(textLength == std::string_view::npos ? end_ - begin_ : textLength, end_);
    }
    searched += begin_;
  }
}

Result<SubtitleLineReader> OpenForTrack(const std::string& path, SubtitleTrack& track) {
  struct Emptied {
    SubtitleTrack& track;
    ~Emptied() { track.Cues.clear(); }
  } emptied{track};
  return SubtitleLineReader::Open(path);
}

}  // namespace tandomo
