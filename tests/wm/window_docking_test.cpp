// The main and playlist windows on a real desktop: docking, the docking
// lock, undocking, edge snapping and the layout cycle, under openbox on an
// X server of the test program's own. The window manager places the windows
// itself, so every check waits for what it finally did.

#include "ui/window_docking.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/playlist/playlist.h"
#include "support/cannot_run.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "ui/window_test_support.h"

namespace tandomo {
namespace {

bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Lets the window manager answer everything asked so far.
void Settle(int ms = 300) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class DesktopWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") TANDOMO_CANNOT_RUN("no X server of our own");
    main_ = std::make_unique<TForm1>(new QWidget, prompter_);
    playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
    main_->SetPlaylistWindow(playlistWindow_.get());
    desktop_ = std::make_unique<WindowDocking>(*main_, *playlistWindow_);
    main_->resize(386, 275);
    main_->move(200, 150);
    main_->show();
    playlistWindow_->resize(300, 200);
    playlistWindow_->move(650, 400);
    playlistWindow_->show();
    ASSERT_TRUE(WaitUntil([this] { return main_->isVisible() && playlistWindow_->isVisible(); }));
    Settle();
  }

  Box MainBox() const { return WindowDocking::FrameBox(*main_); }
  Box ListBox() const { return WindowDocking::FrameBox(*playlistWindow_); }
  bool DockedInPlace() const {
    const Box m = MainBox();
    const Box p = ListBox();
    return p.Left == m.Right() && p.Top == m.Top && p.Height == m.Height;
  }

  test::AnsweringPrompter prompter_;
  Playlist playlist_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm2> playlistWindow_;
  std::unique_ptr<WindowDocking> desktop_;
};

TEST_F(DesktopWindowsTest, TheDockedPairMovesTogetherAndThePlaylistIsLocked) {
  desktop_->ToggleStickPlaylist();
  ASSERT_TRUE(desktop_->StickPlaylist());
  EXPECT_TRUE(WaitUntil([this] { return DockedInPlace(); }))
      << ListBox().Left << "," << ListBox().Top << " vs " << MainBox().Right();

  // Dragging the main window by 50 pixels drags the playlist window along
  // (to the left, where the pair keeps room on the screen).
  const Box before = MainBox();
  main_->move(before.Left - 50, before.Top + 50);
  EXPECT_TRUE(WaitUntil([&] { return MainBox().Left == before.Left - 50 && DockedInPlace(); }));

  // The playlist window cannot be moved by itself.
  const Box docked = ListBox();
  playlistWindow_->move(docked.Left + 120, docked.Top + 80);
  Settle();
  EXPECT_TRUE(WaitUntil([&] {
    return ListBox().Left == docked.Left && ListBox().Top == docked.Top;
  })) << ListBox().Left
      << "," << ListBox().Top;

  // Its height follows the main window's; its width is free.
  const int width = playlistWindow_->width() + 40;
  playlistWindow_->resize(width, playlistWindow_->height() + 90);
  Settle();
  EXPECT_TRUE(WaitUntil([&] { return ListBox().Height == MainBox().Height; }))
      << ListBox().Height << " vs " << MainBox().Height;
  EXPECT_TRUE(WaitUntil([&] { return playlistWindow_->width() == width; }))
      << playlistWindow_->width() << " vs " << width;
}

TEST_F(DesktopWindowsTest, TheOAndVTogglesPassTheirStateToTheDockedPlaylist) {
  desktop_->ToggleStickPlaylist();
  main_->ClickO();
  EXPECT_TRUE(playlistWindow_->windowFlags() & Qt::WindowStaysOnTopHint);
  main_->ClickV();
  EXPECT_TRUE(playlistWindow_->windowFlags() & Qt::FramelessWindowHint);
  // Still docked once the window manager has placed the renewed windows.
  EXPECT_TRUE(WaitUntil([this] { return DockedInPlace(); }));
  main_->ClickO();
  main_->ClickV();
  EXPECT_FALSE(playlistWindow_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(playlistWindow_->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(DesktopWindowsTest, UndockingGivesBackTheFrameAndNormalStacking) {
  main_->ClickV();  // frameless
  main_->ClickO();  // on top
  Settle();
  ASSERT_TRUE(main_->Frameless());
  desktop_->ToggleStickPlaylist();
  EXPECT_TRUE(playlistWindow_->windowFlags() & Qt::FramelessWindowHint)
      << playlistWindow_->windowFlags();
  EXPECT_TRUE(playlistWindow_->windowFlags() & Qt::WindowStaysOnTopHint);
  Settle();
  desktop_->ToggleStickPlaylist();
  EXPECT_FALSE(desktop_->StickPlaylist());
  EXPECT_FALSE(playlistWindow_->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(playlistWindow_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(WaitUntil([this] { return playlistWindow_->isVisible(); }));
  // The window manager framed it again.
  EXPECT_TRUE(WaitUntil(
      [this] { return playlistWindow_->frameGeometry().height() > playlistWindow_->height(); }));
  // Undocked, it moves by itself again.
  const Box free = ListBox();
  playlistWindow_->move(free.Left - 100, free.Top + 30);
  EXPECT_TRUE(WaitUntil([&] { return ListBox().Left == free.Left - 100; }));
}

TEST_F(DesktopWindowsTest, TheMainWindowSnapsAtThreePixelsAndThenStaysInside) {
  const QRect work = main_->screen()->availableGeometry();
  EXPECT_FALSE(desktop_->EdgeSnapped());
  main_->move(work.left() + 3, 200);
  EXPECT_TRUE(WaitUntil([&] { return MainBox().Left == work.left(); })) << MainBox().Left;
  EXPECT_TRUE(desktop_->EdgeSnapped());
  // Partly off the work area: it is kept inside.
  main_->move(work.left() + 100, work.bottom() - 50);
  EXPECT_TRUE(WaitUntil([&] { return MainBox().Bottom() == work.bottom() + 1; }))
      << MainBox().Bottom() << " vs " << work.bottom() + 1;
}

TEST_F(DesktopWindowsTest, FourStepsOfTheLayoutCycleGiveEverythingBack) {
  const Box main = MainBox();
  const Box list = ListBox();
  const bool keep = main_->KeepSize();
  const int font = playlistWindow_->playlistFont().pointSize();
  LayoutCycle& cycle = desktop_->layoutCycle();
  cycle.CycleScreenLayout();
  const QRect work = main_->screen()->availableGeometry();
  EXPECT_TRUE(WaitUntil([&] { return MainBox().Width == work.width(); }));
  EXPECT_EQ(playlistWindow_->playlistFont().pointSize(), font + 12);
  EXPECT_TRUE(main_->KeepSize());
  Settle();
  cycle.CycleScreenLayout();
  Settle();
  cycle.CycleScreenLayout();
  Settle();
  cycle.CycleScreenLayout();
  EXPECT_TRUE(WaitUntil([&] { return MainBox() == main && ListBox() == list; }))
      << MainBox().Left << "," << MainBox().Top << " " << MainBox().Width << "x" << MainBox().Height
      << " / " << ListBox().Left << "," << ListBox().Top << " " << ListBox().Width << "x"
      << ListBox().Height;
  EXPECT_EQ(main_->KeepSize(), keep);
  EXPECT_EQ(playlistWindow_->playlistFont().pointSize(), font);
  EXPECT_EQ(cycle.SavedLayout(), "");
}

}  // namespace
}  // namespace tandomo
