#pragma once
// Files of the settings store are written whole or not at all: the bytes go to
// a temporary file in the same folder, which is flushed and then renamed over
// the old file. A failed or interrupted write leaves the old file as it was.
// A path that is a symbolic link is written through it: the file the link
// names is replaced and the link stays. The new file keeps the permission
// bits of the file it replaces (0644 for a new file).

#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same, for a file written piece by piece, so that a large file never
// needs its whole text in memory: Open, Write any number of times, Commit.
// Until Commit succeeds the old file stays as it was; a writer dropped
// without Commit, or after a failed Write, removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  Status Open(const std::string& path);
  Status Write(std::string_view bytes);
  // Flushes the temporary file to the disk, so that a Commit afterwards is
  // only the rename (files replaced together are then replaced within the
  // moment their renames take).
  Status Sync();
  // Flushes the temporary file to the disk (unless Sync did) and renames it
  // over the file.
  Status Commit();

 private:
  Status Fail(const std::string& what, int error);
  void Discard();

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool synced_ = false;
};

}  // namespace tandomo
