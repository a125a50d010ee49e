/*
 * Checks how a folder tree becomes an ordered playlist, using real files in temporary folders.
 * Names are matched against a table of patterns, and the table's order comes first: everything
 * found for one pattern, at any depth, precedes the next pattern's files. Within a pattern a
 * folder's own files come before those of its subfolders, both sorted without regard to case. The
 * search functions return paths or names and answer an unreadable folder with nothing, while
 * ScanDirectory fills a playlist and reports failure or cancellation through its status, keeping
 * the entries added up to then.
 */
#include "core/playlist/folder_scan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/playlist/directory_scan.h"
#include "core/playlist/playlist.h"
#include "core/text/ui_text_catalogue.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace tandomo {
namespace {

using test::TempDir;
using Paths = std::vector<std::string>;

// Keeps the playlist's order, so comparing the result checks the sequence as well as the content.
Paths FilePaths(const Playlist& playlist) {
  Paths paths;
  for (const PlaylistEntry& entry : playlist.Entries()) paths.push_back(entry.FilePath);
  return paths;
}

// The pattern has to cover the whole name: "clip.mpeg" fails "*.mpe" because of the last letter. A
// star may stand for nothing, which lets ".avi" pass, while a question mark takes exactly one
// character.
TEST(FolderScan, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"a.avi", "*.avi", true},
      {"A.AVI", "*.avi", true},
      {"clip.Divx", "*.divx", true},
      {".hidden.avi", "*.avi", true},
      {"clip.mpeg", "*.mpe", false},
      {"clip.avi.bak", "*.avi", false},
      {"avi", "*.avi", false},
      {".avi", "*.avi", true},
      {"a.b.rm", "*.rm", true},
      {"x.mov", "?.mov", true},
      {"xy.mov", "?.mov", false},
      {"any", "*", true},
      {"", "*", true},
      {"", "*.avi", false},
      {"\xd0\x96.AVI", "*.avi", true},  // non-ASCII bytes before the extension
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FolderScan, GroupsByPatternAndPutsAFoldersFilesBeforeItsSubfolders) {
  TempDir dir;
  dir.Write("a.avi", "x");
  dir.Write("b.wmv", "x");
  dir.Write("Sub/c.avi", "x");
  dir.Write("Sub/d.wmv", "x");
  const std::string root = dir.path() + "/";
  // The wmv pattern stands before avi in the table, so Sub/d.wmv precedes a.avi even though it
  // lies deeper.
  const Paths expected = {root + "b.wmv", root + "Sub/d.wmv", root + "a.avi", root + "Sub/c.avi"};
  EXPECT_EQ(FindVideoFiles(root), expected);

  // The per-pattern walk gives the same order as the single listing.
  Paths walked;
  for (std::string_view pattern : kVideoPatterns) {
    const Paths one = FindRecursive(root, pattern);
    walked.insert(walked.end(), one.begin(), one.end());
  }
  EXPECT_EQ(walked, expected);

  // The folder is given with and without its final slash; both must yield identical paths, with no
  // slash missing or doubled.
  for (const std::string& given : {dir.path(), root}) {
    Playlist playlist;
    ASSERT_TRUE(ScanDirectory(playlist, given).ok());
    EXPECT_EQ(FilePaths(playlist), expected) << given;
    // Each entry needs its own played flag, so the two lists must grow together.
    EXPECT_EQ(playlist.PlayedFlags().size(), expected.size());
  }
}

