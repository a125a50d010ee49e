// The player's auto-save on a disk that fails: a file-size limit
// (RLIMIT_FSIZE, as "ulimit -f" sets it), a full small filesystem, and a
// filesystem made read-only while the player runs. The save fails: the user
// sees the failure, the player ends the orderly way, and the files of the
// previous save stay as they were.

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/common/app_paths.h"
#include "core/playlist/m4u_format.h"
#include "core/settings/config_file.h"
#include "core/settings/settings.h"
#include "core/store/key_value_store.h"
#include "core/store/store_document.h"
#include "platform/instance_marker.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

const char* const kMessageBoxTitle = "Tandomo";

// A small tmpfs, unmounted when the object goes.
class SmallFilesystem {
 public:
  SmallFilesystem(const std::string& at, size_t bytes) : at_(at) {
    fs::create_directories(at);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFilesystem() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Writes a filler file until the filesystem is full.
  void Fill() {
    std::ofstream filler(at_ + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

 private:
  std::string at_;
  bool mounted_ = false;
};

enum class Fault { SizeLimit, FullDisk, ReadOnlyHalfWay };

class FailingDiskTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    if (!x_.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x_.why());
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    if (!test::ViewableWindowTitles(::getpid()))
      TANDOMO_CANNOT_RUN("cannot see windows (xwininfo)");
  }
  test::PrivateDisplay x_{{.Screen = "1280x1024x24"}};
  test::ScopedXdgHome home_;
};

TEST_P(FailingDiskTest, TheSaveFailsVisiblyAndThePreviousFilesStayWhole) {
  const Fault fault = GetParam();
  // The player and its settings on a filesystem of their own where the
  // fault needs one: room for the program and a little more.
  std::unique_ptr<SmallFilesystem> disk;
  const std::string place = home_.dir().File("player");
  if (fault != Fault::SizeLimit) {
    disk = std::make_unique<SmallFilesystem>(
        place, static_cast<size_t>(fs::file_size(TANDOMO_PLAYER_PATH)) + (1 << 20));
    if (!disk->mounted()) GTEST_SKIP() << "cannot mount a filesystem here";
  }
  const test::PlayerFolder folder(place, TANDOMO_PLAYER_PATH);
  KeyValueStore store = KeyValueStore(ProgramConfigFolder());
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "TDVersion", "6.175"));
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Timer", "300"));

  // The files of an earlier save: one entry, Volume 1234.
  std::vector<std::string> media;
  for (int i = 0; i < 5; ++i) {
    media.push_back(home_.dir().File("clip" + std::to_string(i) + ".avi"));
    fs::copy_file(test::MediaPath("video.avi"), media.back());
  }
  Settings old;
  old.Volume = 1234;
  const std::string oldConfig = FormatConfigText(old);
  const std::string oldList = EncodeM4u({PlaylistEntry{.FilePath = media[0]}});
  std::ofstream(folder.ConfigPath(), std::ios::binary) << oldConfig;
  std::ofstream(folder.PlaylistPath(), std::ios::binary) << oldList;
  if (fault == Fault::FullDisk) disk->Fill();

  // Five entries make a Tmp.m4u of 5610 bytes, past a limit of 4096.
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  if (fault == Fault::SizeLimit) {
    const rlimit limited{4096, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  test::PlayerProcess player(folder.program(), media);
  ::setrlimit(RLIMIT_FSIZE, &before);
  if (fault == Fault::ReadOnlyHalfWay) {
    ASSERT_TRUE(player.WaitUntilReady());
    ASSERT_TRUE(disk->MakeReadOnly());
  }

  ASSERT_TRUE(test::WaitForWindow(player, test::WindowBy::Title, kMessageBoxTitle, seconds(20)))
      << "no message about the failed save (the player " << (player.Running() ? "runs on" : "ended")
      << ")";
  EXPECT_EQ(test::ReadFileBytes(folder.ConfigPath()), oldConfig);
  EXPECT_EQ(test::ReadFileBytes(folder.PlaylistPath()), oldList);
  // The store file of the program's own settings, written before the start
  // (the player writes no other one here): there and whole.
  const std::string storePath = store.FilePath(RegistryRoot::ClassesRoot);
  ASSERT_TRUE(fs::exists(storePath)) << storePath;
  EXPECT_EQ(ParseStoreText(test::ReadFileBytes(storePath)).firstBadLine, 0) << storePath;

  // Ended while the message shows: the orderly way, the marker given back,
  // and nothing written over the old files.
  player.Terminate();
  EXPECT_FALSE(player.Running());
  EXPECT_FALSE(InstanceMarker().Exists(kInstanceMarkerName));
  EXPECT_EQ(test::ReadFileBytes(folder.ConfigPath()), oldConfig);
  EXPECT_EQ(test::ReadFileBytes(folder.PlaylistPath()), oldList);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDiskTest,
                         ::testing::Values(Fault::SizeLimit, Fault::FullDisk,
                                           Fault::ReadOnlyHalfWay),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           switch (info.param) {
                             case Fault::SizeLimit:
                               return "FileSizeLimit";
                             case Fault::FullDisk:
                               return "FullFilesystem";
                             case Fault::ReadOnlyHalfWay:
                               return "MadeReadOnlyWhileRunning";
                           }
                           return "unknown";
                         });

}  // namespace
}  // namespace tandomo
