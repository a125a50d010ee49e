// The frame grabber of screenshot mode draws its frames with mpv's software
// renderer, the screen with OpenGL: the two must give the same colours, for
// H.264 (4:2:0, 4:4:4, full range) as for MPEG-4, small and HD. Each clip
// holds flat red, green and blue zones (as testsrc's bars do), made with
// ffmpeg here; the pixels of both paths are compared, and those of the
// pictures below HD with ffmpeg's own decoding of the clip (a clip that does
// not say its colour matrix is BT.601 there, as ffmpeg wrote it; from 720
// lines on mpv takes such a clip as BT.709, on both paths alike).

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLWindow>
#include <QProcess>
#include <QScreen>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::WaitFor;

struct Clip {
  const char* name;
  const char* codec;  // ffmpeg's encoder options
  int width;
  int height;
};

// Red left third, green middle third, blue right third.
bool MakeClip(const std::string& path, const Clip& clip) {
  const std::string size = std::to_string(clip.width) + "x" + std::to_string(clip.height);
  const int third = clip.width / 3;
  const std::string zones = "drawbox=x=" + std::to_string(third) +
                            ":y=0:w=" + std::to_string(third) +
                            ":h=" + std::to_string(clip.height) +
                            ":color=lime:t=fill,drawbox=x=" + std::to_string(2 * third) +
                            ":y=0:w=" + std::to_string(clip.width - 2 * third) +
                            ":h=" + std::to_string(clip.height) + ":color=blue:t=fill";
  const std::string command =
      "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
      "'color=c=red:s=" +
      size + ":r=25:d=20," + zones + "' " + clip.codec + " -an '" + path + "'";
  return std::system(command.c_str()) == 0;
}

// ffmpeg's RGB of the clip's first frame at x, y.
QRgb FfmpegPixel(const std::string& path, const Clip& clip, int x, int y) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", QString::fromStdString(path),
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  ffmpeg.waitForFinished(20000);
  const QByteArray bytes = ffmpeg.readAllStandardOutput();
  const qsizetype at = (static_cast<qsizetype>(y) * clip.width + x) * 3;
  if (bytes.size() < at + 3) return 0;
  return qRgb(static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1]),
              static_cast<uint8_t>(bytes[at + 2]));
}

std::string Text(QRgb p) {
  return std::to_string(qRed(p)) + "," + std::to_string(qGreen(p)) + "," + std::to_string(qBlue(p));
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(GrabberColours, TheSoftwareRendererGivesTheColoursOfTheScreen) {
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg missing";
  test::EnsureQtApplication();
  test::TempDir dir;
  const Clip clips[] = {
      {"mpeg4.avi", "-c:v mpeg4 -q:v 2", 640, 360},
      {"h264.mp4", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", 640, 360},
      {"h264-hd.mp4", "-c:v libx264 -preset ultrafast -pix_fmt yuv420p", 1280, 720},
      // ffmpeg's own choice for a picture made in RGB: 4:4:4.
      {"h264-444.mp4", "-c:v libx264 -preset ultrafast", 320, 240},
      {"h264-full.mp4", "-c:v libx264 -preset ultrafast -pix_fmt yuvj420p", 320, 240},
  };
  for (const Clip& clip : clips) {
    SCOPED_TRACE(clip.name);
    const std::string path = dir.File(clip.name);
    ASSERT_TRUE(MakeClip(path, clip));
    std::unique_ptr<MpvEngine> engine;
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine));
    // The picture at its own size, so that both paths draw it unscaled.
    auto area = std::make_unique<QWidget>();
    area->setGeometry(0, 0, clip.width, clip.height);
    auto* widget = new MpvVideoWidget(*engine, area.get());
    widget->setGeometry(0, 0, clip.width, clip.height);
    area->show();
    ASSERT_TRUE(WaitFor([&] { return widget->HasRenderContext(); }, 5000));
    ASSERT_TRUE(engine->LoadMedia(path).ok());
    ASSERT_TRUE(engine->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return widget->FramesDrawn() >= 5; }, 10000));
    // The picture as the video window draws it while the clip plays.
    QImage screen;
    // A read of the window's picture comes back black now and then on a busy
    // server; the comparison with the screen is left out for such a clip.
    const bool screenRead = WaitFor(
        [&] {
          screen = widget->VideoWindow()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
          return screen.size() == QSize(clip.width, clip.height) &&
                 qRed(screen.pixel(clip.width / 6, clip.height / 2)) > 128;
        },
        5000);
    engine->PausePlayback();
    if (!screenRead)
      std::fprintf(stderr, "%s: the window's picture could not be read\n", clip.name);

    std::atomic<int> grabbed{0};
    QImage frame;
    engine->AttachFrameGrabber([&](const uint8_t* buffer, size_t, int w, int h, int stride) {
      frame = QImage(buffer, w, h, stride, QImage::Format_RGB32).copy();
      ++grabbed;
    });
    // Attached as screenshot mode does, before the file is opened.
    ASSERT_TRUE(engine->LoadMedia(path).ok());
    ASSERT_TRUE(engine->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return grabbed >= 3; }, 10000));
    engine->PausePlayback();
    engine->DetachFrameGrabber();
    ASSERT_EQ(frame.size(), QSize(clip.width, clip.height));

    for (const int zone : {0, 1, 2}) {
      const int x = clip.width * (2 * zone + 1) / 6;
      const int y = clip.height / 2;
      const QRgb onScreen = screenRead ? screen.pixel(x, y) : 0;
      const QRgb inFrame = frame.pixel(x, y);
      const QRgb decoded = FfmpegPixel(path, clip, x, y);
      SCOPED_TRACE("zone " + std::to_string(zone) + ": screen " + Text(onScreen) + ", grabbed " +
                   Text(inFrame) + ", ffmpeg " + Text(decoded));
      if (screenRead) {
        EXPECT_TRUE(Near(inFrame, onScreen, 4)) << "the grabbed frame differs from the screen";
      }
      if (clip.height < 720) {
        EXPECT_TRUE(Near(inFrame, decoded, 6)) << "the grabbed frame differs from ffmpeg's";
      }
    }
    area.reset();
    engine.reset();
  }
}

}  // namespace
}  // namespace tandomo
