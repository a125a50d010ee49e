// The two caption-bar buttons of the main window over a playing video, under
// openbox with a panel at the bottom: the pointer near the top right of the
// video shows them above the video's own window, and a click there reaches
// them.
//
// zones.avi (640 x 360): red left half, blue right half, a green box over
// the centre; the buttons lie over the blue half.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

#include <functional>
#include <memory>

#include "core/playlist/playlist.h"
#include "gl/picture_zones.h"
#include "gl/video_drawing_paths.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/cannot_run.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/picture_button.h"
#include "ui/playlist_window.h"
#include "ui/window_test_support.h"
#include "wm/bottom_panel.h"

namespace tandomo {
namespace {

bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// The pointer moves and clicks through the X server, as the user's would:
// what is stacked on top gets the click.
bool XdoTool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  if (!xdotool.waitForFinished(5000)) return false;
  return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// On both drawing paths.
class CaptionButtonsTest : public ::testing::TestWithParam<VideoDrawing> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") TANDOMO_CANNOT_RUN("no X server of our own");
    panel_ = std::make_unique<test::BottomPanel>();
    if (!panel_->ok()) TANDOMO_CANNOT_RUN(panel_->why());
    // As the player runs.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The pointer away from where the buttons will show (a test before may
    // have left it there).
    ASSERT_TRUE(XdoTool({"mousemove", "--sync", "5", "5"}));
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
    video_ = new MpvVideoWidget(*engine_, nullptr, GetParam());
    main_ = std::make_unique<TForm1>(video_, prompter_);
    playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
    main_->SetPlaylistWindow(playlistWindow_.get());
    QObject::connect(playlistWindow_.get(), &TForm2::visibilityChanged,
                     [this](bool visible) { main_->PlaylistVisibilityChanged(visible); });
    // Side by side: nothing but the video lies under the buttons.
    main_->resize(640, 426);
    main_->move(10, 30);
    main_->show();
    playlistWindow_->resize(420, 150);
    playlistWindow_->move(300, 520);
    playlistWindow_->show();
    ASSERT_TRUE(WaitUntil([this] {
      return main_->isVisible() && playlistWindow_->isVisible() &&
             !main_->frameGeometry().intersects(playlistWindow_->frameGeometry());
    })) << "the windows overlap";
    ASSERT_TRUE(WaitUntil([this] { return video_->HasRenderContext(); })) << "no OpenGL context";
    ASSERT_TRUE(engine_->LoadMedia(test::MediaPath("zones.avi")).ok());
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitUntil([this] { return video_->FramesDrawn() >= 3; }));
  }

  void TearDown() override {
    main_.reset();
    playlistWindow_.reset();
    engine_.reset();
    panel_.reset();
  }

  // The share of the button's pixels on the screen that are not the video's.
  double ShownShare(const PictureButton& button) {
    const QRect global(button.mapToGlobal(QPoint(0, 0)), button.size());
    const QImage screen =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
            .toImage();
    int notVideo = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x)
        if (test::Zone(screen.pixel(x, y)) != 'b') ++notVideo;
    return screen.isNull() ? 0.0 : double(notVideo) / (screen.width() * screen.height());
  }

  std::unique_ptr<test::BottomPanel> panel_;
  test::AnsweringPrompter prompter_;
  Playlist playlist_;
  std::unique_ptr<MpvEngine> engine_;
  MpvVideoWidget* video_ = nullptr;  // owned by the main window
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm2> playlistWindow_;
};

TEST_P(CaptionButtonsTest, TheyShowAndWorkOverAPlayingVideo) {
  // Looked up again after the toggles: a renewed window has new ones.
  PictureButton* playlistButton = main_->captionButton(0);
  PictureButton* optionsButton = main_->captionButton(1);
  ASSERT_FALSE(playlistButton->isVisible());
  // Shown, and on the screen above the video that lies under their place;
  // also after the on-top toggle has made the window's native window anew.
  for (const bool renewed : {false, true}) {
    SCOPED_TRACE(renewed ? "after O on" : "at first");
    if (renewed) {
      ASSERT_TRUE(XdoTool({"mousemove", "--sync", "5", "5"}));
      ASSERT_TRUE(WaitUntil([&] { return !playlistButton->isVisible(); }));
      main_->ClickO();
      ASSERT_TRUE(WaitUntil([&] { return main_->isVisible(); }));
      playlistButton = main_->captionButton(0);
      optionsButton = main_->captionButton(1);
    }
    const QPoint nearby = main_->mapToGlobal(QPoint(main_->width() - 70, 12));
    ASSERT_TRUE(
        XdoTool({"mousemove", "--sync", QString::number(nearby.x()), QString::number(nearby.y())}));
    ASSERT_TRUE(WaitUntil([&] {
      return playlistButton->isVisible() && optionsButton->isVisible();
    })) << "the pointer near them did not show them";
    for (PictureButton* button : {playlistButton, optionsButton}) {
      double share = 0;
      EXPECT_TRUE(WaitUntil([&] { return (share = ShownShare(*button)) > 0.3; }))
          << button->objectName().toStdString() << " stays under the video: " << share;
    }
  }

  // A click on the first hides the playlist window, as P does.
  ASSERT_TRUE(playlistWindow_->isVisible());
  const QPoint centre = playlistButton->mapToGlobal(playlistButton->rect().center());
  ASSERT_TRUE(XdoTool({"mousemove", "--sync", QString::number(centre.x()),
                       QString::number(centre.y()), "click", "1"}));
  EXPECT_TRUE(WaitUntil([&] { return !playlistWindow_->isVisible(); }))
      << "the click did not reach the button";
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, CaptionButtonsTest, ::testing::ValuesIn(test::kBothDrawings),
                         test::DrawingName);

}  // namespace
}  // namespace tandomo
