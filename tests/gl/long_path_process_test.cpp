// Paths longer than the 255 bytes of an .m4u record, as Cyrillic folder names
// give them (two bytes a letter), through the real player: played from the
// command line, kept as the resume point and in Tmp.m4u, found again at the
// next start, handed over by a second start, and read from a list that
// tandomo-tool made. Also a folder handed over from a working folder whose
// path has a dot.

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/common/text_codec.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/settings/config_file.h"
#include "support/cannot_run.h"
#include "support/long_paths.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using test::PlayerProcess;
using Paths = std::vector<std::string>;

const char* const kMessageBoxTitle = "Tandomo";

class LongPathProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
    if (const std::string why =
            test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi", "long.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
    canSeeWindows_ = test::ViewableWindowTitles(::getpid()).has_value();
  }

  const std::string& Program() const { return folder_->program(); }

  // A copy of a generated medium at path (folders created).
  static std::string Media(const std::string& path, const char* source = "video.avi") {
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(test::MediaPath(source), path);
    return path;
  }
  // A medium under a path of 400 bytes or more.
  std::string LongMedia(const std::string& name, const char* source = "long.avi") const {
    return Media(test::LongCyrillicPath(home_.dir().path(), name), source);
  }

  // The path field of each record of a list, as a reader that knows only the
  // format's records reads it.
  static Paths RecordPaths(const std::string& list) {
    const std::string bytes = test::ReadFileBytes(list);
    EXPECT_EQ(bytes.size() % kM4uRecordSize, 0u) << "not whole records";
    return test::M4uRecordPaths(bytes);
  }
  // The same with the whole paths this player reads.
  static Paths WholePaths(const std::string& list) {
    Paths paths = RecordPaths(list);
    const std::map<size_t, std::string> longPaths = ReadM4uLongPaths(list);
    for (size_t i = 0; i < paths.size(); ++i) paths[i] = WholeM4uPath(longPaths, i, paths[i]);
    return paths;
  }

  std::string LastFile() const {
    const Result<std::vector<std::string>> lines = ReadConfigLines(folder_->ConfigPath());
    EXPECT_TRUE(lines.ok()) << "no readable Tmp.cnf";
    return lines.ok() ? ConfigLines(*lines).Line(25) : std::string();
  }

  // Waits (a generous limit) until the running player's Tmp.m4u holds
  // expected, then closes it the orderly way. No message box may come up.
  void WaitForListAndClose(PlayerProcess& run, const Paths& expected) {
    const auto end = std::chrono::steady_clock::now() + seconds(30);
    while (
        run.Running() && std::chrono::steady_clock::now() < end &&
        !(fs::exists(folder_->PlaylistPath()) && WholePaths(folder_->PlaylistPath()) == expected))
      std::this_thread::sleep_for(milliseconds(100));
    ASSERT_TRUE(run.Running()) << "the player ended by itself";
    if (canSeeWindows_) {
      const std::optional<std::vector<std::string>> titles = test::ViewableWindowTitles(run.pid());
      ASSERT_TRUE(titles.has_value());
      for (const std::string& title : *titles) EXPECT_NE(title, kMessageBoxTitle) << "a message";
    }
    EXPECT_EQ(run.Terminate(), 0);
  }

  // Tmp.m4u and the file beside it dated in the past, so that a save shows.
  void AgeSavedList() const {
    const timeval past[2] = {{946684800, 0}, {946684800, 0}};
    for (const std::string& file :
         {folder_->PlaylistPath(), M4uLongPathsFileOf(folder_->PlaylistPath())})
      ASSERT_EQ(::utimes(file.c_str(), past), 0) << file;
  }
  bool SavedListIsNew() const {
    struct stat info {};
    return ::stat(folder_->PlaylistPath().c_str(), &info) == 0 && info.st_mtime > 946684800;
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
  bool canSeeWindows_ = false;
};

