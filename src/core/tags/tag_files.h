#pragma once
// The files a tag operation touches: the region of the AVI file and the two
// backup files. The program uses the disk; the same operations also run on
// files held in memory, for tests and for fuzzing many inputs per second.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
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
  // Writes bytes at the file offset once the file is open for writing and its
  // region still reads as expected (Io when it changed meanwhile), and
  // flushes them to the disk. beforeWrite, when given, runs just before the
  // bytes go in, once nothing else can stop them; its failure stops the write.
  virtual Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                             std::string_view bytes,
                             const std::function<Status()>& beforeWrite = {}) = 0;
  // Replaces the whole file, whole or not at all.
  virtual Status ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Replaces the files in order, each whole or not at all, as close together
  // as can be: on the disk all their bytes are written out before the first
  // is replaced. Stops at the first failure. (By default one ReplaceFile
  // after the other.)
  struct FileBytes {
    std::string path;
    std::string_view bytes;
  };
  virtual Status ReplaceFiles(std::span<const FileBytes> replacements);
  // The whole file; NotFound when it does not exist.
  virtual Result<std::string> ReadFile(const std::string& path) = 0;
  // When the file was last written, in nanoseconds of any fixed origin;
  // nullopt when that cannot be told.
  virtual std::optional<int64_t> ModifiedNs(const std::string& path) = 0;
};

// The files on the disk.
TagFiles& DiskTagFiles();

// Files as byte strings keyed by path. A path not in the map does not exist.
// Their modification times count the replacements: each ReplaceFile stamps
// its file with the next number.
class MemoryTagFiles : public TagFiles {
 public:
  Result<RegionBytes> ReadRegion(const std::string& path) override;
  Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                     std::string_view bytes,
                     const std::function<Status()>& beforeWrite = {}) override;
  Status ReplaceFile(const std::string& path, std::string_view bytes) override;
  Result<std::string> ReadFile(const std::string& path) override;
  std::optional<int64_t> ModifiedNs(const std::string& path) override;

  std::map<std::string, std::string, std::less<>> files;
  std::map<std::string, int64_t, std::less<>> modified;

 private:
  int64_t clock_ = 0;
};

}  // namespace tandomo
