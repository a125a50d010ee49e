// Starting the real player the ways a user does: files, a folder or a playlist
// on the command line, the switches and damaged settings.

#include "core/common/app_paths.h"
#include "gl/player_start_fixture.h"

namespace tandomo::start_test {
namespace {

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
          KeyValueStore(ProgramConfigFolder())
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
  ASSERT_TRUE(KeyValueStore(ProgramConfigFolder())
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
    EXPECT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, kMessageBoxTitle, seconds(10)))
        << "no message shown";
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
    EXPECT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, kMessageBoxTitle, seconds(20)))
        << "no message shown";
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
  ASSERT_TRUE(KeyValueStore(ProgramConfigFolder())
                  .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Timer", "abc")
                  .ok());
  PlayerProcess run(Program(), {});
  ASSERT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, kMessageBoxTitle, seconds(20)))
      << "no message shown";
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
    ASSERT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, kMessageBoxTitle, seconds(20)))
        << "no message shown";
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
    const bool reported =
        test::WaitForWindow(run, test::WindowBy::Title, kMessageBoxTitle, seconds(20));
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
}  // namespace tandomo::start_test
