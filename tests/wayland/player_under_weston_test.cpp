// The real player under a Wayland compositor, driven by a real pointer: weston
// on its X11 backend in an X server of the test's own, so that its seat has
// the X server's pointer, which xdotool moves. A Wayland client never learns
// where its windows are; the screenshots tell.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QPoint>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "core/settings/config_file.h"
#include "core/settings/settings.h"
#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/private_weston.h"
#include "support/qt/played_bus_service.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tandomo {
namespace {

constexpr QRgb kMainBackground = qRgb(0x06, 0x28, 0x37);

// The bottom right corner of the main window: the last pixel of its own
// background (its strip and labels lie on it) on the rows that hold a long
// run of it. The windows' icons have that colour too, but on short runs; the
// playlist window may lie over the main window's left part.
QPoint MainCorner(const QImage& picture) {
  int right = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    int count = 0, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
      if ((line[x] & 0xFFFFFF) != (kMainBackground & 0xFFFFFF)) continue;
      ++count;
      last = x;
    }
    if (count < 150) continue;
    right = std::max(right, last);
    bottom = y;
  }
  return {right, bottom};
}

class PlayerUnderWestonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why =
            test::WhyWaylandPlayerTestsCannotRun(home_.dir().path(), {"video.mp4"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    display_ = std::make_unique<test::PrivateDisplay>(test::PrivateDisplay::Options{});
    if (!display_->ok()) TANDOMO_CANNOT_RUN(display_->why());
    weston_ = std::make_unique<test::PrivateWeston>(
        test::PrivateWeston::Options{.Width = 800, .Height = 600, .OnXServer = true});
    if (!weston_->ok()) TANDOMO_CANNOT_RUN(weston_->why());
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
  }

  void TearDown() override {
    if (player_ > 0) {
      ::kill(player_, SIGTERM);
      int status = 0;
      if (!test::WaitFor([&] { return ::waitpid(player_, &status, WNOHANG) == player_; }, 5000)) {
        ::kill(player_, SIGKILL);
        ::waitpid(player_, &status, 0);
      }
    }
  }

  // The player on Qt's Wayland platform; X stays the compositor's only. On
  // the tests' own session bus when asked, else on none.
  void StartPlayer(const std::vector<std::string>& args, bool onTheTestsBus = false) {
    player_ = ::fork();
    if (player_ == 0) {
      ::setenv("QT_QPA_PLATFORM", "wayland", 1);
      ::unsetenv("DISPLAY");
      if (!onTheTestsBus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tandomo-test-bus", 1);
      std::freopen("/dev/null", "w", stdout);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(folder_->program().c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }

  QImage Screen() {
    const std::string path = home_.dir().File("screen.png");
    std::string why;
    if (!weston_->Screenshot(path, &why)) {
      ADD_FAILURE() << why;
      return {};
    }
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  }

  // The main window's corner once it stands still on two shots in a row.
  QPoint SettledMainCorner() {
    QPoint last(-1, -1);
    QPoint corner(-1, -1);
    test::WaitFor([&] {
      last = corner;
      corner = MainCorner(Screen());
      return corner.x() >= 0 && corner == last;
    });
    return corner;
  }

  // The empty desktop, once the shell has drawn it (two equal shots).
  QImage SettledDesktop() {
    QImage last;
    QImage shot;
    test::WaitFor([&] {
      last = shot;
      shot = Screen();
      return !shot.isNull() && shot == last;
    });
    return shot;
  }

  static int SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    int same = 0;
    for (int y = 0; y < a.height(); ++y) {
      const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) same += (p[x] & 0xFFFFFF) == (q[x] & 0xFFFFFF);
    }
    return same;
  }

  static bool Xdotool(const std::string& command) {
    return std::system(("xdotool " + command).c_str()) == 0;
  }

  // The compositor takes the pointer's place from the X server when the
  // pointer enters its window (later motions count from there): the pointer
  // goes out of the window (the X screen is larger) and in again first.
  static bool PointerIntoCompositor() {
    return Xdotool("mousemove 1000 700") && Xdotool("mousemove 795 595");
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PrivateDisplay> display_;
  std::unique_ptr<test::PrivateWeston> weston_;
  std::unique_ptr<test::PlayerFolder> folder_;
  pid_t player_ = -1;
};

TEST_F(PlayerUnderWestonTest, DraggingTheMainWindowByItsLabelMovesItWithThePointer) {
  StartPlayer({});
  const QPoint before = SettledMainCorner();
  ASSERT_GE(before.x(), 0) << "the main window did not show";
  // The title label runs along the bottom of the window: the drag that moves
  // the window when its frame is off. Up and left, so that the window stays
  // on the output.
  const int x = before.x() - 100;
  const int y = before.y() - 12;
  const int dx = -150;
  const int dy = -100;
  ASSERT_TRUE(PointerIntoCompositor());
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)));
  ASSERT_TRUE(Xdotool("mousedown 1"));
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x + dx * step / 10) + " " +
                        std::to_string(y + dy * step / 10)));
  }
  ASSERT_TRUE(Xdotool("mouseup 1"));
  QPoint after;
  EXPECT_TRUE(test::WaitFor([&] {
    after = MainCorner(Screen());
    return after == before + QPoint(dx, dy);
  })) << "from "
      << before.x() << "," << before.y() << " to " << after.x() << "," << after.y();
}

