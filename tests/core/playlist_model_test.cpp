/*
 * Exercises Playlist and the .m4u reading and writing behind it against real files in a temporary
 * folder. A typical test creates small clips, adds them to one list, saves it and loads the result
 * into a second list, then compares paths, played flags, current index and file bytes. Because
 * entries are built from files on disk, tests delete, rename or redate clips between steps to show
 * when a file is looked at again. Failure cases check both the error and what is left behind: the
 * entries read so far on a load, the old file on a save.
 */
#include "core/playlist/playlist.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_load.h"
#include "support/long_paths.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using Paths = std::vector<std::string>;

// Reduces a list to its paths in order, so one comparison checks count, order and identity without
// depending on dates or display names.
Paths FilePaths(const Playlist& playlist) {
  Paths paths;
  for (const PlaylistEntry& entry : playlist.Entries()) paths.push_back(entry.FilePath);
  return paths;
}

// Sets access and modification time to noon on 10 January, local time, well inside the year so
// that a daylight saving hour cannot move it into another. A failed ASSERT here returns from this
// helper only; the calling test goes on.
void SetYear(const std::string& path, int year) {
  std::tm local{};
  // tm_year counts from 1900, so 1997 is stored as 97, and tm_mon 0 is January.
  local.tm_year = year - 1900;
  local.tm_mon = 0;
  local.tm_mday = 10;
  local.tm_hour = 12;
  // A negative value makes mktime work out for itself whether daylight saving applied on that
  // date.
  local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// Files a.avi .. e.avi in dir/Clips.
Paths MakeClips(const TempDir& dir, int count) {
  Paths paths;
  // The result is in alphabetical order, index 0 being a.avi, and the tests rely on that when they
  // name clips by index. A count of 3 gives a, b and c.
  for (int i = 0; i < count; ++i)
    paths.push_back(dir.Write("Clips/" + std::string(1, static_cast<char>('a' + i)) + ".avi", "x"));
  return paths;
}

TEST(PlaylistModel, AddRemoveReplaceAndClear) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  // AddFile returns the index of the new entry, so adding three clips to an empty list gives 0, 1,
  // 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(playlist.AddFile(clips[i]).value(), i);
  // Compares just the first 13 characters, up to the bracket: what follows holds the folder and
  // the year, and the year depends on when the test runs.
  EXPECT_EQ(playlist.At(1).DisplayName.substr(0, 13), "Unknown - b [");

  // A file that cannot be opened is reported with its path and leaves the list as it was.
  const Result<int> missing = playlist.AddFile(dir.File("Clips/missing.avi"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "Cannot open file " + dir.File("Clips/missing.avi"));
  EXPECT_EQ(FilePaths(playlist), clips);

  ASSERT_TRUE(playlist.RemoveAt(1).ok());
  EXPECT_EQ(FilePaths(playlist), (Paths{clips[0], clips[2]}));
  // c has moved from 2 to 1. Asking for the path past the end gives an empty string, while
  // removing there is an error.
  EXPECT_EQ(playlist.FilePathAt(1), clips[2]);
  EXPECT_EQ(playlist.FilePathAt(2), "");
  EXPECT_FALSE(playlist.RemoveAt(2).ok());
  EXPECT_FALSE(playlist.RemoveAt(-1).ok());

  const std::string renamed = dir.File("Clips/Band - Renamed.avi");
  // Renamed on disk first, because ReplaceAt builds the entry from the new file. The name "Band -
  // Renamed" is split into artist and title at the dash, and the old path no longer opens.
  ASSERT_EQ(::rename(clips[2].c_str(), renamed.c_str()), 0);
  ASSERT_TRUE(playlist.ReplaceAt(1, renamed).ok());
  EXPECT_EQ(playlist.At(1).FilePath, renamed);
  EXPECT_EQ(playlist.At(1).Artist, "Band");
  EXPECT_EQ(playlist.At(1).Title, "Renamed");
  EXPECT_FALSE(playlist.ReplaceAt(0, clips[2]).ok());  // gone: entry 0 stays
  EXPECT_EQ(playlist.At(0).FilePath, clips[0]);

  // Moved off 0 so that the reset done by Clear can be seen.
  playlist.SetCurrentIndex(1);
  playlist.Clear();
  EXPECT_TRUE(playlist.Empty());
  EXPECT_EQ(playlist.CurrentIndex(), 0);
}

// Played flags belong to positions, not to entries: whatever moves into position 0 is then the one
// marked as played.
TEST(PlaylistModel, SwapAndSortMoveEntriesButNotPlayedFlags) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  // Added as c, a, b, so neither the swap nor the sort starts from a sorted list.
  for (const std::string& clip : {clips[2], clips[0], clips[1]})
    ASSERT_TRUE(playlist.AddFile(clip).ok());
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  playlist.MarkPlayed(0);

  // Exchanges the outer two: c, a, b becomes b, a, c. Index 3 equals the count and is refused.
  ASSERT_TRUE(playlist.Swap(0, 2).ok());
  EXPECT_EQ(FilePaths(playlist), (Paths{clips[1], clips[0], clips[2]}));
  EXPECT_FALSE(playlist.Swap(0, 3).ok());

  // The display names start with "Unknown - a", "Unknown - b" and so on, so sorting by them gives
  // the order of the letters.
  playlist.Sort(
      [](const PlaylistEntry& a, const PlaylistEntry& b) { return a.DisplayName < b.DisplayName; });
  EXPECT_EQ(FilePaths(playlist), clips);
  // Position 0 held c when it was marked and holds a now, yet the flag is still at 0.
  EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{true, false, false}));
}

