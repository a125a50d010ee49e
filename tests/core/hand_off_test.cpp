#include "core/lifecycle/hand_off.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/ui_text_catalogue.h"
#include "support/long_paths.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

class HandOffTest : public ::testing::Test {
 protected:
  // The callback stands in for the window's caption; the fixture keeps the last text it was given.
  void Accept(const std::string& text) {
    AcceptHandOff(text, playlist, prompter, [this](const std::string& c) { caption = c; });
  }
  test::TempDir dir;
  Playlist playlist;
  test::ScriptedPrompter prompter;
  std::string caption;
};

TEST_F(HandOffTest, AFileIsAppendedAndBecomesTheCurrentEntry) {
  ASSERT_TRUE(playlist.AddFile(dir.Write("one.avi", "1")).ok());
  ASSERT_TRUE(playlist.AddFile(dir.Write("two.avi", "2")).ok());
  // Made in the middle of 2003, whatever the time zone.
  const std::string file = dir.Write("Artist - Song.avi", "3");
  const timespec made[2] = {{1055678400, 0}, {1055678400, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), made, 0), 0);
  Accept(file);
  EXPECT_EQ(playlist.Count(), 3);
  EXPECT_EQ(playlist.CurrentIndex(), 2);
  // The name's parts, the folder and the year the file was made.
  const std::string folder = std::filesystem::path(dir.path()).filename().string();
  EXPECT_EQ(playlist.At(2).DisplayName, "Artist - Song [" + folder + "; 2003]");
  EXPECT_EQ(caption, "Artist - Song [" + folder + "; 2003]");
  EXPECT_EQ(playlist.PlayedFlags().size(), 3u);
  EXPECT_TRUE(prompter.messages.empty());
}

// The current entry becomes the first file of the folder: with one entry before the scan, that is
// index 1.
TEST_F(HandOffTest, AFolderIsScannedFromTheEndOfTheList) {
  ASSERT_TRUE(playlist.AddFile(dir.Write("one.avi", "1")).ok());
  dir.Write("films/a.avi", "a");
  dir.Write("films/b.mpg", "b");
  Accept(dir.File("films"));
  EXPECT_EQ(playlist.Count(), 3);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
}

// A path of 400 bytes and more (Cyrillic names) is handed over and kept whole.
TEST_F(HandOffTest, ALongCyrillicPathIsAppendedWhole) {
  const std::string path = test::WriteLongCyrillicFile(dir.path(), "Кино - Звезда.avi", "x");
  ASSERT_GE(path.size(), 400u);
  const std::string text = HandOffText({path}, "/home/u");
  EXPECT_EQ(text, path);
  Accept(text);
  EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
  ASSERT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.FilePathAt(0), path);
}

// The receiver tells a folder by having no dot; a folder argument started in
// a folder whose path has one is still scanned as a folder.
TEST_F(HandOffTest, AFolderArgumentFromADottedWorkingFolderIsScanned) {
  const std::string clip = dir.Write("my.films/clips/a.avi", "a");
  dir.Write("my.films/clips/b.mpg", "b");
  for (const char* argument : {"clips", "clips/", "./clips", "none/../clips"}) {
    SCOPED_TRACE(argument);
    playlist.Clear();
    prompter.messages.clear();
    const std::string text = HandOffText({argument}, dir.File("my.films"));
    EXPECT_EQ(text, dir.File("my.films/clips/"));
    Accept(text);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
    ASSERT_EQ(playlist.Count(), 2);
    EXPECT_EQ(playlist.FilePathAt(0), clip);
  }
}

TEST_F(HandOffTest, ATextLongerThanAnyPathShowsTheBadInputMessage) {
  Accept("/" + std::string(kMaxHandOffText, 'a') + ".avi");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0], Texts().Text(Msg::MsgBadInputMessage));
  EXPECT_TRUE(playlist.Empty());
}

// ".." goes to the parent of the folder the system finds before it: through
// a link, the parent of the link's target.
TEST_F(HandOffTest, DotDotIsTakenAsTheSystemTakesIt) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.File("real/inner"));
  fs::create_directory_symlink(dir.File("real/inner"), dir.File("link"));
  const std::string real = fs::canonical(dir.path()).string();
  EXPECT_EQ(AbsoluteFrom(dir.path(), "link/../x.avi"), real + "/real/x.avi");
  EXPECT_EQ(AbsoluteFrom(dir.path(), "real/inner/../x.avi"), real + "/real/x.avi");
  EXPECT_EQ(AbsoluteFrom("/", dir.path() + "/link/./y.avi"), dir.path() + "/link/y.avi");
}

