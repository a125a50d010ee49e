// Network addresses as playlist entries: what counts as one, and that they
// go through the playlist, the hand-off and .m4u files whole, never taken for
// folders or relative paths.

#include "core/playlist/stream_address.h"

#include <gtest/gtest.h>

#include <string>

#include "core/lifecycle/hand_off.h"
#include "core/playlist/auto_playlist.h"
#include "core/playlist/playlist.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

TEST(StreamAddress, OnlyTheSchemesThePlayerOpens) {
  struct Case {
    const char* text;
    bool address;
    bool web;
  };
  const Case cases[] = {
      {"http://host/clip.mp4", true, true},
      {"HTTPS://host/watch?v=x", true, true},
      {"https://127.0.0.1:8080", true, true},
      {"rtsp://camera/stream", true, false},
      {"rtsps://camera/stream", true, false},
      {"rtmp://host/live/key", true, false},
      {"rtmps://host/live", true, false},
      {"file:///etc/passwd", false, false},
      {"ftp://host/clip.mp4", false, false},
      {"ytdl://abc", false, false},
      {"data:video/mp4,xyz", false, false},
      {"lavf://http://host/x", false, false},
      {"http:/host/clip.mp4", false, false},
      {"http://", false, false},
      {"http:///etc/passwd", false, false},
      {"http://host/a b.mp4", false, false},
      {"http://host/\nclip", false, false},
      {"-http://host/clip", false, false},
      {"--ytdl-raw-options=exec=x", false, false},
      {"/home/user/http://host/clip.mp4", false, false},
      {"clips/http://host", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsStreamAddress(c.text), c.address);
    EXPECT_EQ(IsWebAddress(c.text), c.web);
  }
}

TEST(StreamAddress, AnEntryShowsItsAddressAndNeedsNoFile) {
  Playlist playlist;
  // No dot: a path like it would be scanned as a folder.
  const std::string address = "http://127.0.0.1:8000/live";
  Result<int> added = playlist.AddPath(address);
  ASSERT_TRUE(added.ok()) << added.status().message();
  ASSERT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.At(0).FilePath, address);
  EXPECT_EQ(playlist.At(0).DisplayName, address);
  // Holding ".m4u" does not make it a playlist file to read from the disk.
  ASSERT_TRUE(playlist.AddPath("https://host/list.m4u").ok());
  EXPECT_EQ(playlist.Count(), 2);
  EXPECT_EQ(playlist.At(1).FilePath, "https://host/list.m4u");
  // A long address is kept whole; the row text is cut to its field.
  const std::string longAddress = "https://host/" + std::string(600, 'a') + ".mp4";
  ASSERT_TRUE(playlist.AddFile(longAddress).ok());
  EXPECT_EQ(playlist.At(2).FilePath, longAddress);
  EXPECT_EQ(playlist.At(2).DisplayName.size(), PlaylistEntry::kMaxDisplayName);
  ASSERT_TRUE(playlist.SetDisplayName(0, "Live Title").ok());
  EXPECT_EQ(playlist.At(0).DisplayName, "Live Title");
  EXPECT_EQ(playlist.At(0).FilePath, address);
}

TEST(StreamAddress, PlaylistFilesKeepAddressesWhole) {
  test::TempDir dir;
  Playlist playlist;
  const std::string file = dir.Write("clip.avi", "x");
  const std::string longAddress = "https://host/" + std::string(400, 'b') + "?t=1";
  for (const std::string& path : {std::string("http://127.0.0.1:8000/clip.mp4"), file, longAddress})
    ASSERT_TRUE(playlist.AddFile(path).ok());
  const std::string list = dir.File("list.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(list).ok());
  Playlist loaded;
  ASSERT_TRUE(loaded.LoadPlaylistFile(list).ok());
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.At(0).FilePath, "http://127.0.0.1:8000/clip.mp4");
  EXPECT_EQ(loaded.At(1).FilePath, file);
  EXPECT_EQ(loaded.At(2).FilePath, longAddress);
}

TEST(StreamAddress, TheAutoPlaylistTakesBackAnAddressThatWasPlaying) {
  test::TempDir dir;
  const std::string autoList = dir.File("Tmp.m4u");
  Playlist saved;
  ASSERT_TRUE(saved.AddFile(dir.Write("a.avi", "a")).ok());
  ASSERT_TRUE(saved.SavePlaylistFile(autoList).ok());
  Playlist playlist;
  const std::string address = "http://127.0.0.1:8000/live";
  const RestoreOutcome outcome = RestoreAutoPlaylist(playlist, autoList, {}, address);
  ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
  ASSERT_EQ(playlist.Count(), 2);
  EXPECT_EQ(playlist.FilePathAt(1), address);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
}

TEST(StreamAddress, TheHandOffPassesAnAddressAsItStands) {
  // Never made absolute in the second start's folder, with or without a dot.
  EXPECT_EQ(HandOffText({"http://127.0.0.1:8000/live"}, "/home/user"),
            "http://127.0.0.1:8000/live");
  EXPECT_EQ(HandOffText({"https://host/clip.mp4", "more"}, "/tmp"), "https://host/clip.mp4");
  // What only looks like one stays a path of that folder.
  EXPECT_EQ(HandOffText({"file:/clip.mp4"}, "/home/user"), "/home/user/file:/clip.mp4");

  test::TempDir dir;
  Playlist playlist;
  ASSERT_TRUE(playlist.AddFile(dir.Write("one.avi", "1")).ok());
  test::ScriptedPrompter prompter;
  std::string caption;
  AcceptHandOff("http://127.0.0.1:8000/live", playlist, prompter,
                [&caption](const std::string& c) { caption = c; });
  EXPECT_TRUE(prompter.messages.empty());
  ASSERT_EQ(playlist.Count(), 2);
  EXPECT_EQ(playlist.FilePathAt(1), "http://127.0.0.1:8000/live");
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  EXPECT_EQ(caption, "http://127.0.0.1:8000/live");
}

}  // namespace
}  // namespace tandomo