TEST(PlaylistModel, ReorderTakesOnlyAPermutation) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  playlist.MarkPlayed(0);

  // In turn: too short, 1 used twice, 3 out of range, a negative index, and too long. Each must be
  // refused before anything moves, so the list is compared after every try.
  const std::vector<std::vector<int>> bad = {
      {0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}, {2, 1, 0, 0}};
  for (const std::vector<int>& order : bad) {
    EXPECT_FALSE(playlist.Reorder(order).ok());
    EXPECT_EQ(FilePaths(playlist), clips);
  }
  // The number at position i is the old index of the entry that goes there: {2, 0, 1} gives c, a,
  // b. Read the other way round, as the new place of entry i, it would give b, c, a.
  ASSERT_TRUE(playlist.Reorder({2, 0, 1}).ok());
  EXPECT_EQ(FilePaths(playlist), (Paths{clips[2], clips[0], clips[1]}));
  EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{true, false, false}));
}

// Removing an entry does not carry its flag along; callers bring the flags to the new length with
// ResizePlayedFlags, or clear them with ResetPlayedFlags.
TEST(PlaylistModel, PlayedFlagsFollowTheListLength) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{false, false, false}));
  playlist.MarkPlayed(0);
  playlist.MarkPlayed(2);
  playlist.MarkPlayed(7);  // past the flags: ignored

  // The flags are true, false, true before this. Cutting them to two entries leaves true, false;
  // shifting them with the entries would have given false, true.
  ASSERT_TRUE(playlist.RemoveAt(0).ok());
  ASSERT_TRUE(playlist.ResizePlayedFlags().ok());  // positions kept, not shifted
  EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{true, false}));
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{false, false}));
  // A position past the flags counts as not played.
  EXPECT_FALSE(playlist.Played(5));
}

TEST(PlaylistModel, SaveAndReloadRebuildsEntriesFromTheFiles) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 4);
  Playlist playlist;
  // Saved as d, b, a, c, an order that sorting by name would not give, so the reload has to follow
  // the file. Index 1 is b, the clip redated below.
  for (const std::string& clip : {clips[3], clips[1], clips[0], clips[2]})
    ASSERT_TRUE(playlist.AddFile(clip).ok());
  const std::string file = dir.File("list.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(file).ok());
  EXPECT_EQ(ReadFileBytes(file), EncodeM4u(playlist.Entries()));
  EXPECT_EQ(ReadFileBytes(file).size(), 4 * kM4uRecordSize);

  // Only the paths are read back: a changed date shows in the rebuilt entry.
  SetYear(clips[1], 1997);
  Playlist loaded;
  // Set to 3 so that the return to 0 on opening shows. The loaded list also gets one played flag
  // per entry.
  loaded.SetCurrentIndex(3);
  ASSERT_TRUE(loaded.OpenPlaylistFile(file).ok());
  EXPECT_EQ(FilePaths(loaded), FilePaths(playlist));
  EXPECT_EQ(loaded.At(1).DisplayName, "Unknown - b [Clips; 1997]");
  EXPECT_EQ(loaded.CurrentIndex(), 0);
  EXPECT_EQ(loaded.PlayedFlags().size(), 4u);

  // Loading appends.
  ASSERT_TRUE(loaded.LoadPlaylistFile(file).ok());
  EXPECT_EQ(loaded.Count(), 8);
}

