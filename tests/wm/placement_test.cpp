// The main window sized to a video and the docked playlist window, on a
// screen with a panel at the bottom under openbox: both stay inside the
// screen's available area, whatever the video's size and at every step of
// the screen-layout cycle.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <functional>
#include <memory>
#include <string>

#include "core/playback/playback_state.h"
#include "core/playlist/playlist.h"
#include "support/cannot_run.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "ui/window_docking.h"
#include "ui/window_test_support.h"
#include "wm/bottom_panel.h"

namespace tandomo {
namespace {

// Handles events in slices of up to 20 ms until the condition holds or ms has passed. The
// condition is tested before any event is handled, so one that already holds returns at once with
// events still pending. The last test after the loop counts a change made by the final slice.
bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Runs for the whole time even when nothing is pending, since replies from the window manager can
// arrive late.
void Settle(int ms = 300) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string Text(const Box& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) +
         "x" + std::to_string(b.Height);
}

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's main falls back to the offscreen platform when its private display fails, and
    // there is no window manager there to test against.
    if (QGuiApplication::platformName() != "xcb") TANDOMO_CANNOT_RUN("no X server of our own");
    panel_ = std::make_unique<test::BottomPanel>();
    if (!panel_->ok()) TANDOMO_CANNOT_RUN(panel_->why());
    main_ = std::make_unique<TForm1>(new QWidget, prompter_);
    main_->AttachSizing(sizing_);
    playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
    main_->SetPlaylistWindow(playlistWindow_.get());
    desktop_ = std::make_unique<WindowDocking>(*main_, *playlistWindow_);
    main_->move(200, 150);
    main_->show();
    playlistWindow_->resize(430, 240);
    playlistWindow_->move(600, 200);
    playlistWindow_->show();
    // A fatal failure here keeps the test body from running on windows that never appeared.
    ASSERT_TRUE(WaitUntil([this] { return main_->isVisible() && playlistWindow_->isVisible(); }));
    Settle();
  }

  Box Area() const {
    const QRect r = main_->screen()->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
  }
  // Shared edges count as inside, so a window that fills the area exactly passes.
  static bool Inside(const Box& b, const Box& area) {
    return b.Left >= area.Left && b.Top >= area.Top && b.Right() <= area.Right() &&
           b.Bottom() <= area.Bottom();
  }
  Box MainBox() const { return WindowDocking::FrameBox(*main_); }
  Box ListBox() const { return WindowDocking::FrameBox(*playlistWindow_); }

  // Members are destroyed in reverse order: desktop_, built on both windows, goes first, then the
  // windows, and the panel last.
  std::unique_ptr<test::BottomPanel> panel_;
  test::AnsweringPrompter prompter_;
  Playlist playlist_;
  WindowSizing sizing_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm2> playlistWindow_;
  std::unique_ptr<WindowDocking> desktop_;
};

TEST_F(PlacementTest, TheWindowsStayInsideTheAvailableAreaOfTheirScreen) {
  const Box area = Area();
  // QRect::bottom() is the last row inside, 767 on a screen 768 high, so an area that reaches the
  // screen's bottom stops the test here.
  ASSERT_LT(area.Bottom(), main_->screen()->geometry().bottom()) << "no panel at the bottom";
  desktop_->ToggleStickPlaylist();
  ASSERT_TRUE(desktop_->StickPlaylist());
  // A small video, then ones that fill the area or more (the screen is
  // 1024 x 768): each sizing keeps both windows in the area.
  struct Video {
    int width;
    int height;
  };
  // With the playlist window set up 430 wide, 640 + 430 = 1070 already exceeds the screen's 1024,
  // so from the second size on the pair cannot simply sit side by side.
  for (const Video v : {Video{320, 240}, Video{640, 360}, Video{960, 540}, Video{1280, 720}}) {
    SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height));
    main_->SizeMainWindow(v.width, v.height);
    EXPECT_TRUE(WaitUntil([&] { return Inside(MainBox(), area) && Inside(ListBox(), area); }))
        << "main " << Text(MainBox()) << ", playlist " << Text(ListBox()) << ", area "
        << Text(area);
    // The wait above may succeed on the old positions, before the window manager has acted on the
    // new size, so both boxes are checked again once things are quiet.
    Settle();
    EXPECT_TRUE(Inside(MainBox(), area)) << Text(MainBox());
    EXPECT_TRUE(Inside(ListBox(), area)) << Text(ListBox());
  }
  // Every step of the layout cycle, docked.
  main_->SizeMainWindow(320, 240);
  Settle();
  LayoutCycle& cycle = desktop_->layoutCycle();
  // Four steps make a full cycle, so the last one checks the return to the starting layout.
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE("layout step " + std::to_string(step));
    cycle.CycleScreenLayout();
    Settle();
    EXPECT_TRUE(WaitUntil([&] { return Inside(MainBox(), area) && Inside(ListBox(), area); }))
        << "main " << Text(MainBox()) << ", playlist " << Text(ListBox()) << ", area "
        << Text(area);
  }
}

}  // namespace
}  // namespace tandomo
