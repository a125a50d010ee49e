// A second start of the real player handing its argument to the running one,
// and the instance marker a killed or a "-new" player leaves.

#include "gl/player_start_fixture.h"

namespace tandomo::start_test {
namespace {

TEST_F(PlayerStartupTest, ASecondStartHandsItsArgumentToTheRunningPlayer) {
  PresetVersion();
  const std::string playing = Media("playing.avi", "long.avi");
  const std::string another = Media("another.avi");
  const std::string dir = home_.dir().File("clips");
  Media("clips/one.avi");
  Media("clips/two.mpg", "wide.avi");
  // ".avi" files are found before ".mpg" ones.
  const Paths afterFolder = {playing, dir + "/one.avi", dir + "/two.mpg"};
  const Paths listed = {Media("listed.avi"), Media("listed2.avi", "wide.avi")};
  std::vector<PlaylistEntry> entries;
  for (const std::string& path : listed) entries.push_back(PlaylistEntry{.FilePath = path});
  const std::string list = home_.dir().Write("list.m4u", EncodeM4u(entries));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Paths playlist;  // the running player's playlist afterwards
  };
  const Case cases[] = {
      {"a media file", {another}, {playing, another}},
      {"three files: the first only", {another, listed[0], listed[1]}, {playing, another}},
      {"a folder", {dir}, afterFolder},
      {"a playlist file replaces the list", {list}, listed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->PlaylistPath());
    {
      PlayerProcess running(Program(), {playing});
      ASSERT_TRUE(running.WaitUntilReady());
      EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);

      PlayerProcess second(Program(), c.args);
      // Watched until it ends: its window never shows.
      bool windowShown = false;
      test::WaitFor([&] {
        if (std::optional<std::vector<std::string>> titles =
                test::ViewableWindowRoles(second.pid())) {
          windowShown = windowShown || HasTitle(*titles, kHandingOffCaption);
        }
        return !second.Running();
      });
      EXPECT_EQ(second.WaitForExit(seconds(5)), 0) << "the second start did not end";
      EXPECT_FALSE(windowShown) << "the second start showed its window";
      EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1) << "the hand-off left the count changed";

      // The running player took the argument: its auto-save shows it.
      EXPECT_TRUE(WaitForSavedPlaylist(running, c.playlist));
      ASSERT_TRUE(running.Running());
      EXPECT_EQ(running.Terminate(), 0);
    }
    EXPECT_EQ(SavedPlaylist(), c.playlist);
    // What played kept playing.
    EXPECT_EQ(SavedLines().Line(25), playing);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
  }
}

// A running player that is only slow (stopped for 5 s) gets the file once,
// and the second start neither becomes a player nor unbalances the marker.
TEST_F(PlayerStartupTest, AStoppedPlayerGetsTheHandedOverFileExactlyOnce) {
  PresetVersion();
  const std::string playing = Media("playing.avi", "long.avi");
  const std::string another = Media("another.avi");
  {
    PlayerProcess running(Program(), {playing});
    ASSERT_TRUE(running.WaitUntilReady());
    ASSERT_EQ(::kill(running.pid(), SIGSTOP), 0);
    PlayerProcess second(Program(), {another});
    // The stop itself, as long as a slow player may take: the second start
    // tries again meanwhile (this is the case, not a wait for something).
    std::this_thread::sleep_for(seconds(5));
    ASSERT_EQ(::kill(running.pid(), SIGCONT), 0);
    EXPECT_EQ(second.WaitForExit(seconds(30)), 0) << "the second start did not end";
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
    EXPECT_TRUE(WaitForSavedPlaylist(running, {playing, another}));
    EXPECT_EQ(running.Terminate(), 0);
  }
  EXPECT_EQ(SavedPlaylist(), (Paths{playing, another}));
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
}

