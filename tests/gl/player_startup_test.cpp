// Starting the real player the ways a user does: files, a folder or a playlist
// on the command line, the switches, a second start handing its file to the
// running player, and damaged settings. Each test looks at what the player
// leaves behind once closed the orderly way (Tmp.cnf, Tmp.m4u, the store and
// the instance marker).

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/settings/config_file.h"
#include "core/settings/settings.h"
#include "core/store/key_value_store.h"
#include "platform/instance_marker.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using test::PlayerProcess;
using Paths = std::vector<std::string>;

const char* const kRunningCaption = "QuillonXX® MM® Player";
const char* const kHandingOffCaption = "Not first";
const char* const kMessageBoxTitle = "Tandomo";

bool HasTitle(const std::vector<std::string>& titles, const std::string& title) {
  for (const std::string& t : titles) {
    if (t == title) return true;
  }
  return false;
}

bool WaitForWindow(PlayerProcess& process, const std::string& title, milliseconds limit) {
  return test::WaitForWindow(process, test::WindowBy::Title, title, limit);
}

class PlayerStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
    if (const std::string why =
            test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi", "long.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
  }

  const std::string& Program() const { return folder_->program(); }

  // The store of a run in which this version has saved before; without it a
  // start relaunches itself with "-reboot".
  void PresetVersion() { ASSERT_TRUE(test::PresetThisVersion()); }
  std::string StoredVersion() const {
    return UserKeyValueStore().ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion");
  }
  std::string StorePath() const { return UserKeyValueStore().FilePath(RegistryRoot::ClassesRoot); }

  // A copy of a generated medium at home/<name> (folders created).
  std::string Media(const std::string& name, const char* source = "video.avi") const {
    const std::string path = home_.dir().File(name);
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(test::MediaPath(source), path);
    return path;
  }

  ConfigLines SavedLines() const {
    Result<std::vector<std::string>> lines = ReadConfigLines(folder_->ConfigPath());
    EXPECT_TRUE(lines.ok()) << "no readable Tmp.cnf";
    return ConfigLines(lines.ok() ? *lines : std::vector<std::string>{});
  }

  // The FilePath of each record of Tmp.m4u.
  Paths SavedPlaylist() const {
    const std::string bytes = test::ReadFileBytes(folder_->PlaylistPath());
    EXPECT_EQ(bytes.size() % kM4uRecordSize, 0u);
    return test::M4uRecordPaths(bytes);
  }

  // Starts the player, lets it play its file for played seconds once it is
  // up and closes it.
  void RunAndClose(const std::vector<std::string>& args, int played = 1) {
    PlayerProcess run(Program(), args);
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    ASSERT_TRUE(test::WaitUntilPlayed(run, played)) << "the file did not play";
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    EXPECT_EQ(run.Terminate(), 0);
  }

  // Starts the player with arguments that give it nothing to play, watches
  // for a while that nothing plays (and that the message box titled message
  // comes up, when one is named) and closes it.
  void RunIdleAndClose(const std::vector<std::string>& args, const char* message = nullptr) {
    PlayerProcess run(Program(), args);
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    if (message != nullptr) {
      EXPECT_TRUE(WaitForWindow(run, message, seconds(20))) << "no message shown";
    }
    EXPECT_FALSE(test::WaitUntilPlayed(run, 0, milliseconds(1500))) << "a file plays";
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    EXPECT_EQ(run.Terminate(), 0);
  }

  // Waits while run runs until its auto-save has written the playlist
  // expected.
  bool WaitForSavedPlaylist(PlayerProcess& run, const Paths& expected) const {
    return test::WaitFor([&] {
             return !run.Running() || (fs::exists(folder_->PlaylistPath()) &&
                                       test::M4uFilePaths(folder_->PlaylistPath()) == expected);
           }) &&
           run.Running();
  }

  // Starts the player, waits until its auto-save has written the playlist
  // expected (a generous limit) and closes it.
  void RunUntilSavedAndClose(const std::vector<std::string>& args, const Paths& expected) {
    PlayerProcess run(Program(), args);
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    EXPECT_TRUE(WaitForSavedPlaylist(run, expected));
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    EXPECT_EQ(run.Terminate(), 0);
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
  InstanceMarker marker_;
};

