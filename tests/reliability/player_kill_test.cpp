// The real player killed with SIGKILL at random moments while it auto-saves
// every 250 ms, a file handed over before each kill so that the playlist
// changes between saves. Each start comes after a kill, over the instance
// marker the killed run left behind: the player must recover from it and come
// up as the running player. After each kill the files are whole.
//
// TANDOMO_PLAYER_KILLS sets the number of kills (20 unless told).

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/common/app_paths.h"
#include "core/playlist/m4u_format.h"
#include "core/store/key_value_store.h"
#include "core/store/store_document.h"
#include "platform/instance_channel.h"
#include "platform/instance_marker.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

int Kills() {
  const char* wanted = std::getenv("TANDOMO_PLAYER_KILLS");
  return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 20;
}

size_t CountCrLf(const std::string& bytes) {
  size_t count = 0;
  for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++count;
  return count;
}

TEST(PlayerKillTest, KilledWhileAutoSavingTheFilesStayWholeAndTheNextStartRecovers) {
  test::PrivateDisplay x{{.Screen = "1280x1024x24"}};
  if (!x.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x.why());
  test::EnsureQtApplication();
  test::ScopedXdgHome home;
  if (const std::string why = test::WhyPlayerTestsCannotRun(home.dir().path(), {"video.avi"});
      !why.empty())
    TANDOMO_CANNOT_RUN(why);
  const test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  KeyValueStore store = KeyValueStore(ProgramConfigFolder());
  // A store in which this version saved before, and a quick auto-save.
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.175"));
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Timer", "250"));

  std::vector<std::string> media;
  for (int i = 0; i < 4; ++i) {
    media.push_back(home.dir().File("clip" + std::to_string(i) + ".avi"));
    fs::copy_file(test::MediaPath(i % 2 == 0 ? "video.avi" : "long.avi"), media.back());
  }

  std::mt19937 random(1218);
  InstanceMarker marker;
  const int kills = Kills();
  int leftBehind = 0;
  int recovered = 0;
  int whole = 0;
  for (int run = 0; run < kills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    if (marker.Exists(kInstanceMarkerName)) ++leftBehind;
    // The first run gets the files; the later ones resume from Tmp.m4u.
    test::PlayerProcess player(folder.program(), run == 0
                                                     ? std::vector<std::string>{media[0], media[1]}
                                                     : std::vector<std::string>{});
    ASSERT_TRUE(player.WaitUntilReady()) << "the player did not come up after a kill";
    ++recovered;
    // The first run is killed once it has saved: from then on there are
    // files that every later kill must leave whole.
    if (run == 0) {
      ASSERT_TRUE(test::WaitFor([&] {
        return !test::ReadFileBytes(folder.ConfigPath()).empty() &&
               !test::ReadFileBytes(folder.PlaylistPath()).empty();
      })) << "the player saved nothing";
    }
    EXPECT_EQ(SendToRunningPlayer(media[static_cast<size_t>(run) % media.size()]),
              HandOffResult::Delivered);
    std::this_thread::sleep_for(milliseconds(random() % 1000));
    player.Kill();
    ASSERT_FALSE(player.Running());

    // Whole: an empty or cut file (what a save that truncates in place
    // leaves) is not; a missing one is not either.
    ASSERT_TRUE(fs::exists(folder.ConfigPath()));
    const std::string cnf = test::ReadFileBytes(folder.ConfigPath());
    EXPECT_TRUE(CountCrLf(cnf) == 28 && cnf.size() >= 2 &&
                cnf.compare(cnf.size() - 2, 2, "\r\n") == 0)
        << "Tmp.cnf is not whole:\n"
        << cnf;
    ASSERT_TRUE(fs::exists(folder.PlaylistPath()));
    const std::string list = test::ReadFileBytes(folder.PlaylistPath());
    EXPECT_GE(list.size(), 2 * kM4uRecordSize) << "Tmp.m4u holds less than the first two files";
    EXPECT_EQ(list.size() % kM4uRecordSize, 0u);
    for (const std::string& path : test::M4uRecordPaths(list))
      EXPECT_NE(std::find(media.begin(), media.end(), path), media.end()) << path;
    // The store file of the program's own settings, written before the start
    // (the player writes no other one here): there and whole.
    const std::string storePath = store.FilePath(RegistryRoot::ClassesRoot);
    ASSERT_TRUE(fs::exists(storePath)) << storePath;
    EXPECT_EQ(ParseStoreText(test::ReadFileBytes(storePath)).firstBadLine, 0) << storePath;
    if (!HasFailure()) ++whole;
  }
  // Every start after a kill found the marker of the killed run.
  EXPECT_EQ(leftBehind, kills - 1);
  std::printf(
      "player: %d kills while auto-saving, %d times every file whole, %d markers left behind, "
      "%d starts came up\n",
      kills, whole, leftBehind, recovered);
}

}  // namespace
}  // namespace tandomo
