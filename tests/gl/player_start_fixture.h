#pragma once
// The real player started in a home of its own, and what it leaves behind
// once closed the orderly way (Tmp.cnf, Tmp.m4u, the store and the instance
// marker): the fixture of the start-up and hand-off process tests.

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

#include "core/common/app_paths.h"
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

namespace tandomo::start_test {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using test::PlayerProcess;
using Paths = std::vector<std::string>;

inline constexpr const char* kRunningCaption = "QuillonXX® MM® Player";
inline constexpr const char* kHandingOffCaption = "Not first";
inline constexpr const char* kMessageBoxTitle = "Tandomo";

inline bool HasTitle(const std::vector<std::string>& titles, const std::string& title) {
  for (const std::string& t : titles) {
    if (t == title) return true;
  }
  return false;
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
    return KeyValueStore(ProgramConfigFolder())
        .ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion");
  }
  std::string StorePath() const {
    return KeyValueStore(ProgramConfigFolder()).FilePath(RegistryRoot::ClassesRoot);
  }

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
      EXPECT_TRUE(test::WaitForWindow(run, test::WindowBy::Title, message, seconds(20)))
          << "no message shown";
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
inline void ExpectPlayingFirstOf(const ConfigLines& lines, const Paths& playlist) {
  ASSERT_FALSE(playlist.empty());
  EXPECT_EQ(lines.Line(25), playlist.front());
  EXPECT_EQ(lines.Line(28), "0");
}

}  // namespace tandomo::start_test
