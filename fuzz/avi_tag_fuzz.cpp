// The tag scanner, writer and restore on a file whose bytes from offset 8700
// on are the fuzz input. Besides not crashing, a write must never change a
// byte outside the tag region, and a tag it wrote must read back as written.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/tags/avi_tag.h"

namespace {

constexpr size_t kRegionFirst = 8700;
constexpr size_t kRegionEnd = 10240;

// In memory where the system has it: every write is flushed to the disk.
std::string MakeTempFolder() {
  std::string pattern = "/dev/shm/tandomo-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  pattern = "/tmp/tandomo-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
  return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Traps unless the two files differ only inside the tag region.
void CheckOutsideRegion(const std::string& before, const std::string& after) {
  if (before.size() != after.size()) __builtin_trap();
  for (size_t i = 0; i < before.size(); ++i) {
    if (i >= kRegionFirst && i < kRegionEnd) continue;
    if (before[i] != after[i]) __builtin_trap();
  }
}

// The folder of this run, removed when the fuzzer exits.
struct TempFolder {
  std::string path = MakeTempFolder();
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  static const TempFolder temp;
  const std::string& folder = temp.path;
  const std::string path = folder + "/clip.avi";
  const TagBackupPaths backup{folder + "/TDavi.fil", folder + "/TDavi.tag"};

  std::string bytes(kRegionFirst, 'h');
  bytes.append(reinterpret_cast<const char*>(data), size);
  WriteFile(path, bytes);

  const bool hasArea = HasTagArea(path);
  (void)ReadTag(path);
  const TAviTag tag{"Artist", "Title", "", "1999", "Comment"};
  const Status written = WriteTag(path, tag, backup);
  // Only a file with a tag area is written; there a tag this short always fits
  // unless the zero run before the region ate the room.
  if (written.ok() && !hasArea) __builtin_trap();
  if (!written.ok() && hasArea && written.code() != ErrorCode::TooLong) __builtin_trap();
  const std::string afterWrite = ReadFile(path);
  CheckOutsideRegion(bytes, afterWrite);
  if (written) {
    Result<TAviTag> read = ReadTag(path);
    if (!read || !(*read == tag)) __builtin_trap();
    if (!RestoreTagBackup(path, backup)) __builtin_trap();
    CheckOutsideRegion(bytes, ReadFile(path));
  } else {
    // A restore on a file the writer refused leaves its layout checks to the
    // backup of the last write; whatever it decides, the rest stays.
    (void)RestoreTagBackup(path, backup);
    CheckOutsideRegion(bytes, ReadFile(path));
  }
  return 0;
}
