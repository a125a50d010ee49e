// The playlist window's list files beyond .m4u: another player's list loaded
// through the open-list dialog, the list saved as M3U8.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/playlist/playlist.h"
#include "ui/playlist_model.h"
#include "ui/playlist_window.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

TEST(PlaylistLists, OtherPlayersListLoadsAndTheListSavesAsM3u8) {
  WindowTestApp();
  TempDir dir;
  const std::vector<std::string> paths = MakeFiles(dir, 3);
  Playlist playlist;
  AnsweringPrompter prompter;
  TForm2 window(playlist, prompter);
  window.show();
  std::string chosen = dir.Write("list.pls", "[playlist]\nFile1=" + paths[2] + "\nTitle1=Третій\n");
  PlaylistDialogs dialogs;
  dialogs.ChoosePlaylistToLoad = [&chosen] { return chosen; };
  dialogs.ChoosePlaylistToSave = [&chosen] { return chosen; };
  window.SetDialogs(dialogs);

  window.LoadListFromDialog();
  ASSERT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.FilePathAt(0), paths[2]);
  EXPECT_EQ(playlist.At(0).DisplayName, "Третій");
  EXPECT_EQ(window.model()->rowCount(), 1);

  chosen = dir.File("out.m3u8");
  window.SaveListFromDialog();
  std::ifstream saved(chosen);
  std::string first, second, third;
  std::getline(saved, first);
  std::getline(saved, second);
  std::getline(saved, third);
  EXPECT_EQ(first, "#EXTM3U");
  EXPECT_EQ(second, "#EXTINF:-1,Третій");
  EXPECT_EQ(third, paths[2]);
  // Without a known extension the list is saved as .m4u, as before.
  chosen = dir.File("plain");
  window.SaveListFromDialog();
  EXPECT_TRUE(std::ifstream(dir.File("plain.m4u")).good());
}

}  // namespace
}  // namespace tandomo
