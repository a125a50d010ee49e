// The player started as a user starts it on a network address: a clip on a
// server of the test's own on 127.0.0.1 plays (its picture is on the
// screen), a second start hands its address over as it stands, and the close
// keeps both addresses whole in Tmp.m4u, the first as the file to resume.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist/m4u_load.h"
#include "core/settings/config_file.h"
#include "support/local_http_server.h"
#include "support/player_process.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::PlayerProcess;

// Pixels of the clip's lime centre box anywhere on the screen.
int LimePixels() {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  int count = 0;
  for (int y = 0; y < shot.height(); y += 4) {
    for (int x = 0; x < shot.width(); x += 4) {
      const QRgb p = shot.pixel(x, y);
      if (qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60) ++count;
    }
  }
  return count;
}

TEST(StreamProcessTest, AnAddressOnTheCommandLinePlaysAndIsKeptWhole) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (DISPLAY unset)";
  test::ScopedXdgHome home;
  if (const std::string why = test::WhyPlayerTestsCannotRun(home.dir().path(), {"zones.avi"});
      !why.empty())
    GTEST_SKIP() << why;
  test::LocalHttpServer server;
  if (server.port() == 0) GTEST_SKIP() << "no port on 127.0.0.1";
  test::EnsureQtApplication();
  server.Serve("/zones.avi", test::LocalHttpServer::Kind::File,
               test::ReadFileBytes(test::MediaPath("zones.avi")));
  // Without a dot: a path like it would be taken for a folder.
  server.Serve("/live", test::LocalHttpServer::Kind::File,
               test::ReadFileBytes(test::MediaPath("video.avi")));
  const std::string first = server.Address("/zones.avi");
  const std::string second = server.Address("/live");
  test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  ASSERT_TRUE(test::PresetThisVersion());
  const int before = LimePixels();
  {
    // Started in another folder: the address must not become a path there.
    PlayerProcess run(folder.program(), {first}, home.dir().path());
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_TRUE(test::WaitFor([] { return LimePixels() > 200; }, 20000))
        << "the clip's picture is not on the screen (before: " << before << ")";
    EXPECT_GE(server.Requests("/zones.avi"), 1);

    PlayerProcess handing(folder.program(), {second}, "/");
    EXPECT_EQ(handing.WaitForExit(std::chrono::seconds(20)), 0) << "the second start did not end";
    // The auto-save writes what the hand-off added.
    const std::string list = folder.PlaylistPath();
    EXPECT_TRUE(test::WaitFor(
        [&] {
          std::vector<PlaylistEntry> entries;
          return BuildM4uEntries(list, &entries).ok() && entries.size() == 2;
        },
        20000));
    ASSERT_TRUE(run.Running());
    EXPECT_EQ(run.Terminate(), 0);
  }
  std::vector<PlaylistEntry> entries;
  ASSERT_TRUE(BuildM4uEntries(folder.PlaylistPath(), &entries).ok());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].FilePath, first);
  EXPECT_EQ(entries[1].FilePath, second);
  Result<std::vector<std::string>> lines = ReadConfigLines(folder.ConfigPath());
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(ConfigLines(*lines).Line(25), first);
}

}  // namespace
}  // namespace tandomo
