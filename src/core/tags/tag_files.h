#pragma once
// The files a tag operation touches: the region of the AVI file and the two
// backup files. The program uses the disk; the same operations also run on
// files held in memory, for tests and for fuzzing many inputs per second.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/tags/tag_region_file.h"

namespace tandomo {

class TagFiles {
 public:
  virtual ~TagFiles() = default;
  // The file's bytes from offset 8700 up to the scan's read limit or its end
  // (TagRegionFile::ReadRegion). CannotOpen when it cannot be opened.
  virtual Result<RegionBytes> ReadRegion(const std::string& path) = 0;
  // Writes bytes at the file offset once the region still reads as expected
  // (Io when it changed meanwhile), and flushes them to the disk.
  virtual Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                             std::string_view bytes) = 0;
  // Replaces the whole file, whole or not at all.
  virtual Status ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // The whole file; NotFound when it does not exist.
  virtual Result<std::string> ReadFile(const std::string& path) = 0;
};

// The files on the disk.
TagFiles& DiskTagFiles();

// Files as byte strings keyed by path. A path not in the map does not exist.
class MemoryTagFiles : public TagFiles {
 public:
  Result<RegionBytes> ReadRegion(const std::string& path) override;
  Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                     std::string_view bytes) override;
  Status ReplaceFile(const std::string& path, std::string_view bytes) override;
  Result<std::string> ReadFile(const std::string& path) override;

  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace tandomo