TEST(FolderScan, WalksSubfoldersDepthFirstInCaseInsensitiveNameOrder) {
  TempDir dir;
  for (const char* name : {"b/z.avi", "B2/y.avi", "a/deep/x.avi", "a/w.avi", "C.avi", "b.avi",
                           "A.Avi", "clip.mpeg", "notes.txt", "all.MOV"})
    dir.Write(name, "x");
  const std::string root = dir.path() + "/";
  // "a/w.avi" precedes "a/deep/x.avi" because files go before subfolders, although "deep" sorts
  // before "w". "B2" follows "b" only because case is ignored; by byte value it would come first.
  // "all.MOV" waits until the avi group is finished.
  const Paths expected = {root + "A.Avi",    root + "b.avi",        root + "C.avi",
                          root + "a/w.avi",  root + "a/deep/x.avi", root + "b/z.avi",
                          root + "B2/y.avi", root + "all.MOV",      root + "clip.mpeg"};
  EXPECT_EQ(FindVideoFiles(root), expected);
  // These two helpers return bare names from one level, unlike FindVideoFiles, which returns full
  // paths from the whole tree.
  EXPECT_EQ(FindSubdirectories(root), (Paths{"a", "b", "B2"}));
  EXPECT_EQ(FindMatches(root, "*.avi"), (Paths{"A.Avi", "b.avi", "C.avi"}));
}

TEST(FolderScan, TodaysContainersComeAfterTheFirstEightInTheirOrder) {
  // One file per pattern and a second one of each in a subfolder; the
  // expected order is the table's, not the names'.
  const char* const order[] = {"wmv", "avi", "mpg", "divx", "mpe",  "asf",  "rm",
                               "mov", "mp4", "m4v", "mkv",  "webm", "mpeg", "m2ts",
                               "ts",  "flv", "ogv", "3gp",  "vob",  "rmvb"};
  // A pattern added to the table fails here until it is listed above, so its place in the order
  // has to be chosen knowingly.
  ASSERT_EQ(std::size(order), kVideoPatterns.size());
  TempDir dir;
  for (size_t i = 0; i < std::size(order); ++i) {
    dir.Write(std::string("f") + std::to_string(i) + "." + order[i], "x");
    dir.Write(std::string("Sub/G") + std::to_string(i) + "." + order[i], "x");
  }
  // This name and the next are absent from the expected list: one has no known extension, the
  // other merely contains one before its real ending.
  dir.Write("notes.txt", "x");
  dir.Write("clip.mkv.part", "x");
  dir.Write("LOUD.MKV", "x");
  const std::string root = dir.path() + "/";
  Paths expected;
  for (size_t i = 0; i < std::size(order); ++i) {
    expected.push_back(root + "f" + std::to_string(i) + "." + order[i]);
    // A folder's own files, sorted without regard to case, before its
    // subfolders': "f10.mkv" < "LOUD.MKV" < "Sub/G10.mkv".
    if (std::string_view(order[i]) == "mkv") expected.push_back(root + "LOUD.MKV");
    expected.push_back(root + "Sub/G" + std::to_string(i) + "." + order[i]);
  }
  EXPECT_EQ(FindVideoFiles(root), expected);
}

TEST(FolderScan, SkipsHiddenFoldersAndLinksButFindsHiddenFiles) {
  TempDir dir;
  dir.Write(".hidden/in-hidden.avi", "x");
  dir.Write(".seen.avi", "x");
  dir.Write("Real/real.avi", "x");
  dir.Write("Outside/outside.avi", "x");
  const std::string root = dir.path() + "/";
  // A link back to the root would loop; a link to another folder is not
  // entered either.
  ASSERT_EQ(::symlink(root.c_str(), dir.File("Real/loop").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("Outside").c_str(), dir.File("link").c_str()), 0);
  ::chmod(dir.File("Real").c_str(), 0555);  // read-only folders are entered

  // The hidden folder and the link are missing here, so the walk never enters them. That is why
  // outside.avi turns up once below and not a second time through the link.
  EXPECT_EQ(FindSubdirectories(root), (Paths{"Outside", "Real"}));
  EXPECT_EQ(FindVideoFiles(root),
            (Paths{root + ".seen.avi", root + "Outside/outside.avi", root + "Real/real.avi"}));
}

