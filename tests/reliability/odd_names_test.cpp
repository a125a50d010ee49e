// Files whose names hold shell characters, a line break, a leading dash and
// markup, given to the real player each way a file comes in: the command
// line, a playlist file, a folder scan, a hand-off and a drop. Nothing of a
// name is run or interpreted: the file the engine opens (seen in the
// player's open files) is the file itself, and the playlist keeps the name
// byte for byte.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/store/key_value_store.h"
#include "platform/instance_channel.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "ui/playlist_window.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Paths = std::vector<std::string>;

const char* const kOddNames[] = {
    "$(touch pwned) `touch pwned2`; rm -rf nothing | cat & echo.avi",
    "first line\nsecond line.avi",
    "-i --help.avi",
    "<b>bold <i>&amp; <img src=x onerror=alert(1)> %1 %s 'single' \"double\".avi",
};

// True once process pid holds path open (mpv keeps the file it plays open).
bool WaitUntilOpened(pid_t pid, const std::string& path, milliseconds timeout) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  return test::WaitFor(
      [&] {
        std::error_code ec;
        for (const fs::directory_entry& fd : fs::directory_iterator(fds, ec)) {
          std::error_code linkError;
          if (fs::read_symlink(fd.path(), linkError).string() == path) return true;
        }
        return false;
      },
      timeout);
}

Paths SavedPlaylist(const std::string& path) { return test::M4uFilePaths(path); }

enum class Way { CommandLine, PlaylistFile, FolderScan };

class OddNamesTest : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    if (!x_.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x_.why());
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    test::EnsureQtApplication();
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
  }

  test::PrivateDisplay x_{{.Screen = "1280x1024x24"}};
  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
};

TEST_P(OddNamesTest, TheEngineOpensTheFileItselfAndAHandOffKeepsTheName) {
  const std::string work = home_.dir().File("work");
  for (const char* odd : kOddNames) {
    const std::string name = odd;
    SCOPED_TRACE(name);
    // Each name in a folder of its own (without a dot, so that it counts as
    // a folder), beside a second odd file for the hand-off.
    std::error_code ec;
    fs::remove_all(work, ec);
    const std::string dir = work + "/films";
    fs::create_directories(dir);
    const std::string file = dir + "/" + name;
    const std::string handed = work + "/handed " + name;
    fs::copy_file(test::MediaPath("video.avi"), file);
    fs::copy_file(test::MediaPath("video.avi"), handed);

    std::string argument = file;
    if (GetParam() == Way::PlaylistFile) {
      argument = work + "/list.m4u";
      std::ofstream(argument, std::ios::binary) << EncodeM4u({PlaylistEntry{.FilePath = file}});
    } else if (GetParam() == Way::FolderScan) {
      argument = dir;
    }
    test::PlayerProcess player(folder_->program(), {argument});
    ASSERT_TRUE(player.WaitUntilReady()) << "the player did not come up";
    EXPECT_TRUE(WaitUntilOpened(player.pid(), file, milliseconds(20000)))
        << "the engine did not open the file itself";
    EXPECT_EQ(SendToRunningPlayer(handed), HandOffResult::Delivered);
    EXPECT_EQ(player.Terminate(), 0);
    EXPECT_EQ(SavedPlaylist(folder_->PlaylistPath()), (Paths{file, handed}));
    EXPECT_FALSE(fs::exists(home_.dir().File("pwned")) || fs::exists("pwned") ||
                 fs::exists(work + "/pwned"))
        << "a part of a name was run";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, OddNamesTest,
                         ::testing::Values(Way::CommandLine, Way::PlaylistFile, Way::FolderScan),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           switch (info.param) {
                             case Way::CommandLine:
                               return "CommandLine";
                             case Way::PlaylistFile:
                               return "PlaylistFile";
                             case Way::FolderScan:
                               return "FolderScan";
                           }
                           return "unknown";
                         });

// A drop brings file URLs; the paths taken from them are the names as the
// file system holds them.
TEST(OddNamesDrop, DroppedUrlsGiveThePathsByteForByte) {
  test::EnsureQtApplication();
  test::TempDir dir;
  Paths expected;
  QList<QUrl> urls;
  for (const char* odd : kOddNames) {
    expected.push_back(dir.File(odd));
    urls.push_back(QUrl::fromLocalFile(QString::fromUtf8(expected.back().c_str())));
  }
  QMimeData mime;
  mime.setUrls(urls);
  EXPECT_EQ(DroppedPaths(&mime), expected);
}

}  // namespace
}  // namespace tandomo