// The first entry plays and is the current one.
void ExpectPlayingFirstOf(const ConfigLines& lines, const Paths& playlist) {
  ASSERT_FALSE(playlist.empty());
  EXPECT_EQ(lines.Line(25), playlist.front());
  EXPECT_EQ(lines.Line(28), "0");
}

TEST_F(PlayerStartupTest, FilesOnTheCommandLineFormThePlaylistInArgumentOrder) {
  PresetVersion();
  // Not in name order, so that a sorted list shows.
  const Paths files = {Media("c.avi", "long.avi"), Media("a.avi", "wide.avi"), Media("b.avi")};
  // A playlist of an earlier run is not restored when files are named.
  std::ofstream(folder_->PlaylistPath(), std::ios::binary)
      << EncodeM4u({PlaylistEntry{.FilePath = Media("old.avi")}});
  RunUntilSavedAndClose(files, files);
  EXPECT_EQ(SavedPlaylist(), files);
  ExpectPlayingFirstOf(SavedLines(), files);
}

TEST_F(PlayerStartupTest, AFolderOnTheCommandLineAddsItsVideosInScanOrder) {
  PresetVersion();
  const std::string dir = home_.dir().File("clips");
  Media("clips/Zed.avi");
  Media("clips/alpha.AVI", "wide.avi");
  Media("clips/show.wmv");
  Media("clips/inner/deep.avi", "long.avi");
  Media("clips/.hidden/skipped.avi");
  std::ofstream(dir + "/notes.txt") << "not a video\n";
  // Grouped by pattern (".wmv" before ".avi"), a folder's own files before its
  // subfolders', names without regard to case; hidden folders are not searched.
  const Paths expected = {dir + "/show.wmv", dir + "/alpha.AVI", dir + "/Zed.avi",
                          dir + "/inner/deep.avi"};

  RunUntilSavedAndClose({dir}, expected);
  EXPECT_EQ(SavedPlaylist(), expected);
  ExpectPlayingFirstOf(SavedLines(), expected);
}

TEST_F(PlayerStartupTest, APlaylistFileOnTheCommandLineReplacesThePlaylist) {
  PresetVersion();
  const Paths records = {Media("second.avi", "long.avi"), Media("first.avi")};
  std::ofstream(folder_->PlaylistPath(), std::ios::binary)
      << EncodeM4u({PlaylistEntry{.FilePath = Media("old.avi")}});
  std::vector<PlaylistEntry> entries;
  for (const std::string& path : records) entries.push_back(PlaylistEntry{.FilePath = path});
  const std::string list = home_.dir().Write("list.m4u", EncodeM4u(entries));

  RunUntilSavedAndClose({list}, records);
  EXPECT_EQ(SavedPlaylist(), records);
  ExpectPlayingFirstOf(SavedLines(), records);
}

// Arguments that add nothing: the player comes up without a message, the
// playlist stays empty and nothing is opened.
// Only a name ending in ".m4u" exactly is a playlist: "list.M4U" is added as a
// media file (which then fails to play), its records are not read.
TEST_F(PlayerStartupTest, AnUpperCasePlaylistNameIsAddedAsAMediaFile) {
  PresetVersion();
  const std::string list =
      home_.dir().Write("list.M4U", EncodeM4u({PlaylistEntry{.FilePath = Media("listed.avi")}}));
  // The question about the file that cannot play stays open: no auto-save to wait for.
  RunIdleAndClose({list}, kMessageBoxTitle);
  EXPECT_EQ(SavedPlaylist(), Paths{list});
}