// A load keeps the entries before the first file that cannot be opened and does not go on to later
// records, even if their files exist.
TEST(PlaylistModel, LoadStopsAtARecordWhoseFileIsGone) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  const std::string file = dir.File("list.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(file).ok());
  // Deleted after the save, since AddFile would have refused the missing clip.
  ASSERT_EQ(::unlink(clips[1].c_str()), 0);

  Playlist loaded;
  const Status status = loaded.LoadPlaylistFile(file);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Cannot open file " + clips[1]);
  // a is kept; c still exists but comes after the gap, so it is not added. The flags match the one
  // entry even though the load failed.
  EXPECT_EQ(FilePaths(loaded), (Paths{clips[0]}));
  EXPECT_EQ(loaded.PlayedFlags().size(), 1u);
}

// The building half of a load, as a window runs it on its worker thread: a
// cancel between two records keeps the entries built before it.
TEST(PlaylistModel, BuildingTheEntriesOfAListStopsWhenCancelled) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  const std::string file = dir.File("list.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(file).ok());

  std::vector<PlaylistEntry> entries;
  std::atomic<bool> cancel{false};
  std::atomic<size_t> built{0};
  // The entries go to a plain vector, and no Playlist is touched. The counter tells how many were
  // built; both it and the cancel flag may be left out, as the last call here does.
  ASSERT_TRUE(BuildM4uEntries(file, &entries, &cancel, &built).ok());
  EXPECT_EQ(entries, playlist.Entries());
  EXPECT_EQ(built.load(), 3u);

  // Already set when the call starts, so it stops before the first record. The one entry left in
  // the vector shows that existing contents survive.
  cancel = true;
  entries.resize(1);
  EXPECT_EQ(BuildM4uEntries(file, &entries, &cancel, &built).code(), ErrorCode::Cancelled);
  ASSERT_EQ(entries.size(), 1u);  // nothing appended, nothing taken away
  EXPECT_EQ(entries[0].FilePath, clips[0]);
  EXPECT_EQ(BuildM4uEntries(dir.File("none.m4u"), &entries).code(), ErrorCode::CannotOpen);
}

// A long list is built by several threads at once: the entries still come
// in file order, and a file that cannot be opened still ends the list there.
TEST(PlaylistModel, LongListsKeepTheirOrderAndStopAtTheFirstMissingFile) {
  TempDir dir;
  Paths clips;
  for (int i = 0; i < 1500; ++i)
    clips.push_back(dir.Write("Clips/" + std::to_string(i) + ".avi", "x"));
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  const std::string file = dir.Write("long.m4u", EncodeM4u(playlist.Entries()));
  std::vector<PlaylistEntry> entries;
  std::atomic<size_t> built{0};
  ASSERT_TRUE(BuildM4uEntries(file, &entries, nullptr, &built).ok());
  EXPECT_EQ(entries, playlist.Entries());
  EXPECT_EQ(built.load(), clips.size());

  // The first, two inner and the last position. With 300 missing, exactly entries 0 to 299 must
  // come back, even if another thread has already built later ones.
  for (const size_t missing : {size_t{0}, size_t{300}, size_t{1100}, clips.size() - 1}) {
    SCOPED_TRACE(missing);
    const std::string moved = clips[missing] + ".away";
    std::filesystem::rename(clips[missing], moved);
    entries.clear();
    EXPECT_EQ(BuildM4uEntries(file, &entries).code(), ErrorCode::CannotOpen);
    ASSERT_EQ(entries.size(), missing);
    // Reads as many elements of the full list as there are entries, so the longer list is compared
    // by its beginning.
    EXPECT_TRUE(std::equal(entries.begin(), entries.end(), playlist.Entries().begin()));
    // Put back so that the next round again has a single missing file.
    std::filesystem::rename(moved, clips[missing]);
  }
}