// What a second start names arrives as the file it means: a relative name
// from the second start's folder, a name with a new line byte for byte.
TEST_F(PlayerStartupTest, AHandedOverNameArrivesAsTheFileItNames) {
  PresetVersion();
  const std::string playing = Media("playing.avi", "long.avi");
  const std::string elsewhere = home_.dir().File("elsewhere");
  struct Case {
    const char* name;
    std::string argument;
    std::string file;  // what the playlist must hold
  };
  const Case cases[] = {
      {"relative", "other.avi", Media("elsewhere/other.avi")},
      {"new line in the name", home_.dir().File("two\nlines.avi"), Media("two\nlines.avi")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      PlayerProcess running(Program(), {playing});
      ASSERT_TRUE(running.WaitUntilReady());
      PlayerProcess second(Program(), {c.argument}, elsewhere);
      EXPECT_EQ(second.WaitForExit(seconds(10)), 0) << "the second start did not end";
      EXPECT_TRUE(WaitForSavedPlaylist(running, {playing, c.file}));
      EXPECT_EQ(running.Terminate(), 0);
    }
    EXPECT_EQ(SavedPlaylist(), (Paths{playing, c.file}));
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
  }
}

// A relative file on the command line is kept absolute, so that the resume
// point and Tmp.m4u still name it from another folder.
TEST_F(PlayerStartupTest, AnEmptyOrOverlongHandOffIsReportedByTheRunningPlayer) {
  PresetVersion();
  const std::string playing = Media("playing.avi", "long.avi");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no argument", {}},
      {"an argument longer than any path", {home_.dir().File(std::string(4100, 'a') + ".avi")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProcess running(Program(), {playing});
    ASSERT_TRUE(running.WaitUntilReady());
    ASSERT_FALSE(
        test::WaitForWindow(running, test::WindowBy::Title, kMessageBoxTitle, milliseconds(300)));

    PlayerProcess second(Program(), c.args);
    EXPECT_EQ(second.WaitForExit(seconds(10)), 0) << "the second start did not end";
    EXPECT_TRUE(test::WaitForWindow(running, test::WindowBy::Title, kMessageBoxTitle, seconds(5)))
        << "no message shown";
    // Closing while the message is up still ends the orderly way.
    EXPECT_EQ(running.Terminate(), 0);
    EXPECT_EQ(SavedPlaylist(), Paths{playing});
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
  }
}

TEST_F(PlayerStartupTest, AMarkerLeftByAKilledPlayerDoesNotBlockTheNextStart) {
  PresetVersion();
  const std::string killedFile = Media("killed.avi");
  const std::string file = Media("film.avi", "long.avi");
  {
    PlayerProcess killed(Program(), {killedFile});
    ASSERT_TRUE(killed.WaitUntilReady());
    killed.Kill();
  }
  ASSERT_EQ(marker_.Count(kInstanceMarkerName), 1) << "a killed player should leave its marker";

  PlayerProcess run(Program(), {file});
  ASSERT_TRUE(run.WaitUntilReady(seconds(30))) << "the start gave up or hangs";
  EXPECT_TRUE(test::WaitForWindow(run, test::WindowBy::Role, kRunningCaption, seconds(5)));
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
  ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
  EXPECT_EQ(run.Terminate(), 0);

  EXPECT_EQ(SavedLines().Line(25), file);
  EXPECT_EQ(SavedPlaylist(), Paths{file});
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
}

TEST_F(PlayerStartupTest, NewClearsAStaleMarkerAndStartsAgainWithoutArguments) {
  PresetVersion();
  test::ChildReaper reaper;
  const std::string file = Media("film.avi", "long.avi");
  RunUntilSavedAndClose({file}, Paths{file});
  ASSERT_EQ(SavedLines().Line(25), file);
  ASSERT_TRUE(marker_.Add(kInstanceMarkerName).ok());  // left behind, nobody answers for it

  PlayerProcess start(Program(), {"-new"});
  EXPECT_EQ(start.WaitForExit(seconds(10)), 0) << "-new did not end by itself";
  const pid_t again = test::WaitForProcessOf(Program(), {}, seconds(5));
  ASSERT_GT(again, 0) << "no start without arguments followed";
  PlayerProcess run = PlayerProcess::Adopt(again);
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 1);
  ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
  EXPECT_EQ(run.Terminate(), 0);

  // A start without arguments resumes the last file and restores the list.
  EXPECT_EQ(SavedLines().Line(25), file);
  EXPECT_EQ(SavedPlaylist(), Paths{file});
  EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
}

// A start without arguments resumes the last file and restores Tmp.m4u; a
// damaged Tmp.m4u is reported, keeps the entries before the damage, and the
// next save writes that list whole.

}  // namespace
}  // namespace tandomo::start_test