TEST_F(PlayerStartupTest, ArgumentsThatAddNothingLeaveThePlayerIdle) {
  PresetVersion();
  const std::string emptyList = home_.dir().Write("empty.m4u", "");
  const std::string emptyFolder = home_.dir().File("nothing");
  fs::create_directories(emptyFolder);
  home_.dir().Write("nothing/readme.txt", "no video here\n");
  struct Case {
    const char* name;
    std::string argument;
  };
  const Case cases[] = {
      {"an empty playlist file", emptyList},
      {"a folder without videos", emptyFolder},
      {"a bare word naming no folder", "nosuchfolder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_->PlaylistPath(), std::ios::binary)
        << EncodeM4u({PlaylistEntry{.FilePath = Media("old.avi")}});
    RunIdleAndClose({c.argument});
    EXPECT_EQ(SavedPlaylist(), Paths{});
    EXPECT_EQ(SavedLines().Line(25), "") << "something was opened";
    fs::remove(home_.dir().File("old.avi"));
  }
}

// The first start of this version starts from the default settings and an
// empty list, as a "-reboot" run does, and plays the files it was given.
TEST_F(PlayerStartupTest, AFirstStartOfThisVersionStartsFreshAndPlaysItsFiles) {
  Settings old;
  old.Volume = 1234;
  old.LastFile = Media("resume.avi");
  old.LastPosition = 20;
  const std::string file = Media("film.avi");
  struct Case {
    const char* stored;  // versions compare as texts: a shorter prefix is lower
    Paths args;
  };
  const Case cases[] = {{"", {file}}, {"6.17", {file}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored version \"") + c.stored + "\", " +
                 std::to_string(c.args.size()) + " files");
    fs::remove(StorePath());
    if (*c.stored != '\0') {
      ASSERT_TRUE(
          UserKeyValueStore()
              .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", c.stored)
              .ok());
    }
    std::ofstream(folder_->ConfigPath(), std::ios::binary) << FormatConfigText(old);
    std::ofstream(folder_->PlaylistPath(), std::ios::binary)
        << EncodeM4u({PlaylistEntry{.FilePath = old.LastFile}});

    // Ready means this very process came up: a relaunch would have ended it.
    RunUntilSavedAndClose(c.args, c.args);
    const ConfigLines lines = SavedLines();
    EXPECT_EQ(lines.Line(11), "4000") << "the old Tmp.cnf was read";
    EXPECT_EQ(lines.Line(25), c.args.empty() ? "" : file);
    EXPECT_EQ(SavedPlaylist(), c.args) << "the old Tmp.m4u was restored";
    EXPECT_EQ(StoredVersion(), "6.175");
    EXPECT_TRUE(test::ProcessesOf(Program()).empty());
    // A new version is no damage: nothing is kept aside.
    EXPECT_FALSE(fs::exists(folder_->ConfigPath() + ".old"));
  }
}

TEST_F(PlayerStartupTest, AStoredVersionThatComparesHigherStartsAtOnceAndStays) {
  ASSERT_TRUE(UserKeyValueStore()
                  .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.2")
                  .ok());
  const std::string file = Media("film.avi");
  // Ready means this very process came up: a relaunch would have ended it.
  RunUntilSavedAndClose({file}, Paths{file});
  EXPECT_EQ(SavedLines().Line(25), file);
  EXPECT_EQ(StoredVersion(), "6.2");
}

