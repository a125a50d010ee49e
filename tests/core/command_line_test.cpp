/*
 * Checks how command line arguments are sorted into folders, media files, playlists and addresses,
 * and how relative paths are joined to the working directory given as the second argument. The
 * kind decides whether the first argument is opened at once.
 */
#include "core/lifecycle/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

// An address is recognised before its extension counts, so a.m4u over http is no playlist.
// Otherwise the last extension decides: list.m4u.avi is a media file.
TEST(CommandLineTest, KindIsToldFromTheTextAsGiven) {
  const struct {
    const char* text;
    ArgumentKind kind;
  } cases[] = {
      {"Videos", ArgumentKind::Folder},
      {"/home/user/Videos", ArgumentKind::Folder},
      {"word", ArgumentKind::Folder},
      // A folder whose name holds a dot is taken for a file.
      {"/home/user/my.videos", ArgumentKind::MediaFile},
      {"clip.avi", ArgumentKind::MediaFile},
      {"list.m4u", ArgumentKind::PlaylistFile},
      {"/x/list.m4u.avi", ArgumentKind::MediaFile},
      {"other.m3u", ArgumentKind::PlaylistFile},
      {"other.pls", ArgumentKind::PlaylistFile},
      {"http://example.com/a.m4u", ArgumentKind::Address},
      {"https://example.com/watch", ArgumentKind::Address},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfArgument(c.text), c.kind) << c.text;
}

// Only the first argument is looked at, and an empty string means there is nothing to open. Going
// up from the root stays at the root.
TEST(CommandLineTest, FirstFileIsOpenedOnlyForMediaFilesAndAddresses) {
  EXPECT_EQ(FirstFileToOpen({}, "/w"), "");
  EXPECT_EQ(FirstFileToOpen({"clip.avi", "b.avi"}, "/w"), "/w/clip.avi");
  EXPECT_EQ(FirstFileToOpen({"../clip.avi"}, "/"), "/clip.avi");
  EXPECT_EQ(FirstFileToOpen({"/abs/clip.avi"}, "/w"), "/abs/clip.avi");
  EXPECT_EQ(FirstFileToOpen({"http://example.com/a"}, "/w"), "http://example.com/a");
  EXPECT_EQ(FirstFileToOpen({"Videos"}, "/w"), "");
  EXPECT_EQ(FirstFileToOpen({"list.m4u"}, "/w"), "");
}

// The order is kept, and a leading "./" is dropped from the joined path.
TEST(CommandLineTest, EntriesAreAbsoluteAndAddressesStayAsGiven) {
  const std::vector<std::string> entries =
      EntriesToAdd({"a.avi", "./sub/b.avi", "rtsp://cam/stream", "/abs/c.avi"}, "/w");
  EXPECT_EQ(entries, (std::vector<std::string>{"/w/a.avi", "/w/sub/b.avi", "rtsp://cam/stream",
                                               "/abs/c.avi"}));
}

}  // namespace
}  // namespace tandomo