TEST_F(PlayerUnderWestonTest, FullScreenCoversTheWholeOutput) {
  const QImage desktop = SettledDesktop();
  ASSERT_FALSE(desktop.isNull());
  StartPlayer({test::MediaPath("video.mp4")});
  const QPoint corner = SettledMainCorner();
  ASSERT_GE(corner.x(), 0) << "the main window did not show";
  // A click on the title label gives the main window the keyboard; the
  // compositor's window has the X server's.
  ASSERT_TRUE(PointerIntoCompositor());
  // Nothing of the desktop (its panel, its background) is left to be seen.
  const int area = desktop.width() * desktop.height();
  int same = area;
  const auto covered = [&] {
    same = SamePixels(Screen(), desktop);
    return same < area / 100;
  };
  // A click and key that a busy machine's compositor lost are given again,
  // as a user would; a screen already covered is not pressed again.
  bool full = false;
  for (int attempt = 0; attempt < 3 && !full; ++attempt) {
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(corner.x() - 100) + " " +
                        std::to_string(corner.y() - 12) + " click 1"));
    ASSERT_TRUE(Xdotool("search --sync --class \"Weston Compositor\" windowfocus"));
    ASSERT_TRUE(Xdotool("key alt+Return"));
    full = test::WaitFor(covered, 15000);
  }
  EXPECT_TRUE(full) << same << " of " << area << " pixels still show the desktop";
}

TEST_F(PlayerUnderWestonTest, DesktopModeIsRefusedAndTheWindowsStay) {
  const QImage desktop = SettledDesktop();
  ASSERT_FALSE(desktop.isNull());
  StartPlayer({"-bs", test::MediaPath("video.mp4")});
  // A "-bs" start asks for desktop mode a second after start: refused, the
  // main window stays where it is and no window goes over the desktop.
  const QPoint corner = SettledMainCorner();
  ASSERT_GE(corner.x(), 0) << "the main window did not show";
  const QImage before = Screen();
  QImage now;
  // The refusal's message box (about 500 x 130) comes over the windows;
  // the scrolling titles alone change far fewer pixels.
  const int area = before.width() * before.height();
  EXPECT_TRUE(test::WaitFor([&] {
    now = Screen();
    return area - SamePixels(now, before) > 40000;
  }));
  EXPECT_EQ(MainCorner(now), corner);
  // The panel at the top is still the desktop's.
  const QImage panel = desktop.copy(0, 0, desktop.width(), 30);
  EXPECT_GT(SamePixels(now.copy(0, 0, now.width(), 30), panel), panel.width() * 30 * 9 / 10);
}

TEST_F(PlayerUnderWestonTest, AStoredDockedPlaylistStaysStoredWhereTheCompositorPlacesWindows) {
  // An X11 session's settings: the playlist docked. Written with bare line
  // feeds, which the player reads and never writes: the file after the run
  // tells that it was saved anew.
  Settings stored;
  stored.StickPlaylist = true;
  std::string text = FormatConfigText(stored);
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
    text.erase(at, 1);
  {
    std::ofstream out(folder_->ConfigPath(), std::ios::binary);
    out << text;
  }
  StartPlayer({});
  ASSERT_GE(SettledMainCorner().x(), 0) << "the main window did not show";
  // Docking stood aside in this run; what is saved is what was read.
  ASSERT_EQ(::kill(player_, SIGTERM), 0);
  int status = -1;
  EXPECT_TRUE(test::WaitFor([&] { return ::waitpid(player_, &status, WNOHANG) == player_; }));
  player_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_NE(test::ReadFileBytes(folder_->ConfigPath()).find("\r\n"), std::string::npos)
      << "the run saved no settings";
  Result<std::vector<std::string>> lines = ReadConfigLines(folder_->ConfigPath());
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(ConfigLines(*lines).Line(16), "1");
}

TEST_F(PlayerUnderWestonTest, PlayingFullScreenHoldsTheScreenSaverOffThroughThePortal) {
  if (qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty())
    TANDOMO_CANNOT_RUN("no session bus of our own");
  // A GNOME-like session: the portal, no org.freedesktop.ScreenSaver.
  const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/1_9/t1");
  test::PlayedBusService portal(
      {QStringLiteral("org.freedesktop.portal.Desktop")}, QStringLiteral("/org/freedesktop/portal"),
      [&](const QDBusMessage& call) {
        if (call.member() == "Inhibit")
          return call.createReply(QVariant::fromValue(QDBusObjectPath(request)));
        return call.createReply();
      });
  ASSERT_TRUE(portal.ok());
  // A minute of playback, so that it still plays when full screen comes.
  const std::string clip = test::MediaPath("long.avi");
  StartPlayer({clip, clip, clip, clip, clip}, true);
  const QPoint corner = SettledMainCorner();
  ASSERT_GE(corner.x(), 0) << "the main window did not show";
  EXPECT_TRUE(portal.CallsOf("Inhibit").empty()) << "held off in a window";
  ASSERT_TRUE(PointerIntoCompositor());
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(corner.x() - 100) + " " +
                      std::to_string(corner.y() - 12) + " click 1"));
  ASSERT_TRUE(Xdotool("search --sync --class \"Weston Compositor\" windowfocus"));
  ASSERT_TRUE(Xdotool("key alt+Return"));
  ASSERT_TRUE(test::WaitFor([&] { return !portal.CallsOf("Inhibit").empty(); }))
      << "full screen did not hold the screen saver off";
  const std::vector<test::BusCall> asked = portal.CallsOf("Inhibit");
  ASSERT_EQ(asked[0].Arguments.size(), 3);
  EXPECT_EQ(asked[0].Arguments[1].toUInt(), 8u) << "the flag for the session going idle";
  // Out of full screen, the request closes.
  ASSERT_TRUE(Xdotool("key Escape"));
  EXPECT_TRUE(test::WaitFor([&] { return !portal.CallsOf("Close").empty(); }));
  const std::vector<test::BusCall> closed = portal.CallsOf("Close");
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed[0].Path, request);
  EXPECT_EQ(portal.CallsOf("Inhibit").size(), 1u);
}

}  // namespace
}  // namespace tandomo