TEST_F(PlayerStartupTest, FreeAsSecondArgumentWritesNothing) {
  // The launcher's command line: a folder, then the switch.
  const std::string dir = home_.dir().File("clips");
  Media("clips/one.avi");
  struct Case {
    const char* name;
    bool versionStored;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a folder, version stored", true, {dir, "-/free"}},
      // The version check is skipped too: no relaunch, and TDVersion stays absent.
      {"a folder, no version stored", false, {dir, "-/free"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(StorePath());
    if (c.versionStored) PresetVersion();
    const bool storeExisted = fs::exists(StorePath());
    const std::string storeBefore = storeExisted ? test::ReadFileBytes(StorePath()) : "";

    // Long enough for an auto-save (every 3 s by default) to have come.
    RunAndClose(c.args, 4);
    EXPECT_FALSE(fs::exists(folder_->ConfigPath()));
    EXPECT_FALSE(fs::exists(folder_->PlaylistPath()));
    ASSERT_EQ(fs::exists(StorePath()), storeExisted);
    EXPECT_EQ(storeExisted ? test::ReadFileBytes(StorePath()) : "", storeBefore);
  }
}

TEST_F(PlayerStartupTest, TheLauncherStartsACopyOnItsOwnFolderThatSavesNothing) {
  PresetVersion();
  test::ChildReaper reaper;
  const std::string storeBefore = test::ReadFileBytes(StorePath());
  const std::string ownFolder = fs::path(Program()).parent_path().string() + "/";

  PlayerProcess launcher(Program(), {"-cd"});
  EXPECT_EQ(launcher.WaitForExit(seconds(10)), 0) << "the launcher did not end by itself";
  const pid_t copy = test::WaitForProcessOf(Program(), {ownFolder, "-/free"}, seconds(5));
  ASSERT_GT(copy, 0) << "no copy started on " << ownFolder;
  PlayerProcess run = PlayerProcess::Adopt(copy);
  ASSERT_TRUE(run.WaitUntilReady());
  // Past its first auto-save it has written nothing.
  EXPECT_FALSE(test::WaitFor([&] { return fs::exists(folder_->ConfigPath()); }, seconds(4)));
  EXPECT_EQ(run.Terminate(), 0);

  EXPECT_FALSE(fs::exists(folder_->ConfigPath()));
  EXPECT_FALSE(fs::exists(folder_->PlaylistPath()));
  EXPECT_EQ(test::ReadFileBytes(StorePath()), storeBefore);
}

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
TEST_F(PlayerStartupTest, ARelativeFileOnTheCommandLineIsStoredAbsolute) {
  PresetVersion();
  const std::string file = Media("films/film.avi", "long.avi");
  {
    PlayerProcess run(Program(), {"film.avi"}, home_.dir().File("films"));
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
    EXPECT_EQ(run.Terminate(), 0);
  }
  EXPECT_EQ(SavedLines().Line(25), file);
  EXPECT_EQ(SavedPlaylist(), Paths{file});
}

// A Tmp.m4u that someone else replaced while the player runs is written
// anew by the next save, though the playlist did not change.
TEST_F(PlayerStartupTest, ATmpM4uReplacedByAnotherIsWrittenAgain) {
  PresetVersion();
  const std::string file = Media("film.avi", "long.avi");
  {
    PlayerProcess run(Program(), {file});
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    // The auto-save (every 3 s) writes the list once.
    ASSERT_TRUE(WaitForSavedPlaylist(run, {file}));
    const std::string other = home_.dir().File("other.m4u");
    std::ofstream(other, std::ios::binary)
        << EncodeM4u({PlaylistEntry{.FilePath = home_.dir().File("someone else's.avi")}});
    fs::rename(other, folder_->PlaylistPath());
    EXPECT_EQ(run.Terminate(), 0);
  }
  EXPECT_EQ(SavedPlaylist(), Paths{file});
}

// Nothing usable handed over: the running player tells so and keeps its list.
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
    ASSERT_FALSE(WaitForWindow(running, kMessageBoxTitle, milliseconds(300)));

    PlayerProcess second(Program(), c.args);
    EXPECT_EQ(second.WaitForExit(seconds(10)), 0) << "the second start did not end";
    EXPECT_TRUE(WaitForWindow(running, kMessageBoxTitle, seconds(5))) << "no message shown";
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
TEST_F(PlayerStartupTest, ADamagedAutoPlaylistKeepsTheEntriesBeforeTheDamage) {
  PresetVersion();
  const std::string first = Media("first.avi", "long.avi");
  const std::string second = Media("second.avi");
  const std::string gone = home_.dir().File("deleted.avi");
  const std::string last = Media("last.avi");
  auto records = [](const Paths& paths) {
    std::vector<PlaylistEntry> entries;
    for (const std::string& path : paths) entries.push_back(PlaylistEntry{.FilePath = path});
    return EncodeM4u(entries);
  };
  struct Case {
    const char* name;
    std::string bytes;  // Tmp.m4u
    Paths kept;
  };
  const Case cases[] = {
      {"a record of a deleted file", records({first, second, gone, last}), {first, second}},
      {"a partial last record", records({first, second}) + std::string(500, 'x'), {first, second}},
  };
  Settings resume;
  resume.LastFile = first;
  resume.LastPosition = 0;
  resume.CurrentIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_->ConfigPath(), std::ios::binary) << FormatConfigText(resume);
    std::ofstream(folder_->PlaylistPath(), std::ios::binary) << c.bytes;

    PlayerProcess run(Program(), {});
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_TRUE(WaitForWindow(run, kMessageBoxTitle, seconds(10))) << "no message shown";
    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_EQ(SavedPlaylist(), c.kept);
    EXPECT_EQ(SavedLines().Line(25), first);
  }
}