TEST(FolderScan, FolderThatCannotBeListedContributesNothing) {
  TempDir dir;
  dir.Write("y.avi", "x");
  EXPECT_TRUE(FindVideoFiles(dir.File("missing") + "/").empty());
  EXPECT_TRUE(FindVideoFiles(dir.File("y.avi") + "/").empty());  // not a folder
  // The system sees a path only up to a zero byte: such a path names no folder.
  EXPECT_TRUE(FindVideoFiles(dir.path() + "/" + std::string(1, '\0') + "/").empty());

  // A folder without rights, as any user but root meets it.
  test::AsUnprivilegedUser([] {
    TempDir own;
    own.Write("Locked/x.avi", "x");
    own.Write("y.avi", "x");
    ASSERT_EQ(::chmod(own.File("Locked").c_str(), 0), 0);
    // Makes sure the folder really is closed to this user; otherwise x.avi would be found and the
    // check below would test something else.
    ASSERT_NE(::access(own.File("Locked").c_str(), R_OK), 0);
    EXPECT_EQ(FindVideoFiles(own.path() + "/"), (Paths{own.path() + "/y.avi"}));
  });
}

TEST(FolderScan, EmptyPathShowsTheEmptyFolderMessage) {
  Playlist playlist;
  // An empty path is reported as an error with a message for the user, and the playlist is left
  // untouched.
  const Status status = ScanDirectory(playlist, "");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), Texts().Text(Msg::MsgEmptyDirectory));
  EXPECT_TRUE(playlist.Empty());
}

TEST(FolderScan, EntryThatCannotBeOpenedStopsTheScan) {
  TempDir dir;
  dir.Write("a.wmv", "x");
  // The wmv group is added first, then this folder matches "*.avi" and cannot be opened as a file.
  // The scan ends there: a.wmv stays in the playlist and c.avi is never reached.
  dir.Write("b.avi/inside.txt", "x");  // a folder whose name matches
  dir.Write("c.avi", "x");
  Playlist playlist;
  playlist.SetCurrentIndex(0);
  const Status status = ScanDirectory(playlist, dir.path());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Cannot open file " + dir.path() + "/b.avi");
  EXPECT_EQ(FilePaths(playlist), (Paths{dir.path() + "/a.wmv"}));
  EXPECT_EQ(playlist.PlayedFlags().size(), 1u);
}

TEST(FolderScan, ProgressCountsAndCanCancel) {
  TempDir dir;
  for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi", "sub/e.avi"}) dir.Write(name, "x");

  std::vector<std::pair<size_t, size_t>> calls;
  Playlist all;
  // The callback receives the number found and the number added so far, and returning true lets
  // the scan go on. The last call must report both as 5, including the file in the subfolder.
  ASSERT_TRUE(ScanDirectory(all, dir.path(), [&](size_t found, size_t added) {
                calls.emplace_back(found, added);
                return true;
              }).ok());
  EXPECT_EQ(all.Count(), 5);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), std::make_pair(size_t{5}, size_t{5}));

  Playlist part;
  // The answer turns false once two files are added, so the second one is already in the playlist.
  // Cancelling takes nothing back.
  const Status cancelled = ScanDirectory(part, dir.path(), [](size_t, size_t added) {
    return added < 2;  // stop after the second file
  });
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(cancelled.code(), ErrorCode::Cancelled);
  EXPECT_EQ(FilePaths(part), (Paths{dir.path() + "/a.avi", dir.path() + "/b.avi"}));
  EXPECT_EQ(part.PlayedFlags().size(), 2u);

  Playlist none;
  // Refusing at the first call leaves the playlist empty, so the callback has to be asked before
  // the first file is added.
  EXPECT_EQ(ScanDirectory(none, dir.path(), [](size_t, size_t) { return false; }).code(),
            ErrorCode::Cancelled);
  EXPECT_TRUE(none.Empty());
}

}  // namespace
}  // namespace tandomo
