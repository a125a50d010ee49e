/*
 * Drives a SettingsStore through whole runs of the program: it loads the registry values, then
 * Tmp.cnf, then saves, and the tests compare the files left on the disk. FakeSource takes the part
 * of the windows that own the values, and the fixture supplies the folders, a scripted prompter
 * and a record of the files the store asked to reopen. A save goes from the registry to the
 * playlist to Tmp.cnf, and a failed step leaves the later files untouched. Stores made one after
 * another in a test share the same folders, so each acts as the next start.
 */
#include "core/settings/settings_store.h"
#include "core/common/app_paths.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/atomic_file.h"
#include "core/settings/config_file.h"
#include "core/settings/registry_settings.h"
#include "core/text/ui_text_catalogue.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

constexpr RegistryRoot kCr = RegistryRoot::ClassesRoot;

// The windows as the store sees them: collect applies the values the test's
// "owners" hold.
class FakeSource : public SettingsSource {
 public:
  // Without a collect function the settings stay as the store holds them, which is how the tests
  // save plain defaults or the values just loaded.
  void CollectSettings(Settings& settings) override {
    ++collected;
    if (collect) collect(settings);
  }
  Status SaveAutoPlaylist(const std::string& path) override {
    // An empty optional stands for a playlist nobody owns: success is reported and no file is
    // written.
    return playlist ? WriteFileAtomically(path, *playlist) : Status::Ok();
  }
  int32_t PositionBarUnits() override { return position; }

  std::function<void(Settings&)> collect;
  std::optional<std::string> playlist = std::string("playlist bytes");
  int32_t position = 0;
  int collected = 0;
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Each call gives a new store over the same folder and registry, so what one store saved is
  // there for the next to load.
  SettingsStore Store(std::vector<std::string> args = {}) {
    return SettingsStore(folder.path(), StartArguments{std::move(args)},
                         KeyValueStore(ProgramConfigFolder()));
  }
  // Loads as the program does at start: registry, then Tmp.cnf.
  Status Load(SettingsStore& store) {
    // A registry failure ends the load before Tmp.cnf is looked at. The registry has to come first
    // because its Continue value decides whether the resume point is used.
    if (Status st = store.LoadRegistrySettings(); !st) return st;
    return store.LoadConfigFile(
        [this](const ResumeRequest& request) {
          // The request is recorded and the test's own result is handed back, so a test can count
          // the reopen attempts and also make one fail.
          reopened.push_back(request);
          return reopenResult;
        },
        prompter);
  }
  // A Tmp.cnf whose resume point names the media file.
  Settings Saved() const {
    // The values differ from the defaults the tests expect, such as volume 4000 and index 0, so a
    // value that was read can be told from one that was not. The last file must exist, or the
    // resume point would be ignored.
    Settings s;
    s.Volume = 1234;
    s.KeepSize = true;
    s.MainClientWidth = 640;
    s.MainClientHeight = 480;
    s.LastFile = media;
    s.LastPosition = 42;
    s.LastDisplayName = "Artist - Film";
    s.CurrentIndex = 3;
    return s;
  }
  void WriteConfig(const std::string& text) { folder.Write("Tmp.cnf", text); }
  std::string Config() const { return folder.File("Tmp.cnf"); }
  void SetRegistry(const char* name, const char* value) {
    // ASSERT leaves this helper and not the calling test, so a failed write is reported but the
    // test goes on.
    ASSERT_TRUE(KeyValueStore(ProgramConfigFolder()).WriteString(kCr, kProgramKey, name, value));
  }

  // The order of these members matters: the home is set up before the others are built, and media
  // writes into folder, which must exist by then.
  test::ScopedXdgHome home;
  test::TempDir folder;
  std::string media = folder.Write("media/film.avi", "RIFF");
  std::vector<ResumeRequest> reopened;
  Status reopenResult = Status::Ok();
  test::ScriptedPrompter prompter;
};

TEST(SettingsStorePaths, TheFilesAreNamedOnceWithOrWithoutTheFoldersSlash) {
  for (const char* folder : {"/opt/player", "/opt/player/"}) {
    SCOPED_TRACE(folder);
    const SettingsStore store(folder, StartArguments{}, KeyValueStore("/nowhere"));
    EXPECT_EQ(store.ConfigFilePath(), "/opt/player/Tmp.cnf");
    EXPECT_EQ(store.PlaylistFilePath(), "/opt/player/Tmp.m4u");
  }
}