TEST(PlaylistModel, PartialLastRecordIsReportedAfterTheWholeOnes) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 2);
  Playlist playlist;
  for (const std::string& clip : clips) ASSERT_TRUE(playlist.AddFile(clip).ok());
  const std::string bytes = EncodeM4u(playlist.Entries());
  // Two whole records and 300 bytes of a third. Those 300 bytes include the complete path field of
  // a clip that exists, so a loader that did not check the record's size could take them for a
  // third entry.
  const std::string file = dir.Write("cut.m4u", bytes + bytes.substr(0, 300));

  Playlist loaded;
  const Status status = loaded.LoadPlaylistFile(file);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.code(), ErrorCode::Truncated);
  EXPECT_EQ(FilePaths(loaded), clips);
  EXPECT_EQ(loaded.PlayedFlags().size(), 2u);

  // A record whose path field is empty or full of garbage fails to open and
  // stops the load; nothing else happens.
  std::string junk(kM4uRecordSize, '\xff');
  Playlist garbage;
  EXPECT_EQ(garbage.LoadPlaylistFile(dir.Write("junk.m4u", bytes + junk)).code(),
            ErrorCode::CannotOpen);
  EXPECT_EQ(garbage.Count(), 2);
  Playlist empty;
  EXPECT_EQ(empty.LoadPlaylistFile(dir.Write("zero.m4u", std::string(kM4uRecordSize, '\0'))).code(),
            ErrorCode::CannotOpen);
  EXPECT_TRUE(empty.Empty());
}

// Lets writes beyond limit bytes fail (EFBIG) for the lifetime of the object.
class ScopedFileSizeLimit {
 public:
  // Lowers the soft limit alone: the hard limit stays, which is what allows the destructor to
  // raise the soft one again without privileges. The limit holds for the whole process, so keep
  // the object's scope short.
  explicit ScopedFileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // save can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit is restored before the signal handler, so the default action is never in force while
  // the low limit still is.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// A save that fails must leave the previous list byte for byte, and a later save to the same path
// must work.
TEST(PlaylistModel, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 1);
  Playlist playlist;
  ASSERT_TRUE(playlist.AddFile(clips[0]).ok());
  const std::string file = dir.Write("keep.m4u", "old bytes");
  // The folder does not exist, which is an error of opening, unlike the write error below.
  EXPECT_EQ(playlist.SavePlaylistFile(dir.File("Nowhere/list.m4u")).code(), ErrorCode::CannotOpen);

  Status status = Status::Ok();
  {
    // The limit ends with this block, before results are checked and the save is tried again.
    const ScopedFileSizeLimit limit(kM4uRecordSize / 2);  // the disk is full half-way
    status = playlist.SavePlaylistFile(file);
  }
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.code(), ErrorCode::Io);
  EXPECT_EQ(ReadFileBytes(file), "old bytes");
  ASSERT_TRUE(playlist.SavePlaylistFile(file).ok());
  EXPECT_EQ(ReadFileBytes(file).size(), kM4uRecordSize);
}

// A list of several hundred records is written piece by piece: every record
// lands in order, and a disk that fills up after some pieces were written
// still leaves the old file and no temporary file.
TEST(PlaylistModel, LongListSavesWholeOrNotAtAll) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 3);
  Playlist playlist;
  constexpr size_t kCount = 700;
  // The same three clips in turn; a path may be in the list more than once.
  for (size_t i = 0; i < kCount; ++i) ASSERT_TRUE(playlist.AddFile(clips[i % 3]).ok());
  // In a folder of its own, so the listing below shows the list and whatever the save left behind,
  // nothing else.
  const std::string file = dir.Write("Lists/long.m4u", "old bytes");

  Status status = Status::Ok();
  {
    // Room for 400 of the 700 records, so the write fails well after it began.
    const ScopedFileSizeLimit limit(kM4uRecordSize * 400);
    status = playlist.SavePlaylistFile(file);
  }
  EXPECT_EQ(status.code(), ErrorCode::Io);
  EXPECT_EQ(ReadFileBytes(file), "old bytes");
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir.File("Lists")))
    names.push_back(item.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"long.m4u"}));

  ASSERT_TRUE(playlist.SavePlaylistFile(file).ok());
  const std::string bytes = ReadFileBytes(file);
  ASSERT_EQ(bytes.size(), kCount * kM4uRecordSize);
  for (size_t i = 0; i < kCount; ++i) {
    // Neighbouring records hold different clips, so a record lost or shifted by one place is
    // noticed and its number printed.
    ASSERT_EQ(DecodeM4uFilePath(std::string_view(bytes).substr(i * kM4uRecordSize, kM4uRecordSize)),
              clips[i % 3])
        << "record " << i;
  }
}

