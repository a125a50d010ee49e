#pragma once
// An AVI file opened for one tag operation: reads the bytes the scan needs and
// writes changed region bytes in place. The file is closed when the object
// goes, on every way out.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/result.h"

namespace tandomo {

struct RegionBytes {
  std::string bytes;   // the file's bytes from offset 8700 on
  bool atEof = false;  // bytes end where the file ends
};

class TagRegionFile {
 public:
  enum class Mode { Read, ReadWrite };
  static Result<TagRegionFile> Open(const std::string& path, Mode mode);
  ~TagRegionFile();
  TagRegionFile(TagRegionFile&& other) noexcept;
  TagRegionFile& operator=(TagRegionFile&&) = delete;
  TagRegionFile(const TagRegionFile&) = delete;
  TagRegionFile& operator=(const TagRegionFile&) = delete;

  // The bytes from offset 8700 up to the scan's read limit or the file's end.
  Result<RegionBytes> ReadRegion() const;
  // Writes bytes at the file offset and flushes them to the disk.
  Status WriteAt(int64_t offset, std::string_view bytes);

 private:
  TagRegionFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace tandomo
