/*
 * Translates playlist entries to and from fixed-size records, with the kFields table driving both
 * directions. Saving fills zeroed chunks of records, hands them to an AtomicFileWriter and
 * commits, then stores the long paths beside the playlist. Loading goes through M4uReader, which
 * needs a successful Open before Next; Next refills a shared buffer when less than one record is
 * left and gives out a view into it, which the decode functions turn into strings.
 */
#include "core/playlist/m4u_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/common/atomic_file.h"
#include "core/common/text_codec.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/playlist/open_error.h"

namespace tandomo {

namespace {

struct Field {
  size_t offset;  // of the length byte
  size_t size;    // of the character run after it
  std::string PlaylistEntry::*member;
};

// Each offset is the one before plus the length byte and the run: Artist at 256 with 100 bytes
// puts Title at 256 + 1 + 100 = 357. FilePath has to stay first, because DecodeM4uFilePath uses
// kFields[0].
constexpr Field kFields[] = {
    {0, kM4uPathField, &PlaylistEntry::FilePath},
    {256, 100, &PlaylistEntry::Artist},
    {357, 100, &PlaylistEntry::Title},
    {458, 100, &PlaylistEntry::Album},
    {559, 50, &PlaylistEntry::Year},
    {610, 255, &PlaylistEntry::Comment},
    {866, 255, &PlaylistEntry::DisplayName},
};
static_assert(866 + 1 + 255 == kM4uRecordSize);

std::string DecodeField(std::string_view record, const Field& field) {
  // Without the unsigned cast a length of 128 or more could turn negative. The smaller value wins:
  // a length byte of 120 in the 100-byte Artist field reads 100 bytes and does not run into Title.
  const size_t length =
      std::min<size_t>(static_cast<unsigned char>(record[field.offset]), field.size);
  return std::string(record.substr(field.offset + 1, length));
}

constexpr size_t kRecordsPerRead = 256;
constexpr size_t kRecordsPerWrite = 256;

// The length bytes and texts of a record whose bytes are already zero; a
// text longer than its field is cut without splitting a UTF-8 character.
void WriteFields(const PlaylistEntry& entry, char* out) {
  for (const Field& field : kFields) {
    const std::string_view text = CutUtf8(entry.*field.member, field.size);
    // Fits one byte because no field is larger than 255.
    out[field.offset] = static_cast<char>(static_cast<unsigned char>(text.size()));
    std::memcpy(out + field.offset + 1, text.data(), text.size());
  }
}

}  // namespace

void EncodeM4uRecord(const PlaylistEntry& entry, char* out) {
  std::memset(out, 0, kM4uRecordSize);
  WriteFields(entry, out);
}

std::string EncodeM4u(const std::vector<PlaylistEntry>& entries) {
  std::string bytes(entries.size() * kM4uRecordSize, '\0');
  char* out = bytes.data();
  for (const PlaylistEntry& entry : entries) {
    WriteFields(entry, out);
    out += kM4uRecordSize;
  }
  return bytes;
}

Status WriteM4uFile(const std::string& path, const std::vector<PlaylistEntry>& entries) {
  AtomicFileWriter writer;
  if (Status opened = writer.Open(path); !opened) return opened;
  std::string chunk;
  for (size_t first = 0; first < entries.size(); first += kRecordsPerWrite) {
    // The last chunk may be short: 600 entries go out as 256, 256 and 88.
    const size_t count = std::min(kRecordsPerWrite, entries.size() - first);
    // Zeroes the reused chunk again; otherwise text of the previous records would remain as filler
    // behind shorter fields.
    chunk.assign(count * kM4uRecordSize, '\0');
    for (size_t i = 0; i < count; ++i)
      WriteFields(entries[first + i], chunk.data() + i * kM4uRecordSize);
    if (Status written = writer.Write(chunk); !written) return written;
  }
  // The long paths are written only after the playlist is in place, so a save that fails up to
  // here leaves their file untouched too.
  if (Status committed = writer.Commit(); !committed) return committed;
  return WriteM4uLongPaths(path, entries);
}

std::string WithM4uExtension(const std::string& name) {
  // "List.M4U" is kept with its capitals, while "a.m4" becomes "a.m4.m4u".
  std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".m4u" ? name : name + ".m4u";
}

PlaylistEntry DecodeM4uRecord(std::string_view record) {
  PlaylistEntry entry;
  for (const Field& field : kFields) entry.*field.member = DecodeField(record, field);
  return entry;
}

std::string DecodeM4uFilePath(std::string_view record) { return DecodeField(record, kFields[0]); }

M4uReader::~M4uReader() { Close(); }

void M4uReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second Close harmless, as when the destructor runs after an explicit one.
  fd_ = -1;
}

Status M4uReader::Open(const std::string& path) {
  Close();
  path_ = path;
  begin_ = end_ = 0;
  eof_ = false;
  readErrno_ = 0;
  // The system would stop at the zero byte and open a file of a shorter name.
  if (path.find('\0') != std::string::npos) return CannotOpenFileError(path);
  // Non-blocking, so that a named pipe given as a playlist cannot stall.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) return CannotOpenFileError(path);
  struct stat info {};
  // Opening a folder for reading succeeds, so it has to be ruled out here.
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    return CannotOpenFileError(path);
  }
  buffer_.resize(kRecordsPerRead * kM4uRecordSize);
  return Status::Ok();
}

bool M4uReader::Fill() {
  // Moves the unread rest to the front, then reads until the buffer is full
  // or the file ends.
  if (begin_ > 0) {
    // memmove, since the unread rest may overlap its new place.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (!eof_ && end_ < buffer_.size()) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    // Interrupted by a signal before any data came: not an error, read again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      readErrno_ = errno;
      return false;
    }
    if (n == 0) eof_ = true;
    end_ += static_cast<size_t>(n);
  }
  return true;
}

Result<bool> M4uReader::Next(std::string_view* record) {
  if (fd_ < 0) return Error{ErrorCode::Io, "Read error: " + path_ + " is not open"};
  if (end_ - begin_ < kM4uRecordSize && !eof_ && !Fill())
    return Error{ErrorCode::Io, "Read error in file " + path_ + ": " + std::strerror(readErrno_)};
  // The buffer holds 256 records, so after Fill less than one record means the file has ended. A
  // file of 1500 bytes gives one record, then Truncated for the remaining 378 bytes.
  const size_t available = end_ - begin_;
  if (available == 0) return false;
  if (available < kM4uRecordSize)
    return Error{ErrorCode::Truncated, "Read beyond end of file " + path_};
  *record = std::string_view(buffer_.data() + begin_, kM4uRecordSize);
  // The bytes stay where they are until a later Fill moves or overwrites them, hence a view good
  // only until the next call.
  begin_ += kM4uRecordSize;
  return true;
}

}  // namespace tandomo
