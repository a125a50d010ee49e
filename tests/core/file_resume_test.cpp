/*
 * Exercises a per-path store of named text fields and the resume logic that sits on top of it. An
 * update goes through to a file in the given folder, and a second store object on the same folder
 * has to load it before it can find anything. The resume tests report a position and length when a
 * file is left, then ask for the start position, passing -1 when the opener has none of its own.
 * Times go in as engine time and come back in tenths of a second, so 10,000 ms returns as 100.
 */
#include "core/comfort/file_resume.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/comfort/resume_point.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace tandomo {
namespace {

// Binary mode keeps the bytes as they are on disk, so before and after can be compared exactly.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

EngineTime Ms(int64_t ms) { return MsToEngineTime(ms); }

TEST(FileMemory, RecordsRoundTripWithOddPathsAndKeepOtherFields) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  ASSERT_TRUE(memory.Load().ok());
  // A tab separates fields and a newline ends a record in the stored text, so neither may appear
  // raw in a stored path.
  const std::string odd = "/films/50% off\tand\nmore.mkv";
  ASSERT_TRUE(memory.Update(odd, {{"pos", "61250"}, {"len", "90000"}}).ok());
  // The second update names only the audio field; pos and len from the first must survive it, as
  // updates merge into the record.
  ASSERT_TRUE(memory.Update(odd, {{"audio", "2"}}).ok());
  FileMemory again(dir.path());
  ASSERT_TRUE(again.Load().ok());
  const std::optional<FileRecord> record = again.Find(odd);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(*record, (FileRecord{{"audio", "2"}, {"len", "90000"}, {"pos", "61250"}}));
  // One line per file after the header.
  const std::string text = ReadAll(again.FilePath());
  // The header and the single record give two newlines. The newline inside the path would make a
  // third if it were written raw.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  // Lines it does not understand are passed over.
  const auto decoded =
      FileMemory::Decode("# x\ngarbage-without-fields\n\tpos=1\n/a\tpos=5\tnoequals\n");
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[1].first, "/a");
  // Only the piece without an equals sign is dropped; the pos field on the same line is kept.
  EXPECT_EQ(decoded[1].second, (FileRecord{{"pos", "5"}}));
}

TEST(FileMemory, HoldsTheLast500FilesUsedTheOldestGoingFirst) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  for (int i = 0; i < 502; ++i) {
    ASSERT_TRUE(memory.Update("/f/" + std::to_string(i), {{"pos", "9000"}}).ok());
    // File 0 is used again half-way, so 1 and 2 become the oldest.
    if (i == 300) {
      ASSERT_TRUE(memory.Update("/f/0", {{"pos", "7000"}}).ok());
    }
  }
  // There are 502 different paths for 500 places. Adding /f/500 pushes out /f/1 and adding /f/501
  // pushes out /f/2, since /f/0 moved to the newest end at step 300.
  EXPECT_EQ(memory.Count(), kMaxFileRecords);
  FileMemory again(dir.path());
  ASSERT_TRUE(again.Load().ok());
  EXPECT_EQ(again.Count(), 500u);
  EXPECT_TRUE(again.Find("/f/0").has_value());
  EXPECT_FALSE(again.Find("/f/1").has_value());
  EXPECT_FALSE(again.Find("/f/2").has_value());
  EXPECT_TRUE(again.Find("/f/3").has_value());
  EXPECT_TRUE(again.Find("/f/501").has_value());
}

TEST(FileMemory, IsReplacedWholeNeverRewrittenInPlace) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  ASSERT_TRUE(memory.Update("/a.mkv", {{"pos", "10000"}}).ok());
  const std::string before = ReadAll(memory.FilePath());
  // A second name for the file as it is: a write in place would change it.
  const std::string kept = dir.File("kept");
  // A hard link names the same file data. When the update puts a new file under the memory's name,
  // this link still leads to the old data.
  ASSERT_EQ(link(memory.FilePath().c_str(), kept.c_str()), 0);
  ASSERT_TRUE(memory.Update("/b.mkv", {{"pos", "20000"}}).ok());
  EXPECT_EQ(ReadAll(kept), before);
  EXPECT_NE(ReadAll(memory.FilePath()), before);
  EXPECT_NE(ReadAll(memory.FilePath()).find("/b.mkv"), std::string::npos);
}