// Played from the command line, the path is the saved LastFile and stays
// whole in Tmp.m4u, whose record holds its first whole characters; the next
// start resumes it and finds it in the restored list.
TEST_F(LongPathProcessTest, ALongCyrillicPathPlaysAndIsFoundAgainAtTheNextStart) {
  const std::string clip = LongMedia("Кино - Звезда.avi");
  ASSERT_GE(clip.size(), 400u);
  {
    PlayerProcess run(Program(), {clip});
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    WaitForListAndClose(run, {clip});
  }
  EXPECT_EQ(LastFile(), clip);
  EXPECT_EQ(WholePaths(folder_->PlaylistPath()), Paths{clip});
  const Paths records = RecordPaths(folder_->PlaylistPath());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], std::string(CutUtf8(clip, 255)));

  AgeSavedList();
  {
    PlayerProcess run(Program(), {});
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    const auto end = std::chrono::steady_clock::now() + seconds(30);
    while (run.Running() && std::chrono::steady_clock::now() < end && !SavedListIsNew())
      std::this_thread::sleep_for(milliseconds(100));
    ASSERT_TRUE(SavedListIsNew()) << "no save after the restore";
    WaitForListAndClose(run, {clip});
  }
  EXPECT_EQ(LastFile(), clip);
  EXPECT_EQ(WholePaths(folder_->PlaylistPath()), Paths{clip});
}

// A second start hands the whole path over, also as a name relative to its
// own folder.
TEST_F(LongPathProcessTest, ALongCyrillicPathIsHandedOverToTheRunningPlayer) {
  const std::string playing = Media(home_.dir().File("playing.avi"), "long.avi");
  const std::string clip = LongMedia("Гурт(Пісня).avi", "video.avi");
  struct Case {
    const char* name;
    std::string argument;
    std::string workingFolder;
  };
  const Case cases[] = {
      {"absolute", clip, home_.dir().path()},
      {"relative", fs::path(clip).filename().string(), fs::path(clip).parent_path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_->PlaylistPath());
    PlayerProcess running(Program(), {playing});
    ASSERT_TRUE(running.WaitUntilReady());
    PlayerProcess second(Program(), {c.argument}, c.workingFolder);
    EXPECT_EQ(second.WaitForExit(seconds(10)), 0) << "the second start did not end";
    WaitForListAndClose(running, {playing, clip});
    EXPECT_EQ(WholePaths(folder_->PlaylistPath()), (Paths{playing, clip}));
    EXPECT_EQ(LastFile(), playing) << "what played kept playing";
  }
}

// A list that tandomo-tool made: the player plays its long path.
TEST_F(LongPathProcessTest, AListMadeByTheToolPlaysItsLongPath) {
  const std::string clip = LongMedia("Кино - Звезда.avi");
  const std::string list = home_.dir().File("made.m4u");
  const test::ToolRun made = test::RunTool(home_.dir(), {"playlist", "make", list, clip});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(RecordPaths(list), Paths{std::string(CutUtf8(clip, 255))});
  {
    PlayerProcess run(Program(), {list});
    ASSERT_TRUE(run.WaitUntilReady()) << "the player did not come up";
    WaitForListAndClose(run, {clip});
  }
  EXPECT_EQ(LastFile(), clip);
}

// A folder named alone, from a working folder whose path has a dot, is
// scanned by the running player (which tells a folder by having no dot).
TEST_F(LongPathProcessTest, AFolderHandedOverFromADottedFolderIsScanned) {
  const std::string playing = Media(home_.dir().File("playing.avi"), "long.avi");
  const std::string dotted = home_.dir().File("my.films");
  const std::string one = Media(dotted + "/clips/one.avi");
  PlayerProcess running(Program(), {playing});
  ASSERT_TRUE(running.WaitUntilReady());
  PlayerProcess second(Program(), {"clips"}, dotted);
  EXPECT_EQ(second.WaitForExit(seconds(10)), 0) << "the second start did not end";
  WaitForListAndClose(running, {playing, one});
  EXPECT_EQ(WholePaths(folder_->PlaylistPath()), (Paths{playing, one}));
}

}  // namespace
}  // namespace tandomo