TEST_F(SettingsStoreTest, CloseWritesTheResumePointAndTheNextStartReopensIt) {
  {
    // The first store lives in a block of its own, so it is gone before the next one loads, as
    // between two runs of the program.
    SettingsStore first = Store();
    ASSERT_TRUE(Load(first));
    EXPECT_TRUE(reopened.empty());
    FakeSource windows;
    // The whole settings object is replaced, so Tmp.cnf must come out exactly as FormatConfigText
    // writes Saved().
    windows.collect = [this](Settings& s) { s = Saved(); };
    ASSERT_TRUE(first.SaveAll(windows));
    EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u")), "playlist bytes");
    EXPECT_EQ(ReadFileBytes(Config()), FormatConfigText(Saved()));
    EXPECT_EQ(KeyValueStore(ProgramConfigFolder()).ReadString(kCr, kProgramKey, "TDVersion"),
              "6.175");
  }
  SettingsStore next = Store();
  ASSERT_TRUE(Load(next));
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0].FilePath, media);
  EXPECT_EQ(reopened[0].DisplayName, "Artist - Film");
  EXPECT_EQ(reopened[0].StartPosition, 42);
  EXPECT_EQ(next.settings().CurrentIndex, 3);
  EXPECT_EQ(next.settings().Volume, 1234);
  // KeepSize is on in the saved settings, and the stored client size comes back as a size still to
  // be applied.
  ASSERT_TRUE(next.pendingSize().has_value());
  EXPECT_EQ(next.pendingSize()->Width, 640);
  EXPECT_EQ(next.pendingSize()->Height, 480);
  EXPECT_TRUE(prompter.messages.empty());
}

// A file on the command line rules out the resume, and "-bs" counts as a desktop start when it
// comes first, not after a file. A Continue value of "0" stops the resume but the other settings
// are still read.
TEST_F(SettingsStoreTest, ResumeStepOnlyForAnEmptyCommandLineOrDesktopStart) {
  struct Case {
    std::vector<std::string> args;
    const char* continueValue;
    bool reopens;
    int32_t volume;  // 4000 when the file is not read at all
  };
  const Case cases[] = {
      {{}, "1", true, 1234},
      {{"-bs"}, "1", true, 1234},
      {{"/videos/a.avi"}, "1", false, 1234},
      {{"/videos/a.avi", "-bs"}, "1", false, 1234},
      {{}, "0", false, 1234},
      {{"-bs"}, "0", false, 1234},
      {{"-reboot"}, "1", false, 4000},
  };
  WriteConfig(FormatConfigText(Saved()));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " Continue=" + c.continueValue);
    SetRegistry("Continue", c.continueValue);
    // The list belongs to the fixture and grows over the cases, so it is emptied before each load.
    reopened.clear();
    SettingsStore store = Store(c.args);
    ASSERT_TRUE(Load(store));
    EXPECT_EQ(reopened.size(), c.reopens ? 1u : 0u);
    EXPECT_EQ(store.settings().CurrentIndex, c.reopens ? 3 : 0);
    // Without a resume the last file is cleared too, and not just left unopened.
    EXPECT_EQ(store.settings().LastFile, c.reopens ? media : "");
    EXPECT_EQ(store.settings().Volume, c.volume);
  }
}

TEST_F(SettingsStoreTest, MissingLastFileIgnoresTheRestOfTheResumePoint) {
  // Three ways to have no file to open: a path that does not exist, an empty text and a path that
  // names a folder. Each drops the position, the display name and the index together, without a
  // message.
  for (const std::string& lastFile : {folder.File("gone.avi"), std::string(), folder.path()}) {
    SCOPED_TRACE(lastFile);
    Settings s = Saved();
    s.LastFile = lastFile;
    WriteConfig(FormatConfigText(s));
    SettingsStore store = Store();
    ASSERT_TRUE(Load(store));
    EXPECT_TRUE(reopened.empty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(store.settings().CurrentIndex, 0);
    EXPECT_EQ(store.settings().LastPosition, 0);
    EXPECT_EQ(store.settings().LastDisplayName, "");
  }
}

TEST_F(SettingsStoreTest, FailedReopenShowsItsMessageAndLoadingGoesOn) {
  WriteConfig(FormatConfigText(Saved()));
  // The user sees the catalogue's message and not this error text. The load still succeeds and
  // reads on, so the index after the reopen is applied.
  reopenResult = Error{ErrorCode::Unsupported, "cannot render"};
  SettingsStore store = Store();
  ASSERT_TRUE(Load(store));
  EXPECT_EQ(reopened.size(), 1u);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{Texts().Text(Msg::MsgCannotOpenFile)});
  EXPECT_EQ(store.settings().CurrentIndex, 3);
}