TEST_F(HandOffTest, APlaylistFileReplacesTheList) {
  Playlist saved;
  ASSERT_TRUE(saved.AddFile(dir.Write("x.avi", "x")).ok());
  ASSERT_TRUE(saved.SavePlaylistFile(dir.File("list.m4u")).ok());
  ASSERT_TRUE(playlist.AddFile(dir.Write("one.avi", "1")).ok());
  ASSERT_TRUE(playlist.AddFile(dir.Write("two.avi", "2")).ok());
  // Index 1 does not exist in the one-entry list that replaces this one, so the old position
  // cannot simply be kept.
  playlist.SetCurrentIndex(1);
  Accept(dir.File("list.m4u"));
  ASSERT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.FilePathAt(0), dir.File("x.avi"));
}

TEST_F(HandOffTest, AnEmptyTextOrOneWithAZeroByteShowsTheBadInputMessage) {
  // These files exist so that a path cut at its zero byte would name something real and leave an
  // entry in the list.
  dir.Write("films/a.avi", "a");
  dir.Write("one.avi", "1");
  // A zero byte would end the path early: the folder before it would be
  // scanned, each of its subfolders seen as that folder again.
  const std::string texts[] = {"", dir.File("films") + std::string(1, '\0'),
                               dir.File("one.avi") + std::string(1, '\0') + "x.avi",
                               std::string(5, '\0')};
  for (const std::string& text : texts) {
    // The prompter collects messages over the whole test, so it is emptied for each text to let
    // the count of one hold. The playlist is not emptied: an entry added by one text would also
    // show in the next rounds.
    prompter.messages.clear();
    Accept(text);
    ASSERT_EQ(prompter.messages.size(), 1u) << text.size();
    EXPECT_EQ(prompter.messages[0], Texts().Text(Msg::MsgBadInputMessage));
    EXPECT_TRUE(playlist.Empty());
  }
}

TEST_F(HandOffTest, AMissingFileShowsItsErrorAndAddsNothing) {
  Accept(dir.File("gone.avi"));
  ASSERT_EQ(prompter.messages.size(), 1u);
  // Only part of the message is compared, as the path of the temporary folder differs from run to
  // run.
  EXPECT_NE(prompter.messages[0].find("Cannot open file"), std::string::npos);
  EXPECT_TRUE(playlist.Empty());
}

// What a second start hands over, made absolute in its own folder.
TEST(HandOffTextTest, TheFirstArgumentAbsoluteInTheStartsFolder) {
  const std::string longName = std::string(250, 'a') + ".avi";
  const std::string longest = "/" + std::string(kMaxHandOffText - 5, 'a') + ".avi";
  struct Case {
    std::vector<std::string> args;
    const char* folder;
    std::string text;
  };
  const Case cases[] = {
      {{"other.avi"}, "/home/u/films", "/home/u/films/other.avi"},
      {{"other.avi", "second.avi"}, "/home/u", "/home/u/other.avi"},
      {{"sub/other.avi"}, "/", "/sub/other.avi"},
      {{"/media/film.avi"}, "/home/u", "/media/film.avi"},
      {{"list.m4u"}, "/home/u", "/home/u/list.m4u"},
      {{"clips"}, "/home/u", "/home/u/clips"},
      // A dot in the folder would make the folder argument a file name: the
      // "/" at the end tells it is a folder.
      {{"clips"}, "/home/u/my.films", "/home/u/my.films/clips/"},
      {{"clips/"}, "/home/u/my.films", "/home/u/my.films/clips/"},
      // A name with a dot in the argument itself makes it a file name.
      {{"/home/u/my.films"}, "/", "/home/u/my.films"},
      // "." and ".." parts, and doubled "/", are gone.
      {{"../clips"}, "/home/u/films", "/home/u/clips"},
      {{".."}, "/home/u", "/home"},
      {{"../../.."}, "/home/u", "/"},
      {{"./a//b/../other.avi"}, "/home/u", "/home/u/a/other.avi"},
      {{"/media/./x//film.avi"}, "/home/u", "/media/x/film.avi"},
      {{"../my.films/../clip.avi"}, "/home/u/x", "/home/u/clip.avi"},
      {{"name\nwith new line.avi"}, "/tmp", "/tmp/name\nwith new line.avi"},
      {{}, "/home/u", ""},
      // Paths over 255 bytes go whole, up to the longest path there is.
      {{longName}, "/", "/" + longName},
      {{longName}, "/home/u", "/home/u/" + longName},
      {{test::LongCyrillicPath("/home/u", "Кино.avi")},
       "/",
       test::LongCyrillicPath("/home/u", "Кино.avi")},
      {{longest}, "/", longest},
      {{longest.substr(1)}, "/home", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " in " + c.folder);
    EXPECT_EQ(HandOffText(c.args, c.folder), c.text);
  }
}

}  // namespace
}  // namespace tandomo
