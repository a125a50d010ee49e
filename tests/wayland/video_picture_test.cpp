// The video area's picture under Wayland, on both drawing paths: a solid
// colour clip playing in a plain window covers the video area in weston's
// own screenshot.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <memory>
#include <string>

#include "core/playback/video_drawing.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/qt/screen_picture.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr QRgb kClipColour = qRgb(0xC8, 0x1E, 0xA0);

class VideoPictureUnderWestonTest : public ::testing::TestWithParam<VideoDrawing> {};

TEST_P(VideoPictureUnderWestonTest, ASolidClipsPictureCoversTheVideoArea) {
  if (QGuiApplication::platformName() != "wayland") GTEST_SKIP() << "no weston of our own";
  test::TempDir folder;
  const std::string clip = folder.File("solid.avi");
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          "color=c=0xC81EA0:size=320x240:rate=25:duration=20", "-c:v", "mpeg4",
                          "-q:v", "2", QString::fromStdString(clip)});
  ASSERT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0)
      << ffmpeg.readAllStandardError().toStdString();

  // Nothing of that colour before (the window of a test before has gone).
  ASSERT_TRUE(test::WaitFor(
      [&] { return test::CountNear(test::ScreenPicture(), kClipColour) == 0; }, 10000));
  std::unique_ptr<MpvEngine> engine;
  ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine));
  QWidget window;
  window.resize(400, 300);
  auto* video = new MpvVideoWidget(*engine, &window, GetParam());
  video->setGeometry(0, 0, 400, 300);
  window.show();
  ASSERT_TRUE(test::WaitFor([&] { return video->HasRenderContext(); }, 10000));
  ASSERT_TRUE(engine->LoadMedia(clip).ok());
  ASSERT_TRUE(engine->StartPlayback().ok());
  ASSERT_TRUE(test::WaitFor([&] { return video->FramesDrawn() >= 3; }, 10000));

  // A 4:3 picture in a 4:3 area: all of it.
  constexpr int kArea = 400 * 300;
  int shown = 0;
  EXPECT_TRUE(test::WaitFor(
      [&] {
        shown = test::CountNear(test::ScreenPicture(), kClipColour);
        return shown >= kArea * 95 / 100 && shown <= kArea * 105 / 100;
      },
      10000))
      << shown << " of " << kArea << " pixels";
  delete video;  // before its engine
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, VideoPictureUnderWestonTest,
                         ::testing::Values(VideoDrawing::OpenGl, VideoDrawing::Software),
                         [](const ::testing::TestParamInfo<VideoDrawing>& info) {
                           return std::string(info.param == VideoDrawing::OpenGl ? "OpenGl"
                                                                                 : "Software");
                         });

}  // namespace
}  // namespace tandomo
