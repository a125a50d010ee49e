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
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist/m4u_load.h"
#include "core/settings/config_file.h"
#include "support/cannot_run.h"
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

// A home of the test's own and a server on 127.0.0.1 with the clips.
class StreamProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) TANDOMO_CANNOT_RUN("no X server (DISPLAY unset)");
    if (const std::string why = test::WhyPlayerTestsCannotRun(home.dir().path(), {"zones.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    if (server.port() == 0) TANDOMO_CANNOT_RUN("no port on 127.0.0.1");
    test::EnsureQtApplication();
  }

  test::ScopedXdgHome home;
  test::LocalHttpServer server;
};

TEST_F(StreamProcessTest, AnAddressOnTheCommandLinePlaysAndIsKeptWhole) {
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

// A playlist file of today's players whose entry is an address: the .m3u8
// given on the command line plays the clip from the server, and the list
// keeps the address whole.
TEST_F(StreamProcessTest, AnM3u8WithAnAddressEntryPlaysIt) {
  server.Serve("/clips/zones.avi", test::LocalHttpServer::Kind::File,
               test::ReadFileBytes(test::MediaPath("zones.avi")));
  const std::string address = server.Address("/clips/zones.avi");
  const std::string list = home.dir().File("stream list.m3u8");
  {
    std::ofstream out(list);
    out << "#EXTM3U\n#EXTINF:-1,Zones\n" << address << "\n";
  }
  test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  ASSERT_TRUE(test::PresetThisVersion());
  {
    PlayerProcess run(folder.program(), {list}, "/");
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_TRUE(test::WaitFor([] { return LimePixels() > 200; }, 20000))
        << "the list's address did not play";
    EXPECT_GE(server.Requests("/clips/zones.avi"), 1);
    EXPECT_EQ(run.Terminate(), 0);
  }
  std::vector<PlaylistEntry> entries;
  ASSERT_TRUE(BuildM4uEntries(folder.PlaylistPath(), &entries).ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].FilePath, address);
}

// A page of a video site, with a yt-dlp of the test's own on the PATH that
// names the clip the page shows: mpv's hook asks it, the clip plays, and the
// row shows the title the site gives.
TEST_F(StreamProcessTest, APagePlaysThroughYtDlpWithTheSitesTitle) {
  server.Serve("/media/zones.avi", test::LocalHttpServer::Kind::File,
               test::ReadFileBytes(test::MediaPath("zones.avi")));
  server.Serve("/watch?v=zones", test::LocalHttpServer::Kind::Page,
               "<html><head><title>Zones</title></head><body>a player</body></html>");
  const std::string page = server.Address("/watch?v=zones");
  // What yt-dlp -J prints for a page with one video.
  const std::string tools = home.dir().File("tools");
  fs::create_directories(tools);
  const std::string script = tools + "/yt-dlp";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "printf '%s\\n' '{\"_type\": \"video\", \"id\": \"zones\", \"title\": \"Zones From The "
           "Site\", "
        << "\"url\": \"" << server.Address("/media/zones.avi") << "\", \"ext\": \"avi\", "
        << "\"webpage_url\": \"" << page << "\", \"extractor\": \"test\"}'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (tools + ":" + oldPath).c_str(), 1);
  test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  ASSERT_TRUE(test::PresetThisVersion());
  {
    PlayerProcess run(folder.program(), {page}, home.dir().path());
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_TRUE(test::WaitFor([] { return LimePixels() > 200; }, 30000))
        << "the page's clip is not on the screen";
    EXPECT_GE(server.Requests("/media/zones.avi"), 1);
    bool titled = false;
    for (int i = 0; i < 100 && !titled; ++i) {
      const auto titles = test::ViewableWindowTitles(run.pid());
      for (const std::string& title : titles.value_or(std::vector<std::string>{}))
        titled = titled || title.find("Zones From The Site") != std::string::npos;
      if (!titled) std::this_thread::sleep_for(milliseconds(200));
    }
    EXPECT_TRUE(titled) << "no window shows the site's title";
    EXPECT_EQ(run.Terminate(), 0);
  }
  std::vector<PlaylistEntry> entries;
  ASSERT_TRUE(BuildM4uEntries(folder.PlaylistPath(), &entries).ok());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].FilePath, page);
}

}  // namespace
}  // namespace tandomo