// A damaged settings file is reported in a message box, which waits for the
// user; until then nothing is lost. Ended while it waits, the player still
// closes the orderly way: the command line was processed, the marker goes,
// and the damaged store file is kept aside when the save replaces it.
// The stored size with K on outlives the start: the settings reach the
// window before the last file opens, and showing the window does not
// overwrite them when nothing is opened.
TEST_F(PlayerStartupTest, AStoredSizeWithKeepSizeOnOutlivesTheStart) {
  PresetVersion();
  struct Case {
    const char* name;
    bool resume;
  };
  for (const Case c : {Case{"resuming the last file", true}, Case{"nothing to resume", false}}) {
    SCOPED_TRACE(c.name);
    Settings stored;
    stored.KeepSize = true;
    stored.MainClientWidth = 500;
    stored.MainClientHeight = 420;
    stored.Volume = 0;
    if (c.resume) {
      fs::remove(home_.dir().File("film.avi"));
      stored.LastFile = Media("film.avi", "long.avi");
      stored.LastDisplayName = "film";
    }
    std::ofstream(folder_->ConfigPath(), std::ios::binary) << FormatConfigText(stored);
    {
      PlayerProcess run(Program(), {});
      ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
      if (c.resume) {
        // Once the file plays, the main window has its stored size.
        ASSERT_TRUE(test::WaitUntilPlayed(run, 1)) << "the file did not play";
        std::optional<std::vector<test::ViewableWindow>> windows = test::ViewableWindows(run.pid());
        ASSERT_TRUE(windows.has_value());
        bool found = false;
        for (const test::ViewableWindow& window : *windows) {
          if (test::WindowRole(window.id) != kRunningCaption) continue;
          found = true;
          EXPECT_EQ(window.width, 500);
          EXPECT_EQ(window.height, 420);
        }
        EXPECT_TRUE(found) << "no main window";
      }
      EXPECT_EQ(run.Terminate(), 0);
    }
    const ConfigLines lines = SavedLines();
    EXPECT_EQ(lines.Line(25), stored.LastFile) << "the resume point";
    EXPECT_EQ(lines.Line(3), "1");
    EXPECT_EQ(lines.Line(1), "500");
    EXPECT_EQ(lines.Line(2), "420");
    EXPECT_EQ(lines.Line(11), "0");
  }
}