// The windows get lines 1 to 24 before the resume opens the file (the volume
// bar, the K toggle and the language the open and its questions use), once,
// also when loading stops early.
TEST_F(SettingsStoreTest, OwnersHoldTheirValuesBeforeTheResumeOpens) {
  Settings saved = Saved();
  // Zero is a real volume here and must reach the windows as 0, not be taken for a missing value
  // and replaced by 4000.
  saved.Volume = 0;
  saved.LanguageIndex = 1;
  const std::string full = FormatConfigText(saved);
  std::vector<std::string> badLines = SplitConfigLines(full, 28);
  // Lines count from 1 and the vector from 0, hence the subtraction. The toggle and the language
  // stand before this line and are kept, while the volume falls back to 4000.
  badLines[11 - 1] = "loud";  // the volume line
  std::string bad;
  for (const std::string& line : badLines) bad += line + "\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> config;  // nullopt: no Tmp.cnf
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"resume", full, {"applied volume 0 keep 1 language 1", "reopen"}},
      {"no file", std::nullopt, {"applied volume 4000 keep 0 language 0"}},
      {"stopped at line 11", bad, {"applied volume 4000 keep 1 language 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the case before, as the "no file" case writes none of its own.
    fs::remove(Config());
    if (c.config) WriteConfig(*c.config);
    SettingsStore store = Store();
    ASSERT_TRUE(store.LoadRegistrySettings());
    std::vector<std::string> events;
    (void)store.LoadConfigFile(
        [&] {
          // The settings are read at the moment of the callback, so the event shows what an owner
          // would find in the store just then.
          const Settings& s = store.settings();
          events.push_back("applied volume " + std::to_string(s.Volume) + " keep " +
                           (s.KeepSize ? "1" : "0") + " language " +
                           std::to_string(s.LanguageIndex));
        },
        [&](const ResumeRequest&) {
          events.push_back("reopen");
          return Status::Ok();
        },
        prompter);
    // Comparing the whole list checks the order, and also that the values are applied exactly once
    // in each case.
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(SettingsStoreTest, BadResumeLinesStopWhereTheyStand) {
  struct Case {
    int line;
    bool reopens;
  };
  for (const Case c : {Case{26, false}, Case{28, true}}) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = SplitConfigLines(FormatConfigText(Saved()), 28);
    lines[static_cast<size_t>(c.line - 1)] = "later";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteConfig(text);
    reopened.clear();
    SettingsStore store = Store();
    const Status status = Load(store);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(), "'later' is not a valid integer value");
    EXPECT_EQ(reopened.size(), c.reopens ? 1u : 0u);
    // The index stays 0 in both cases: either its line was not reached or it was the line that
    // failed.
    EXPECT_EQ(store.settings().CurrentIndex, 0);
    EXPECT_EQ(store.settings().Volume, 1234) << "lines before stay applied";
  }
}

