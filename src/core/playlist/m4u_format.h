#pragma once
// The .m4u playlist file: no header, one 1122-byte record per entry in
// playlist order. Each of the seven fields is a length byte followed by a
// fixed run of character bytes; bytes past the length are filler (written as
// zeros, ignored when read). A length byte larger than its field reads as the
// field's size.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

constexpr size_t kM4uRecordSize = 1122;

// Writes entry's record into out[0, kM4uRecordSize), filler included. Fields
// longer than their run are cut at a character boundary (of those built by
// BuildEntry, only a path over 255 bytes is).
void EncodeM4uRecord(const PlaylistEntry& entry, char* out);

// The whole file for these entries, built in one buffer.
std::string EncodeM4u(const std::vector<PlaylistEntry>& entries);
// Writes the same bytes to path a few hundred records at a time, replacing
// the file whole (WriteFileAtomically): a failed save leaves the old file as
// it was. Paths longer than the record's field go whole into the file beside
// it as well (WriteM4uLongPaths).
Status WriteM4uFile(const std::string& path, const std::vector<PlaylistEntry>& entries);

// All seven fields of one record (record.size() must be kM4uRecordSize).
PlaylistEntry DecodeM4uRecord(std::string_view record);
// Only the FilePath of one record: the one field a playlist load uses.
std::string DecodeM4uFilePath(std::string_view record);

// The name a playlist is saved under: name itself when its last four
// characters, lower-cased, are ".m4u", else name + ".m4u".
std::string WithM4uExtension(const std::string& name);

// Reads the records of a file one after the other, buffered; the file is
// closed when the reader goes.
class M4uReader {
 public:
  M4uReader() = default;
  ~M4uReader();
  M4uReader(const M4uReader&) = delete;
  M4uReader& operator=(const M4uReader&) = delete;

  // CannotOpen ("Cannot open file <path>") when the file cannot be opened
  // for reading or is a folder.
  Status Open(const std::string& path);
  // The next record: true with *record set (valid until the next call), false
  // at the end of the file after the last whole record. Truncated when the
  // file ends inside a record, Io when reading fails.
  Result<bool> Next(std::string_view* record);
  void Close();

 private:
  bool Fill();

  int fd_ = -1;
  std::string path_;
  std::string buffer_;
  size_t begin_ = 0;  // first unread byte of buffer_
  size_t end_ = 0;    // one past the last valid byte of buffer_
  bool eof_ = false;
  int readErrno_ = 0;
};

}  // namespace tandomo
