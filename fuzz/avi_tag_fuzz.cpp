// The tag scanner, writer and restore on a file whose bytes from offset 8700
// on are the fuzz input. Besides not crashing, a write must never change a
// byte outside the tag region, and a tag it wrote must read back as written.
// The file and the backup live in memory, behind the interface the disk
// files use, so that a run takes many inputs a second.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tags/avi_tag.h"
#include "core/tags/tag_files.h"

namespace {

constexpr size_t kRegionFirst = 8700;
constexpr size_t kRegionEnd = 10240;

// Traps unless the two files differ only inside the tag region.
// Compared as whole ranges: a loop over the bytes would spend most of the run
// in the coverage hooks.
void CheckOutsideRegion(const std::string& before, const std::string& after) {
  if (before.size() != after.size()) __builtin_trap();
  const std::string_view a(before);
  const std::string_view b(after);
  if (a.substr(0, kRegionFirst) != b.substr(0, kRegionFirst)) __builtin_trap();
  if (a.size() > kRegionEnd && a.substr(kRegionEnd) != b.substr(kRegionEnd)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string path = "/videos/clip.avi";
  const TagBackupPaths backup{"/data/TDavi.fil", "/data/TDavi.tag"};
  MemoryTagFiles files;

  std::string bytes(kRegionFirst, 'h');
  bytes.append(reinterpret_cast<const char*>(data), size);
  files.files[path] = bytes;

  const bool hasArea = HasTagArea(path, files);
  (void)ReadTag(path, files);
  const TAviTag tag{"Artist", "Title", "", "1999", "Comment"};
  const Status written = WriteTag(path, tag, backup, files);
  // Only a file with a tag area is written; there a tag this short always fits
  // unless the zero run before the region ate the room.
  if (written.ok() && !hasArea) __builtin_trap();
  if (!written.ok() && hasArea && written.code() != ErrorCode::TooLong) __builtin_trap();
  CheckOutsideRegion(bytes, files.files[path]);
  if (written) {
    Result<TAviTag> read = ReadTag(path, files);
    if (!read || !(*read == tag)) __builtin_trap();
    if (!RestoreTagBackup(path, backup, files)) __builtin_trap();
    CheckOutsideRegion(bytes, files.files[path]);
  } else {
    // A restore on a file the writer refused leaves its layout checks to the
    // backup of the last write; whatever it decides, the rest stays.
    (void)RestoreTagBackup(path, backup, files);
    CheckOutsideRegion(bytes, files.files[path]);
  }
  return 0;
}