TEST_F(SettingsStoreTest, DamagedOrOddConfigFilesStillStart) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool ok;
  };
  // An empty or binary file fails on its first number, while a folder or a pipe counts as no
  // settings file and the load succeeds. Opening a pipe to read would wait for a writer and hang
  // the start.
  const Case cases[] = {
      {"empty", [this] { WriteConfig(""); }, false},
      {"binary", [this] { WriteConfig(std::string("\0\xFF\r\n\x1A", 5)); }, false},
      {"folder", [this] { fs::create_directories(Config()); }, true},
      {"pipe", [this] { ASSERT_EQ(::mkfifo(Config().c_str(), 0600), 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses remove_all because one case leaves a folder under this name.
    fs::remove_all(Config());
    c.make();
    SettingsStore store = Store();
    const Status status = Load(store);
    EXPECT_EQ(status.ok(), c.ok);
    if (!status) {
      EXPECT_EQ(status.code(), ErrorCode::InvalidValue);
    }
    EXPECT_EQ(store.settings().Volume, 4000);
    EXPECT_TRUE(reopened.empty());
  }
}

// One bad number resets every later line, and the next save writes those
// defaults: the file as it was is kept beside it first, once.
TEST_F(SettingsStoreTest, ABadNumberKeepsTheFileAsItWasBesideIt) {
  struct Case {
    const char* name;
    int line;  // the line that holds no number
  };
  for (const Case c : {Case{"width", 1}, Case{"volume", 11}, Case{"font size", 20},
                       Case{"position", 26}, Case{"index", 28}}) {
    SCOPED_TRACE(c.name);
    // Copies from the case before are removed, since each case checks the first free name and its
    // bytes.
    fs::remove(Config() + ".corrupt");
    fs::remove(Config() + ".corrupt.2");
    std::vector<std::string> lines = SplitConfigLines(FormatConfigText(Saved()), 28);
    lines[static_cast<size_t>(c.line - 1)] = "12x";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteConfig(text);

    // This store has met the bad line and now holds defaults from there on. It is kept for the
    // save further down.
    SettingsStore store = Store();
    ASSERT_FALSE(Load(store));
    EXPECT_EQ(ReadFileBytes(Config() + ".corrupt"), text);
    // The same damage seen again at the next start makes no second copy.
    SettingsStore again = Store();
    ASSERT_FALSE(Load(again));
    EXPECT_FALSE(fs::exists(Config() + ".corrupt.2"));

    FakeSource windows;
    ASSERT_TRUE(store.SaveAll(windows));
    // The save does replace the damaged file, which makes the copy the last place where the user's
    // values can be found.
    EXPECT_NE(ReadFileBytes(Config()), text);
    EXPECT_EQ(ReadFileBytes(Config() + ".corrupt"), text);
  }
  // A sound file keeps no copy.
  fs::remove(Config() + ".corrupt");
  WriteConfig(FormatConfigText(Saved()));
  SettingsStore sound = Store();
  ASSERT_TRUE(Load(sound));
  EXPECT_FALSE(fs::exists(Config() + ".corrupt"));
}

// The player's saves write only what reached the windows: a save before the
// load (a termination signal early in a start) leaves both files as they are.
TEST_F(SettingsStoreTest, SavesBeforeTheLoadsLeaveTheFilesAsTheyWere) {
  struct Case {
    const char* name;
    bool configLoaded;
    bool playlistLoaded;
  };
  const Case cases[] = {{"nothing loaded", false, false},
                        {"settings loaded", true, false},
                        {"both loaded", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfig(FormatConfigText(Saved()));
    folder.Write("Tmp.m4u", "the user's list");
    SettingsStore store = Store();
    // Must be called before the loads, as it makes the later save depend on what they bring in.
    store.SaveOnlyWhatWasLoaded();
    ASSERT_TRUE(store.LoadRegistrySettings());
    if (c.configLoaded) {
      ASSERT_TRUE(Load(store));
    }
    // The playlist is not loaded by the store itself, so the store has to be told about it.
    // Without this call its file is left out of the save.
    if (c.playlistLoaded) store.PlaylistLoaded();
    FakeSource windows;
    windows.collect = [](Settings& s) { s.Volume = 99; };
    ASSERT_TRUE(store.SaveAll(windows));
    // A volume of 99 reaches the file if Tmp.cnf was loaded. Otherwise the file must still match
    // the saved values byte for byte.
    Settings expected = Saved();
    if (c.configLoaded) expected.Volume = 99;
    EXPECT_EQ(ReadFileBytes(Config()), FormatConfigText(expected));
    EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u")),
              c.playlistLoaded ? "playlist bytes" : "the user's list");
  }
  // Without saved files, a load that found nothing still lets the save write.
  fs::remove(Config());
  fs::remove(folder.File("Tmp.m4u"));
  SettingsStore fresh = Store();
  fresh.SaveOnlyWhatWasLoaded();
  // A missing Tmp.cnf counts as loaded, or a first start could not write any settings.
  ASSERT_TRUE(Load(fresh));
  fresh.PlaylistLoaded();
  FakeSource windows;
  ASSERT_TRUE(fresh.SaveAll(windows));
  EXPECT_TRUE(fs::exists(Config()));
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u")), "playlist bytes");
}

TEST_F(SettingsStoreTest, ValuesNoWindowOwnsAreWrittenBackAsRead) {
  Settings s = Saved();
  s.SubtitleBold = false;
  // These bytes are not valid UTF-8. They must come back unchanged, so the text may not be
  // converted on the way through.
  s.PlaylistFontName = "\xD8\xF0\xE8\xF4\xF2";
  s.LanguageIndex = 1;
  WriteConfig(FormatConfigText(s));
  SetRegistry("Timer", "2");
  SetRegistry("ExtendedBS", "1");
  SettingsStore store = Store();
  ASSERT_TRUE(Load(store));
  FakeSource windows;
  // The collect function changes one value and leaves the rest alone, so all else in the saved
  // file comes from what was loaded.
  windows.collect = [](Settings& current) { current.Volume = 7000; };  // the only owner so far
  ASSERT_TRUE(store.SaveAll(windows));
  s.Volume = 7000;
  EXPECT_EQ(ReadFileBytes(Config()), FormatConfigText(s));
  EXPECT_EQ(KeyValueStore(ProgramConfigFolder()).ReadString(kCr, kProgramKey, "Timer"), "2");
  EXPECT_EQ(KeyValueStore(ProgramConfigFolder()).ReadString(kCr, kProgramKey, "ExtendedBS"), "1");
}

TEST_F(SettingsStoreTest, RebootStartsFromDefaultsAndSavesThatRun) {
  struct Case {
    const char* name;
    StartArguments start;
  };
  const Case cases[] = {
      {"-reboot", StartArguments{{"-reboot"}}},
      // The first start of a new version, with the files it plays.
      {"a reset start", StartArguments{{"/videos/a.avi"}, true}},
      {"a reset start without arguments", StartArguments{{}, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old values are written anew for each case, because the save at the end of the case
    // before replaced them with defaults.
    WriteConfig(FormatConfigText(Saved()));
    ASSERT_TRUE(KeyValueStore(ProgramConfigFolder())
                    .DeleteKey(kCr, kProgramKey));  // the save before wrote the version
    reopened.clear();
    SettingsStore store(folder.path(), c.start, KeyValueStore(ProgramConfigFolder()));
    ASSERT_TRUE(Load(store));
    // The whole object is compared, so a single value taken over from the old file fails the test.
    EXPECT_EQ(store.settings(), Settings{});
    EXPECT_TRUE(reopened.empty()) << "the old resume point was opened";
    FakeSource windows;
    ASSERT_TRUE(store.SaveAll(windows));
    // The save puts the defaults in the place of the old values, so the next ordinary start does
    // not bring them back.
    EXPECT_EQ(ReadFileBytes(Config()), FormatConfigText(Settings{}));
  }
}

TEST_F(SettingsStoreTest, RunsThatSaveNothing) {
  struct Case {
    std::vector<std::string> args;
    int32_t position;
    bool saves;
  };
  // A desktop start saves from 20 position units on, so 19 is too few. With "-/free" the run is
  // not saved at position 100 but is at 0, and an ordinary start saves at 0 as well.
  const Case cases[] = {
      {{"/videos", "-/free"}, 100, false},
      {{"-bs", "-/free"}, 100, false},
      {{"-bs"}, 19, false},
      {{"-bs"}, 20, true},
      {{"-/free"}, 0, true},
      {{"/videos/a.avi"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " at " + std::to_string(c.position));
    // All traces of the case before are removed, so a file or value found below was written by
    // this case.
    fs::remove(Config());
    fs::remove(folder.File("Tmp.m4u"));
    ASSERT_TRUE(KeyValueStore(ProgramConfigFolder()).DeleteKey(kCr, kProgramKey));
    SettingsStore store = Store(c.args);
    FakeSource windows;
    windows.position = c.position;
    ASSERT_TRUE(store.SaveAll(windows));
    EXPECT_EQ(fs::exists(Config()), c.saves);
    EXPECT_EQ(fs::exists(folder.File("Tmp.m4u")), c.saves);
    // The registry follows the files: a run that saves nothing must not set Continue either.
    EXPECT_EQ(KeyValueStore(ProgramConfigFolder()).ReadString(kCr, kProgramKey, "Continue") == "1",
              c.saves);
    // A desktop start that saves does not write "0" to ExtendedBS, so the value tells the two
    // kinds of run apart.
    const bool desktop = !c.args.empty() && c.args[0] == "-bs";
    EXPECT_EQ(
        KeyValueStore(ProgramConfigFolder()).ReadString(kCr, kProgramKey, "ExtendedBS") == "0",
        c.saves && !desktop);
  }
}

TEST_F(SettingsStoreTest, PlaylistWithoutOwnerLeavesTmpM4uAlone) {
  folder.Write("Tmp.m4u", "old playlist");
  SettingsStore store = Store();
  FakeSource windows;
  // With no owner for the playlist the save still goes on to Tmp.cnf and succeeds.
  windows.playlist.reset();
  ASSERT_TRUE(store.SaveAll(windows));
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u")), "old playlist");
  EXPECT_TRUE(fs::exists(Config()));
}

TEST_F(SettingsStoreTest, FailedRegistryWriteStopsTheSaveBeforeTheFiles) {
  test::TempDir elsewhere;
  // The store's folder is given as a path that is a regular file, so nothing can be created below
  // it and the registry write fails, whatever the user's rights.
  SettingsStore store(folder.path(), StartArguments{},
                      KeyValueStore(elsewhere.Write("file-not-folder", "x")));
  FakeSource windows;
  EXPECT_FALSE(store.SaveAll(windows));
  EXPECT_FALSE(fs::exists(Config()));
  EXPECT_FALSE(fs::exists(folder.File("Tmp.m4u")));
}

TEST_F(SettingsStoreTest, FailedPlaylistWriteLeavesTmpCnfAsItWas) {
  WriteConfig("previous settings");
  // A folder that is not empty stands where the playlist belongs, and a rename cannot replace it.
  // The playlist is written before Tmp.cnf, so the old settings must still be there.
  fs::create_directories(folder.File("Tmp.m4u") + "/blocked");
  SettingsStore store = Store();
  FakeSource windows;
  EXPECT_FALSE(store.SaveAll(windows));
  EXPECT_EQ(ReadFileBytes(Config()), "previous settings");
}

// A write that fails half-way (the file size limit is reached while Tmp.cnf
// is written) must leave the previous Tmp.cnf whole and no stray files.
TEST_F(SettingsStoreTest, SaveThatFailsWhileWritingLeavesThePreviousFileWhole) {
  SettingsStore store = Store();
  FakeSource windows;
  ASSERT_TRUE(store.SaveAll(windows));  // registry and files in place
  const std::string previous = ReadFileBytes(Config());
  const auto registrySize = fs::file_size(KeyValueStore(ProgramConfigFolder()).FilePath(kCr));
  // The limit leaves room for the files as they are, plus 64 bytes, so the registry can be written
  // again. The last file set below is one byte longer than the limit, so Tmp.cnf cannot fit.
  const rlim_t limit = std::max<rlim_t>(registrySize, previous.size()) + 64;
  const std::vector<std::string> before = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      names.push_back(entry.path().filename());
    return names;
  }();

  // The size limit holds for a whole process, so the failing save runs in a child and the test's
  // own process keeps writing freely.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal ends a process that passes the limit. Ignored, it lets the write
    // return an error that the save can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
    // No playlist is written, so Tmp.cnf is the one file in this folder that the save touches.
    windows.playlist.reset();
    windows.collect = [limit](Settings& s) { s.LastFile = "/" + std::string(limit, 'x'); };
    const Status saved = store.SaveAll(windows);
    // The exit code tells the parent what happened: 0 the save succeeded, 1 it failed on Tmp.cnf
    // as wanted, 2 the limit could not be set, 3 it failed elsewhere. _exit skips the destructors,
    // which would otherwise act on folders the parent still uses.
    const bool cnfFailed = !saved && saved.code() == ErrorCode::Io &&
                           saved.message().find("Tmp.cnf") != std::string::npos;
    ::_exit(saved ? 0 : (cnfFailed ? 1 : 3));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save must fail while writing Tmp.cnf";
  EXPECT_EQ(ReadFileBytes(Config()), previous);
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    after.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so both lists are sorted before they are compared. A
  // temporary file left by the failed write would show up as an extra name.
  std::sort(after.begin(), after.end());
  std::vector<std::string> expected = before;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

// An address names nothing on the disk: it is resumed as it stands, and a
// "file:" text is no address and must exist like any path.
TEST_F(SettingsStoreTest, AnAddressIsResumedAsTheLastFile) {
  struct Case {
    std::string lastFile;
    bool reopens;
  };
  // The "file:" text is looked up as a plain path, is not found, and so the resume point is
  // dropped.
  const Case cases[] = {
      {"http://127.0.0.1:8080/clip.mp4", true},
      {"rtsp://camera.local/stream", true},
      {"file:///nowhere/clip.mp4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastFile);
    reopened.clear();
    Settings s = Saved();
    s.LastFile = c.lastFile;
    WriteConfig(FormatConfigText(s));
    SettingsStore store = Store();
    ASSERT_TRUE(Load(store));
    // ASSERT stops the test here if nothing was reopened, as reading the first element of an empty
    // list below would be undefined.
    ASSERT_EQ(reopened.size(), c.reopens ? 1u : 0u);
    if (c.reopens) {
      EXPECT_EQ(reopened[0].FilePath, c.lastFile);
      EXPECT_EQ(reopened[0].StartPosition, 42);
    }
  }
}

}  // namespace
}  // namespace tandomo