TEST(FileMemory, IsWrittenWholeOrNotAtAll) {
  // Root is not held back by permission bits, so the failing write can only be provoked as an
  // ordinary user.
  test::AsUnprivilegedUser([] {
    test::TempDir dir;
    FileMemory memory(dir.path());
    ASSERT_TRUE(memory.Update("/a.mkv", {{"pos", "10000"}}).ok());
    const std::string before = ReadAll(memory.FilePath());
    // A folder that takes no new file: the write aside fails, the old file stays.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const Status failed = memory.Update("/b.mkv", {{"pos", "20000"}});
    // Nothing can be removed from a folder without write permission, so it is given back before
    // the folder has to be cleaned up.
    chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(ReadAll(memory.FilePath()), before);
    // Nothing but the memory itself lies in the folder.
    int files = 0;
    // A leftover from the failed write would raise the count to two.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      (void)entry;
      ++files;
    }
    EXPECT_EQ(files, 1);
  });
}

TEST(FileResume, AFileStartsWhereItWasLeftUnlessPlayedIntoItsLastFivePercent) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  FileResume resume(memory, [] { return true; });
  ASSERT_TRUE(resume.Leaving("/a.mkv", Ms(10'000), Ms(60'000)).ok());
  // The limit for a 60,000 ms file lies at 57,000 ms, so 57,500 is too late to resume, while
  // 10,000 above is kept.
  ASSERT_TRUE(resume.Leaving("/b.mkv", Ms(57'500), Ms(60'000)).ok());  // 95.8 %
  EXPECT_EQ(resume.StartPosition("/a.mkv", -1), 100);
  EXPECT_EQ(resume.StartPosition("/b.mkv", -1), -1);
  EXPECT_EQ(resume.StartPosition("/never.mkv", -1), -1);
  // The opener's own start position wins.
  EXPECT_EQ(resume.StartPosition("/a.mkv", 42), 42);
  // Played to the end later on: the old position is forgotten.
  ASSERT_TRUE(resume.Leaving("/a.mkv", Ms(59'900), Ms(60'000)).ok());
  // 59,900 ms is past the limit as well, and leaving there has to erase the earlier 10,000 rather
  // than let it stand.
  EXPECT_EQ(resume.StartPosition("/a.mkv", -1), -1);
}

TEST(FileResume, AnAddressWithALengthResumesAndALiveStreamNever) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  FileResume resume(memory, [] { return true; });
  const std::string recorded = "https://example.org/talk.mp4";
  const std::string live = "http://example.org:8000/live";
  ASSERT_TRUE(resume.Leaving(recorded, Ms(30'000), Ms(600'000)).ok());
  // Length 0 means different things by kind of path: for an address it marks a live stream without
  // a position to return to, for a local file only an unknown length.
  ASSERT_TRUE(resume.Leaving(live, Ms(30'000), 0).ok());
  EXPECT_EQ(resume.StartPosition(recorded, -1), 300);
  EXPECT_EQ(resume.StartPosition(live, -1), -1);
  // A file whose length the engine could not tell still resumes.
  ASSERT_TRUE(resume.Leaving("/films/raw.ts", Ms(30'000), 0).ok());
  EXPECT_EQ(resume.StartPosition("/films/raw.ts", -1), 300);
}

TEST(FileResume, OffKeepsNothingAndResumesNothing) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  bool on = false;
  // The switch is asked through the callback on use, so flipping the variable affects the existing
  // object.
  FileResume resume(memory, [&] { return on; });
  ASSERT_TRUE(resume.Leaving("/a.mkv", Ms(10'000), Ms(60'000)).ok());
  EXPECT_FALSE(std::filesystem::exists(memory.FilePath()));
  on = true;
  ASSERT_TRUE(resume.Leaving("/a.mkv", Ms(10'000), Ms(60'000)).ok());
  on = false;
  // Switching off hides the stored position but does not delete it: the same query gives 100 again
  // once the switch is back on.
  EXPECT_EQ(resume.StartPosition("/a.mkv", -1), -1);
  on = true;
  EXPECT_EQ(resume.StartPosition("/a.mkv", -1), 100);
}

}  // namespace
}  // namespace tandomo