TEST_F(PlayerStartupTest, DamagedSettingsAreReportedAndNothingIsLost) {
  const std::string file = Media("film.avi");
  struct Case {
    const char* name;
    const char* config;  // Tmp.cnf, or nullptr for none
    const char* store;   // the store file of the class root
  };
  const Case cases[] = {
      {"Tmp.cnf line 1 not a number", "abc\r\n275\r\n", nullptr},
      {"damaged store file", nullptr,
       "[\\TandomoFile]\n\"TDVersion\"=\"6.175\"\nthis line is no store line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->ConfigPath());
    fs::remove(StorePath());
    PresetVersion();
    if (c.config != nullptr) std::ofstream(folder_->ConfigPath(), std::ios::binary) << c.config;
    if (c.store != nullptr) std::ofstream(StorePath(), std::ios::binary) << c.store;
    ASSERT_EQ(StoredVersion(), "6.175");
    const std::string configBefore = c.config != nullptr ? c.config : "";
    const std::string storeBefore = test::ReadFileBytes(StorePath());

    PlayerProcess run(Program(), {file});
    // The box waits for the user: the start neither ends nor saves meanwhile.
    EXPECT_TRUE(WaitForWindow(run, kMessageBoxTitle, seconds(20))) << "no message shown";
    EXPECT_TRUE(run.Running()) << "the start ended instead of reporting";
    EXPECT_EQ(fs::exists(folder_->ConfigPath()) ? test::ReadFileBytes(folder_->ConfigPath()) : "",
              configBefore);
    EXPECT_EQ(test::ReadFileBytes(StorePath()), storeBefore);

    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_EQ(marker_.Count(kInstanceMarkerName), 0);
    EXPECT_EQ(SavedLines().Line(25), file);
    if (c.store != nullptr) {
      EXPECT_EQ(test::ReadFileBytes(StorePath() + ".corrupt"), c.store);
    }
  }
}

// OK on the message box: it has the keyboard focus once X gives it the
// focus. The search also matches the windows of the player's class (the main
// window may be up already): only the one titled exactly so gets the key.
bool AnswerMessageBox(PlayerProcess& run) {
  const std::string answer = "sh -c 'for w in $(xdotool search --pid " + std::to_string(run.pid()) +
                             " --onlyvisible --name Tandomo); do"
                             " [ \"$(xdotool getwindowname $w)\" = " +
                             kMessageBoxTitle +
                             " ] && xdotool windowfocus --sync $w key Return && exit 0;"
                             " done; exit 1' >/dev/null 2>&1";
  bool answered = false;
  test::WaitFor([&] {
    answered = run.Running() && std::system(answer.c_str()) == 0;
    return answered || !run.Running();
  });
  return answered;
}

// A start-up error of the main window ("Timer" not a number) is reported
// once: after that box is answered, the start goes on to the playlist window
// without a second message.
TEST_F(PlayerStartupTest, AStartUpErrorIsShownOnceOnly) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) TANDOMO_CANNOT_RUN("xdotool missing");
  PresetVersion();
  ASSERT_TRUE(UserKeyValueStore()
                  .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Timer", "abc")
                  .ok());
  PlayerProcess run(Program(), {});
  ASSERT_TRUE(WaitForWindow(run, kMessageBoxTitle, seconds(20))) << "no message shown";
  ASSERT_TRUE(AnswerMessageBox(run)) << "the message box could not be answered";
  const auto playlistShown = [](const std::vector<std::string>& titles) {
    for (const std::string& t : titles)
      if (t.size() >= 14 && t.compare(t.size() - 14, 14, "Tandomo v6.175") == 0) return true;
    return false;
  };
  std::optional<std::vector<std::string>> titles;
  test::WaitFor([&] {
    titles = test::ViewableWindowTitles(run.pid());
    return !run.Running() || (titles && playlistShown(*titles));
  });
  ASSERT_TRUE(titles && playlistShown(*titles)) << "the start did not go on to the playlist";
  // The main window comes up under the application's name too, until its
  // caption starts to scroll; a second box would stay.
  test::WaitFor(
      [&] {
        titles = test::ViewableWindowTitles(run.pid());
        return !run.Running() || !titles || !HasTitle(*titles, kMessageBoxTitle);
      },
      seconds(10));
  ASSERT_TRUE(titles.has_value());
  EXPECT_FALSE(HasTitle(*titles, kMessageBoxTitle)) << "a second message was shown";
  EXPECT_EQ(run.Terminate(), 0);
}

// After each message of the start-up is answered with OK, the file on the
// command line plays: the position runs on and no question about removing
// it is asked.
TEST_F(PlayerStartupTest, TheCommandLineFilePlaysAfterAStartUpMessage) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) TANDOMO_CANNOT_RUN("xdotool missing");
  const std::string file = Media("film.avi", "long.avi");
  struct Case {
    const char* name;
    const char* config;  // Tmp.cnf, or nullptr for none
    const char* store;   // the store file of the class root
  };
  const Case cases[] = {
      {"Timer not a number", nullptr,
       "[\\TandomoFile]\n\"TDVersion\"=\"6.175\"\n\"Timer\"=\"abc\"\n"},
      {"Tmp.cnf line 1 not a number", "abc\r\n275\r\n",
       "[\\TandomoFile]\n\"TDVersion\"=\"6.175\"\n"},
      {"damaged store file", nullptr,
       "[\\TandomoFile]\n\"TDVersion\"=\"6.175\"\nthis line is no store line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->ConfigPath());
    fs::remove(folder_->PlaylistPath());
    fs::remove(StorePath());
    fs::remove(StorePath() + ".corrupt");
    fs::create_directories(fs::path(StorePath()).parent_path());
    if (c.config != nullptr) std::ofstream(folder_->ConfigPath(), std::ios::binary) << c.config;
    std::ofstream(StorePath(), std::ios::binary) << c.store;
    ASSERT_EQ(StoredVersion(), "6.175");

    PlayerProcess run(Program(), {file});
    ASSERT_TRUE(WaitForWindow(run, kMessageBoxTitle, seconds(20))) << "no message shown";
    ASSERT_TRUE(AnswerMessageBox(run)) << "the message box could not be answered";

    // The caption's position passes 2 s (a file that failed to open would
    // wait behind the removal question with no position at all).
    std::optional<std::vector<std::string>> titles;
    int position = -1;
    test::WaitFor([&] {
      titles = test::ViewableWindowTitles(run.pid());
      if (titles) position = test::CaptionSeconds(*titles);
      return !run.Running() || position >= 2;
    });
    EXPECT_GE(position, 2) << "the file did not play";
    ASSERT_TRUE(titles.has_value());
    EXPECT_FALSE(HasTitle(*titles, kMessageBoxTitle)) << "a further message is up";
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    EXPECT_EQ(run.Terminate(), 0);
    const ConfigLines lines = SavedLines();
    EXPECT_EQ(lines.Line(25), file);
    EXPECT_GE(std::atoi(lines.Line(26).c_str()), 20);  // tenths of a second
  }
}