// Opening a pipe for reading normally blocks until a writer appears, so a plain open would hang
// this test instead of failing it. The pipe given as a clip becomes an entry; the one given as a
// list reads as empty.
TEST(PlaylistModel, NamedPipesDoNotStallAddingOrLoading) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("stream.avi").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe.m4u").c_str(), 0600), 0);
  Playlist playlist;
  EXPECT_TRUE(playlist.AddFile(dir.File("stream.avi")).ok());
  EXPECT_TRUE(playlist.LoadPlaylistFile(dir.File("pipe.m4u")).ok());  // no writer: empty
  EXPECT_EQ(playlist.Count(), 1);
}

// AddPath sorts a path by its dots alone.
TEST(PlaylistModel, AddPathScansLoadsOrAddsByTheDotsInThePath) {
  TempDir dir;
  // A dot in the temporary folder's own path would make AddPath take the dotless names below for
  // files.
  if (dir.path().find('.') != std::string::npos) GTEST_SKIP() << "temporary folder has a dot";
  const Paths clips = MakeClips(dir, 5);
  dir.Write("Scan/x.avi", "x");
  dir.Write("Scan/y.avi", "x");
  dir.Write("Scan/z.wmv", "x");
  dir.Write("Dotted.folder/w.avi", "x");
  dir.Write("noext", "x");

  Playlist source;
  ASSERT_TRUE(source.AddFile(clips[0]).ok());
  ASSERT_TRUE(source.AddFile(clips[1]).ok());
  const std::string m4u = dir.File("two.m4u");
  const std::string capitals = dir.File("two.M4U");
  ASSERT_TRUE(source.SavePlaylistFile(m4u).ok());
  ASSERT_TRUE(source.SavePlaylistFile(capitals).ok());

  // The current index 3 differs from the count 5, so the cases below can tell which of the two
  // AddPath returned.
  auto fiveClips = [&] {
    Playlist playlist;
    for (const std::string& clip : clips) EXPECT_TRUE(playlist.AddFile(clip).ok());
    playlist.SetCurrentIndex(3);
    return playlist;
  };

  {  // A folder without a dot is scanned: three added to five gives 5.
    Playlist playlist = fiveClips();
    EXPECT_EQ(playlist.AddPath(dir.File("Scan")).value(), 5);
    // The .wmv file comes before the two .avi files of the folder, so it takes the first new
    // index.
    EXPECT_EQ(playlist.FilePathAt(5), dir.File("Scan/z.wmv"));
    EXPECT_EQ(playlist.Count(), 8);
  }
  {  // A file name without a dot is scanned as a folder and adds nothing.
    Playlist playlist = fiveClips();
    // With nothing added the result is 3, the current index, not 5.
    EXPECT_EQ(playlist.AddPath(dir.File("noext")).value(), 3);
    EXPECT_EQ(playlist.Count(), 5);
  }
  {  // A folder whose name holds a dot is taken for a file and fails.
    Playlist playlist = fiveClips();
    const Result<int> added = playlist.AddPath(dir.File("Dotted.folder"));
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.error().message, "Cannot open file " + dir.File("Dotted.folder"));
    EXPECT_EQ(playlist.Count(), 5);
  }
  {  // ".m4u" is appended as a playlist; the list is not cleared.
    Playlist playlist = fiveClips();
    // Index of the first of the two appended entries.
    EXPECT_EQ(playlist.AddPath(m4u).value(), 5);
    EXPECT_EQ(FilePaths(playlist).back(), clips[1]);
    EXPECT_EQ(playlist.Count(), 7);
  }
  {  // ".M4U" is no playlist to AddPath: it becomes an ordinary entry.
    Playlist playlist = fiveClips();
    EXPECT_EQ(playlist.AddPath(capitals).value(), 5);
    EXPECT_EQ(playlist.Count(), 6);
    EXPECT_EQ(playlist.FilePathAt(5), capitals);
  }
  {  // A plain file.
    Playlist playlist = fiveClips();
    // clips[4] is already at index 4; it is added a second time at 5 rather than found there.
    EXPECT_EQ(playlist.AddPath(clips[4]).value(), 5);
  }
}

