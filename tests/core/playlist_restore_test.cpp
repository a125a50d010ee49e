/*
 * Covers the list kept between runs: RestoreAutoPlaylist loads it at the start and reconciles it
 * with the file being resumed, and AutoPlaylistSaver writes it back when something changed. The
 * fixture saves a list of three clips and keeps a fourth outside it, so tests can tell a resumed
 * file that was already listed from one that had to be appended. The restore tests set the current
 * index before the call, because that index decides whether the open file matches its entry.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/playlist/auto_playlist.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "support/long_paths.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using Args = std::vector<std::string>;
using Paths = std::vector<std::string>;

// Paths in list order, for comparing a whole list at once.
Paths FilePaths(const Playlist& playlist) {
  Paths paths;
  for (const PlaylistEntry& entry : playlist.Entries()) paths.push_back(entry.FilePath);
  return paths;
}

// Gives each test its own folder, with the saved list at tmp_ and the clips in clips_.
class AutoPlaylistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Order matters: indexes 0 to 2 go into the saved list, and 3, resumed.avi, stays out of it.
    for (const char* name : {"a.avi", "b.avi", "c.avi", "resumed.avi"})
      clips_.push_back(dir_.Write(std::string("Clips/") + name, "x"));
    Playlist saved;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(saved.AddFile(clips_[i]).ok());
    tmp_ = AutoPlaylistPath(dir_.path());
    ASSERT_TRUE(saved.SavePlaylistFile(tmp_).ok());
  }

  TempDir dir_;
  Paths clips_;
  std::string tmp_;
};

TEST_F(AutoPlaylistTest, PathIsTmpM4uInTheSettingsFolder) {
  EXPECT_EQ(AutoPlaylistPath("/cfg"), "/cfg/Tmp.m4u");
  // A slash at the end of the folder is not doubled.
  EXPECT_EQ(AutoPlaylistPath("/cfg/"), "/cfg/Tmp.m4u");
}

TEST_F(AutoPlaylistTest, LoadsOnlyWithoutArgumentsOrWithDesktopSwitch) {
  struct Case {
    Args args;
    int count;
  };
  // The list loads with no arguments or when "-bs" comes first, even with a file after it. A file
  // name or another switch in first place leaves the playlist empty, which still counts as
  // success.
  const Case cases[] = {
      {{}, 3}, {{"-bs"}, 3}, {{"-bs", "x.avi"}, 3}, {{"x.avi"}, 0}, {{"-new"}, 0}};
  for (const Case& c : cases) {
    Playlist playlist;
    const RestoreOutcome outcome = RestoreAutoPlaylist(playlist, tmp_, c.args, "");
    EXPECT_TRUE(outcome.status.ok());
    EXPECT_EQ(playlist.Count(), c.count) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_FALSE(outcome.resetScrollingTitle);
  }
  Playlist none;
  // An absent list is not an error.
  EXPECT_TRUE(RestoreAutoPlaylist(none, dir_.File("absent.m4u"), {}, clips_[3]).status.ok());
  EXPECT_TRUE(none.Empty());  // no file: not even the resumed file is added
}

TEST_F(AutoPlaylistTest, ResumedFileKeepsItsEntryOrIsAppended) {
  {  // CurrentIndex already names the open file.
    Playlist playlist;
    playlist.SetCurrentIndex(1);
    // Entry 1 of the loaded list is clips_[1], the open file, so nothing is appended. The index
    // stays at 1, where OpenPlaylistFile would have put it back to 0.
    const RestoreOutcome outcome = RestoreAutoPlaylist(playlist, tmp_, {}, clips_[1]);
    EXPECT_TRUE(outcome.status.ok());
    EXPECT_EQ(playlist.Count(), 3);
    EXPECT_EQ(playlist.CurrentIndex(), 1);
    EXPECT_FALSE(outcome.resetScrollingTitle);
    EXPECT_EQ(playlist.PlayedFlags().size(), 3u);
  }
  // The pair {2, 0} is the subtle one: a.avi is in the list at 0, but the index says 2, so it is
  // appended a second time. The list is not searched. In each case the new entry is the fourth and
  // the current index becomes 3.
  for (const auto& [index, file] : {std::pair{1, 3}, std::pair{7, 3}, std::pair{2, 0}}) {
    // Another entry, an index past the list, or a file at another index:
    // the open file is appended and becomes current.
    Playlist playlist;
    playlist.SetCurrentIndex(index);
    const RestoreOutcome outcome = RestoreAutoPlaylist(playlist, tmp_, {}, clips_[file]);
    EXPECT_TRUE(outcome.status.ok());
    EXPECT_EQ(FilePaths(playlist).back(), clips_[file]);
    EXPECT_EQ(playlist.Count(), 4);
    EXPECT_EQ(playlist.CurrentIndex(), 3);
    EXPECT_TRUE(outcome.resetScrollingTitle);
    EXPECT_EQ(playlist.PlayedFlags().size(), 4u);
  }
  {  // No open file, or one that is gone: nothing appended.
    for (const std::string& current : {std::string(), dir_.File("gone.avi")}) {
      Playlist playlist;
      // Past the three loaded entries on purpose: without a usable open file the restore leaves
      // even such an index alone.
      playlist.SetCurrentIndex(5);
      EXPECT_TRUE(RestoreAutoPlaylist(playlist, tmp_, {}, current).status.ok());
      EXPECT_EQ(playlist.Count(), 3);
      EXPECT_EQ(playlist.CurrentIndex(), 5);
      EXPECT_EQ(playlist.PlayedFlags().size(), 3u);
    }
  }
}

TEST_F(AutoPlaylistTest, MissingRecordFileIsReportedAndStopsTheRestore) {
  ASSERT_EQ(::unlink(clips_[1].c_str()), 0);
  Playlist playlist;
  // The resumed file exists, yet it is not appended once the load has failed. What was read before
  // the gap stays, with flags to match.
  const RestoreOutcome outcome = RestoreAutoPlaylist(playlist, tmp_, {}, clips_[3]);
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_EQ(outcome.status.message(), "Cannot open file " + clips_[1]);
  EXPECT_EQ(FilePaths(playlist), (Paths{clips_[0]}));
  EXPECT_EQ(playlist.PlayedFlags().size(), 1u);
}

TEST_F(AutoPlaylistTest, SaverSkipsUnchangedPlaylists) {
  Playlist playlist;
  ASSERT_TRUE(playlist.AddFile(clips_[0]).ok());
  // The saver remembers its last save, so the same object is used throughout.
  AutoPlaylistSaver saver;
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  // The fixture already wrote a list here, but this saver has not, so its first save must write.
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(tmp_), EncodeM4u(playlist.Entries()));

  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_TRUE(saver.LastSaveSkipped());

  ASSERT_TRUE(playlist.AddFile(clips_[2]).ok());  // changed entries
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(tmp_).size(), 2 * kM4uRecordSize);

  ASSERT_EQ(::unlink(tmp_.c_str()), 0);  // the file went away
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(tmp_), EncodeM4u(playlist.Entries()));

  // Same path as tmp_. The playlist has not changed since the last save, so the saver has to
  // notice the difference in the file itself.
  dir_.Write("Tmp.m4u", "someone else wrote this");  // replaced by another
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(tmp_), EncodeM4u(playlist.Entries()));

  Playlist other;  // another playlist with other entries
  ASSERT_TRUE(saver.Save(other, tmp_).ok());
  // A list without entries is a file of zero bytes; there is no header.
  EXPECT_EQ(ReadFileBytes(tmp_), "");

  EXPECT_FALSE(saver.Save(playlist, dir_.File("Nowhere/Tmp.m4u")).ok());
}

// The whole paths beside the list count as part of it: a file of long paths
// that went away or was changed is written again.
TEST_F(AutoPlaylistTest, SaverWritesTheLongPathsAgainWhenTheyWentAway) {
  Playlist playlist;
  const std::string clip = test::WriteLongCyrillicFile(dir_.path(), "Кино.avi", "x");
  ASSERT_TRUE(playlist.AddFile(clip).ok());
  // Paths too long for the record's field are kept whole in this second file, named after the
  // list.
  const std::string beside = tmp_ + ".paths";
  AutoPlaylistSaver saver;
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  // Kept as the reference for both rewrites below.
  const std::string written = ReadFileBytes(beside);
  EXPECT_NE(written.find(clip), std::string::npos);
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_TRUE(saver.LastSaveSkipped());

  // Tmp.m4u itself stays untouched here and in the next step, so a saver that checked the list
  // file alone would skip the save and the whole path would be lost.
  ASSERT_EQ(::unlink(beside.c_str()), 0);
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(beside), written);

  dir_.Write("Tmp.m4u.paths", "Tandomo playlist paths 1\nrecords 9\n");
  ASSERT_TRUE(saver.Save(playlist, tmp_).ok());
  EXPECT_FALSE(saver.LastSaveSkipped());
  EXPECT_EQ(ReadFileBytes(beside), written);
}

}  // namespace
}  // namespace tandomo