// A store whose version cannot be read makes the start reset the settings as
// for a new version; the user's list and settings are not lost to it: Tmp.m4u
// is restored and saved again, and the old Tmp.cnf is kept beside it.
TEST_F(PlayerStartupTest, AStoreWhoseVersionCannotBeReadKeepsTheListAndTheOldSettings) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) TANDOMO_CANNOT_RUN("xdotool missing");
  const Paths list = {Media("first.avi"), Media("second.avi", "long.avi")};
  Settings old;
  old.Volume = 1234;
  const std::string oldConfig = FormatConfigText(old);
  const std::string oldList =
      EncodeM4u({PlaylistEntry{.FilePath = list[0]}, PlaylistEntry{.FilePath = list[1]}});
  const std::string version = "[\\TandomoFile]\n\"TDVersion\"=\"6.175\"\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;  // given the store file's path
    bool saves = true;                               // false: no save gets past the store
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string("\x01\xfe[[\n\"TD\0\x7f", 11);
       }},
      {"bare CR line ends",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "[\\TandomoFile]\r\"TDVersion\"=\"6.175\"\r";
       }},
      {"over 16 MB",
       [&](const std::string& path) {
         std::ofstream(path, std::ios::binary) << version << std::string(17 << 20, ';') << "\n";
       }},
      {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(StorePath());
    fs::remove(StorePath() + ".corrupt");
    for (const char* kept : {".old", ".old.2"}) {
      fs::remove(folder_->ConfigPath() + kept);
      fs::remove(folder_->PlaylistPath() + kept);
    }
    fs::create_directories(fs::path(StorePath()).parent_path());
    c.damage(StorePath());
    std::ofstream(folder_->ConfigPath(), std::ios::binary) << oldConfig;
    std::ofstream(folder_->PlaylistPath(), std::ios::binary) << oldList;

    PlayerProcess run(Program(), {});
    // The damage is reported; the start goes on once the message is answered.
    const bool reported = WaitForWindow(run, kMessageBoxTitle, seconds(20));
    if (reported) {
      ASSERT_TRUE(AnswerMessageBox(run)) << "the message box could not be answered";
    }
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    if (c.saves) {
      // Until the list has been restored and the settings written again.
      const auto end = std::chrono::steady_clock::now() + seconds(30);
      while (run.Running() && std::chrono::steady_clock::now() < end &&
             !(fs::exists(folder_->ConfigPath()) && SavedLines().Line(11) != "1234"))
        std::this_thread::sleep_for(milliseconds(100));
      EXPECT_EQ(run.Terminate(), 0);
    } else {
      // Its saves fail at the store, before they reach either file.
      (void)run.Terminate();
      EXPECT_EQ(test::ReadFileBytes(folder_->PlaylistPath()), oldList);
    }

    EXPECT_EQ(SavedPlaylist(), list) << "the user's Tmp.m4u was lost";
    // Either the settings were read after all, or a copy of them was kept.
    const bool readAfterAll = SavedLines().Line(11) == "1234";
    if (!readAfterAll) {
      ASSERT_TRUE(fs::exists(folder_->ConfigPath() + ".old")) << "no copy of the old Tmp.cnf";
      EXPECT_EQ(test::ReadFileBytes(folder_->ConfigPath() + ".old"), oldConfig);
    }
  }
}

}  // namespace
}  // namespace tandomo
