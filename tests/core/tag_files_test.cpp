// The tag operations on files held in memory (what the fuzz target runs on)
// against the same operations on the disk, over the fuzz target's seed
// regions: every outcome and every byte written must be the same.

#include "core/tags/tag_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/tags/avi_tag.h"
#include "support/cannot_run.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;

// The codes start as Io and are replaced only when an operation fails, so after a success both
// sides still hold the same value and compare equal.
struct Outcome {
  bool hasArea = false;
  ErrorCode readCode = ErrorCode::Io;
  TAviTag read;
  bool written = false;
  ErrorCode writeCode = ErrorCode::Io;
  std::string afterWrite;
  bool restored = false;
  ErrorCode restoreCode = ErrorCode::Io;
  std::string afterRestore;
};

// The order matters: the tag is read before the write changes it, and the restore depends on the
// backup that WriteTag has made. The callback takes the file's whole content after each change,
// which lets one function serve disk and memory alike.
Outcome RunAll(const std::string& path, const TagBackupPaths& backup, TagFiles& files,
               const std::function<std::string()>& bytes) {
  Outcome o;
  o.hasArea = HasTagArea(path, files);
  Result<TAviTag> read = ReadTag(path, files);
  if (read)
    o.read = *read;
  else
    o.readCode = read.error().code;
  const Status written =
      WriteTag(path, TAviTag{"Artist", "Title", "", "1999", "Comment"}, backup, files);
  o.written = written.ok();
  if (!written) o.writeCode = written.code();
  o.afterWrite = bytes();
  const Status restored = RestoreTagBackup(path, backup, files);
  o.restored = restored.ok();
  if (!restored) o.restoreCode = restored.code();
  o.afterRestore = bytes();
  return o;
}

TEST(TagFiles, MemoryFilesBehaveAsTheDiskOnTheSeedRegions) {
  const fs::path seeds = fs::path(TANDOMO_TEST_DATA_DIR) / "../../fuzz/corpus/avi_tag";
  if (!fs::exists(seeds)) TANDOMO_CANNOT_RUN("no seed corpus");
  int compared = 0;
  // Each region as the file's end, and followed by more of the file.
  for (const fs::directory_entry& seed : fs::directory_iterator(seeds))
    for (const size_t more : {0, 4000}) {
      SCOPED_TRACE(seed.path().filename().string() + " + " + std::to_string(more));
      test::TempDir dir;
      // The seed region starts at offset 8700 in both variants. With 0 more bytes it ends the
      // file, with 4000 other data follows it.
      const std::string bytes = std::string(8700, 'h') + test::ReadFileBytes(seed.path().string()) +
                                std::string(more, 'x');
      const std::string path = dir.Write("clip.avi", bytes);
      const TagBackupPaths diskBackup{dir.File("TDavi.fil"), dir.File("TDavi.tag")};
      const Outcome disk =
          RunAll(path, diskBackup, DiskTagFiles(), [&] { return test::ReadFileBytes(path); });

      // Made anew for each pass, like the temporary directory, so no backup or tag from an earlier
      // seed can influence the result.
      MemoryTagFiles memory;
      memory.files[path] = bytes;
      // These backup paths are names within the memory files and need no such directory on the
      // disk.
      const Outcome held = RunAll(path, TagBackupPaths{"/m/TDavi.fil", "/m/TDavi.tag"}, memory,
                                  [&] { return memory.files[path]; });
      EXPECT_EQ(held.hasArea, disk.hasArea);
      EXPECT_EQ(held.readCode, disk.readCode);
      EXPECT_EQ(held.read, disk.read);
      EXPECT_EQ(held.written, disk.written);
      EXPECT_EQ(held.writeCode, disk.writeCode);
      EXPECT_EQ(held.afterWrite, disk.afterWrite);
      EXPECT_EQ(held.restored, disk.restored);
      EXPECT_EQ(held.restoreCode, disk.restoreCode);
      EXPECT_EQ(held.afterRestore, disk.afterRestore);
      ++compared;
    }
  // Keeps the test from passing on an empty or shrunken corpus: each seed is compared twice, so at
  // least 20 seeds are needed.
  EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace tandomo
