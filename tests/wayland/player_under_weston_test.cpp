// The real player under a Wayland compositor, driven by a real pointer: weston
// on its X11 backend in an X server of the test's own, so that its seat has
// the X server's pointer, which xdotool moves. A Wayland client never learns
// where its windows are; the screenshots tell.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/player_process.h"
#include "support/private_display.h"
#include "support/private_weston.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr QRgb kMainBackground = qRgb(0x06, 0x28, 0x37);

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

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
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.mp4"});
        !why.empty())
      GTEST_SKIP() << why;
    display_ = std::make_unique<test::PrivateDisplay>(test::PrivateDisplay::Options{});
    if (!display_->ok()) GTEST_SKIP() << display_->why();
    weston_ = std::make_unique<test::PrivateWeston>(
        test::PrivateWeston::Options{.Width = 800, .Height = 600, .OnXServer = true});
    if (!weston_->ok()) GTEST_SKIP() << weston_->why();
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
  }

  void TearDown() override {
    if (player_ > 0) {
      ::kill(player_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 250 && ::waitpid(player_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (::waitpid(player_, &status, WNOHANG) == 0) {
        ::kill(player_, SIGKILL);
        ::waitpid(player_, &status, 0);
      }
    }
  }

  // The player on Qt's Wayland platform; X stays the compositor's only.
  void StartPlayer(const std::vector<std::string>& args) {
    player_ = ::fork();
    if (player_ == 0) {
      ::setenv("QT_QPA_PLATFORM", "wayland", 1);
      ::unsetenv("DISPLAY");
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
    WaitUntil(
        [&] {
          last = corner;
          corner = MainCorner(Screen());
          return corner.x() >= 0 && corner == last;
        },
        std::chrono::seconds(30));
    return corner;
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
  auto xdotool = [](const std::string& command) {
    return std::system(("xdotool " + command).c_str()) == 0;
  };
  // The compositor takes the pointer's place from the X server when the
  // pointer enters its window (later motions count from there): the pointer
  // goes out of the window (the X screen is larger) and in again first.
  ASSERT_TRUE(xdotool("mousemove 1000 700"));
  ASSERT_TRUE(xdotool("mousemove 795 595"));
  ASSERT_TRUE(xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)));
  ASSERT_TRUE(xdotool("mousedown 1"));
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(x + dx * step / 10) + " " +
                        std::to_string(y + dy * step / 10)));
  }
  ASSERT_TRUE(xdotool("mouseup 1"));
  QPoint after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = MainCorner(Screen());
        return after == before + QPoint(dx, dy);
      },
      std::chrono::seconds(10)))
      << "from " << before.x() << "," << before.y() << " to " << after.x() << "," << after.y();
}

}  // namespace
}  // namespace tandomo