// Revisions must differ between lists as well as between states of one list. With a counter per
// list, a and b would show the same number after their first add.
TEST(PlaylistModel, RevisionChangesWithEveryChange) {
  TempDir dir;
  const Paths clips = MakeClips(dir, 2);
  Playlist a, b;
  std::vector<std::uint64_t> seen = {a.Revision()};
  ASSERT_TRUE(a.AddFile(clips[0]).ok());
  seen.push_back(a.Revision());
  ASSERT_TRUE(b.AddFile(clips[0]).ok());
  seen.push_back(b.Revision());
  ASSERT_TRUE(a.AddFile(clips[1]).ok());
  seen.push_back(a.Revision());
  ASSERT_TRUE(a.Swap(0, 1).ok());
  seen.push_back(a.Revision());
  ASSERT_TRUE(a.RemoveAt(0).ok());
  seen.push_back(a.Revision());
  a.Clear();
  seen.push_back(a.Revision());
  // Compares each pair, not just neighbours, so a value that came back later would be caught as
  // well.
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  const std::uint64_t before = a.Revision();
  // A failed add changes nothing, so the revision must stay too.
  EXPECT_FALSE(a.AddFile(dir.File("missing.avi")).ok());
  EXPECT_EQ(a.Revision(), before);
}

}  // namespace
}  // namespace tandomo

namespace tandomo {
namespace {

// A path of more than 255 bytes is kept whole in the entry; the record holds
// its first 255, the file beside the list the whole path.
TEST(PlaylistModel, APathLongerThanTheFieldIsKeptWhole) {
  TempDir dir;
  std::string name = dir.path();
  // Each round adds a slash and 40 letters until the path has 300 bytes. Several folders are
  // needed because file systems commonly limit a single name to 255 bytes.
  for (char folder = 'a'; name.size() < 300; ++folder) name += "/" + std::string(40, folder);
  name += "/Band - Song.avi";
  // Write takes a path relative to the folder, so the folder and its slash are cut off.
  const std::string path = dir.Write(name.substr(dir.path().size() + 1), "not a video");
  ASSERT_GT(path.size(), 300u);
  Playlist playlist;
  ASSERT_EQ(playlist.AddFile(path).value(), 0);
  ASSERT_EQ(playlist.Entries().size(), 1u);
  EXPECT_EQ(playlist.Entries()[0].FilePath, path);
  // The record's length byte, then the characters.
  const std::string record = EncodeM4u(playlist.Entries());
  // The cast matters: where char is signed, a length of 255 would read as -1.
  EXPECT_EQ(static_cast<unsigned char>(record[0]), 255);
  EXPECT_EQ(record.substr(1, 255), path.substr(0, 255));
}

// Saved and loaded again, 400-byte Cyrillic paths come back whole, in their
// places among short ones.
TEST(PlaylistModel, LongCyrillicPathsComeBackWholeFromASavedList) {
  TempDir dir;
  // A short path stands between two long ones, so a whole path matched to the wrong record would
  // show up as a wrong order.
  const Paths paths = {
      test::WriteLongCyrillicFile(dir.path(), "Кино - Звезда.avi", "x"),
      dir.Write("short.avi", "x"),
      test::WriteLongCyrillicFile(dir.path(), "Гурт(Пісня).avi", "x", 700),
  };
  Playlist playlist;
  for (const std::string& path : paths) ASSERT_TRUE(playlist.AddFile(path).ok()) << path;
  const std::string list = dir.File("saved.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(list).ok());

  Playlist loaded;
  ASSERT_TRUE(loaded.OpenPlaylistFile(list).ok());
  Paths back;
  for (const PlaylistEntry& entry : loaded.Entries()) back.push_back(entry.FilePath);
  EXPECT_EQ(back, paths);
  EXPECT_EQ(loaded.Entries(), playlist.Entries());
}

}  // namespace
}  // namespace tandomo
