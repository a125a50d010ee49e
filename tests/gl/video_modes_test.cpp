// The video window's modes under a real X server, read back as pixels: the
// aspect modes and the zoom on a 16:9 picture in a 4:3 area, the full-screen
// and desktop windows the video area moves into, and the frame grabber of
// screenshot mode counting every frame.
//
// zones.avi (640 x 360): red left half, blue right half, a green box over
// the centre of half the width and half the height.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLWindow>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/video_host_steps.h"
#include "core/playback/colour_mapping.h"
#include "picture_zones.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_frame_grabber.h"
#include "platform/mpv_video_widget.h"
#include "platform/x11_desktop.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"
#include "ui/video_host_window.h"
#include "video_drawing_paths.h"

namespace tandomo {
namespace {

using test::WaitFor;

using test::MediaPath;

using test::Zone;
using test::Zones;

QImage ScreenPixels() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// On both drawing paths.
class VideoModesTest : public ::testing::TestWithParam<VideoDrawing> {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
    // The main window's part: a 4:3 area holding the video.
    area_ = std::make_unique<QWidget>();
    area_->setGeometry(50, 50, 400, 300);
    widget_ = new MpvVideoWidget(*engine_, area_.get(), GetParam());
    widget_->setGeometry(0, 0, 400, 300);
    area_->show();
    ASSERT_TRUE(WaitFor([&] { return widget_->HasRenderContext(); }, 5000))
        << "no OpenGL context (run under Xvfb with the xcb platform)";
  }

  void TearDown() override {
    host_.reset();
    area_.reset();
    engine_.reset();
  }

  void Play(const char* name) {
    ASSERT_TRUE(engine_->LoadMedia(MediaPath(name)).ok());
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= 3; }, 5000));
  }

  // What the video window shows after a few new frames.
  QImage Shown() {
    const int frames = widget_->FramesDrawn();
    EXPECT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 5000));
    return test::ShownVideoPixels(*widget_);
  }

  // The zones shown once they are as expected (a mode change reaches the
  // screen with one of the next frames), or the last ones seen.
  std::string ShownZones(std::initializer_list<QPointF> points, const std::string& expected,
                         int maskFirst = -1) {
    std::string zones;
    WaitFor(
        [&] {
          zones = Zones(Shown(), points);
          if (maskFirst >= 0 && expected[0] == '?') zones[0] = '?';
          return zones == expected;
        },
        5000);
    return zones;
  }

  std::unique_ptr<MpvEngine> engine_;
  std::unique_ptr<QWidget> area_;
  MpvVideoWidget* widget_ = nullptr;  // owned by area_ (or the host meanwhile)
  std::unique_ptr<TVideoHostWindow> host_;
};

TEST_P(VideoModesTest, AspectModesAndZoomOnAWidePictureInA43Area) {
  Play("zones.avi");
  // Points: top middle, left edge middle, a quarter in, the centre, three quarters.
  const std::initializer_list<QPointF> points = {{0.5, 0.03}, {0.03, 0.5}, {0.3, 0.5}, {0.5, 0.5},
                                                 {0.7, 0.5},  {0.97, 0.5}, {0.25, 0.2}};
  struct Case {
    AspectMode mode;
    int zoom;
    const char* zones;
  } cases[] = {
      // 400 x 225 in the middle: bars above and below.
      {AspectMode::LetterBox, 0, "krgggbr"},
      // The whole area, no bars: at 25% across and 20% down it is red.
      {AspectMode::Stretched, 0, "?rgggbr"},
      // The height filled, the sides cut off: no bars, the box wider.
      {AspectMode::Crop, 0, "?rgggbr"},
      // The centre half (the green box) over the whole letterboxed picture.
      {AspectMode::LetterBox, 50, "kgggggg"},
      {AspectMode::Stretched, 50, "ggggggg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " zoom " << c.zoom);
    engine_->SetAspectMode(c.mode);
    engine_->SetDigitalZoom(c.zoom);
    // The top middle lies on the red/blue edge in the filling modes.
    EXPECT_EQ(ShownZones(points, c.zones, 0), c.zones);
  }
  // Crop shows more of the box than stretch: at 30% across crop is green
  // already, at 22% stretch still red, crop green.
  engine_->SetDigitalZoom(0);
  engine_->SetAspectMode(AspectMode::Crop);
  EXPECT_EQ(ShownZones({{0.22, 0.5}}, "g"), "g");
  engine_->SetAspectMode(AspectMode::Stretched);
  EXPECT_EQ(ShownZones({{0.22, 0.5}}, "r"), "r");
}

TEST_P(VideoModesTest, FullScreenCoversTheScreenLetterboxedAndGivesTheVideoBack) {
  Play("zones.avi");
  engine_->SetAspectMode(AspectMode::LetterBox);
  host_ = std::make_unique<TVideoHostWindow>(TVideoHostWindow::Kind::FullScreen,
                                             PlatformVideoHostSteps());
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect all = screen->geometry();
  host_->Take(widget_, all);
  ASSERT_TRUE(WaitFor([&] { return widget_->width() == all.width(); }, 5000));
  ASSERT_TRUE(WaitFor([&] { return widget_->HasRenderContext(); }, 5000));
  // The whole screen: a 16:9 picture on a taller screen, bars above and below.
  ASSERT_GT(all.height() * 16, all.width() * 9);
  EXPECT_TRUE(WaitFor(
      [&] {
        Shown();
        return Zones(ScreenPixels(),
                     {{0.5, 0.02}, {0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}, {0.5, 0.98}}) == "krgbk";
      },
      8000))
      << Zones(ScreenPixels(), {{0.5, 0.02}, {0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}, {0.5, 0.98}});
  EXPECT_EQ(engine_->State(), EngineState::Playing);

  host_->GiveBack();
  EXPECT_EQ(widget_->parentWidget(), area_.get());
  EXPECT_EQ(widget_->geometry(), QRect(0, 0, 400, 300));
  EXPECT_FALSE(host_->isVisible());
  EXPECT_EQ(ShownZones({{0.5, 0.03}, {0.5, 0.5}}, "kg"), "kg");
}

TEST_P(VideoModesTest, FullScreenCursorHidesAfterTwoSecondsStill) {
  Play("zones.avi");
  host_ = std::make_unique<TVideoHostWindow>(TVideoHostWindow::Kind::FullScreen,
                                             PlatformVideoHostSteps());
  host_->Take(widget_, QGuiApplication::primaryScreen()->geometry());
  EXPECT_FALSE(host_->CursorHidden());
  ASSERT_TRUE(WaitFor([&] { return host_->CursorHidden(); }, 6000));
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Moves arrive at the video window (the widget only sees them forwarded).
  QCoreApplication::sendEvent(test::VideoInputTarget(*widget_), &move);
  EXPECT_FALSE(host_->CursorHidden());
}

std::string WindowTypeSeenByXprop(WId id) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(id), "_NET_WM_WINDOW_TYPE"});
  if (!xprop.waitForFinished(5000)) return "xprop did not run";
  return xprop.readAllStandardOutput().toStdString();
}

TEST_P(VideoModesTest, DesktopWindowCarriesTheDesktopTypeAndShowsThePictureOverTheScreen) {
  Play("zones.avi");
  host_ =
      std::make_unique<TVideoHostWindow>(TVideoHostWindow::Kind::Desktop, PlatformVideoHostSteps());
  const QRect all = QGuiApplication::primaryScreen()->geometry();
  host_->Take(widget_, all);
  ASSERT_TRUE(WaitFor([&] { return widget_->width() == all.width(); }, 5000));
  EXPECT_NE(WindowTypeSeenByXprop(host_->winId()).find("_NET_WM_WINDOW_TYPE_DESKTOP"),
            std::string::npos)
      << WindowTypeSeenByXprop(host_->winId());
  EXPECT_TRUE(host_->geometry() == all);
  EXPECT_TRUE(WaitFor(
      [&] {
        Shown();
        return Zones(ScreenPixels(), {{0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}}) == "rgb";
      },
      8000));
  // A change of flags makes a new native window: the type comes back with it.
  host_->setWindowFlag(Qt::WindowTransparentForInput, true);
  host_->show();
  ASSERT_TRUE(WaitFor([&] { return host_->isVisible(); }, 3000));
  EXPECT_NE(WindowTypeSeenByXprop(host_->winId()).find("_NET_WM_WINDOW_TYPE_DESKTOP"),
            std::string::npos);
  EXPECT_TRUE(HasDesktopWindowType(host_->windowHandle()));
  host_->GiveBack();
  EXPECT_EQ(widget_->parentWidget(), area_.get());
}

TEST_P(VideoModesTest, FrameGrabberGetsEveryFrameAt25And60FramesPerSecond) {
  struct Case {
    const char* file;
    int frames;  // of the whole file
  } cases[] = {{"zones.avi", 150}, {"zones60.avi", 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::atomic<int> grabbed{0};
    QImage last;
    engine_->AttachFrameGrabber([&](const uint8_t* buffer, size_t, int w, int h, int stride) {
      ++grabbed;
      last = QImage(buffer, w, h, stride, QImage::Format_RGB32).copy();
    });
    // Screenshot mode keeps the video area at one pixel under the frame picture.
    widget_->setGeometry(0, 0, 1, 1);
    ASSERT_TRUE(engine_->LoadMedia(MediaPath(c.file)).ok());
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return engine_->State() != EngineState::Playing; }, 20000));
    // Every frame at least once (the first may come twice: drawn, then
    // drawn again once playing starts).
    EXPECT_GE(grabbed.load(), c.frames);
    EXPECT_LE(grabbed.load(), c.frames + 2);
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last.size(), QSize(640, 360));
    EXPECT_EQ(Zones(last, {{0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}, {0.25, 0.1}}), "rgbr");
    engine_->DetachFrameGrabber();
    widget_->setGeometry(0, 0, 400, 300);
  }
}

TEST_P(VideoModesTest, GrabbedFramesCarryThePictureControls) {
  struct Case {
    ColorControl color;
    const char* expect;  // the left (red) zone of the grabbed frame
  } cases[] = {
      {ColorControl{}, "red"},
      {ColorControl{750, 10000, 0, 10000, false}, "grey"},  // colour off
      {ColorControl{750, 0, 0, 10000, true}, "black"},      // no contrast
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    std::atomic<int> grabbed{0};
    QImage last;
    engine_->SetColorControl(c.color);
    engine_->AttachFrameGrabber([&](const uint8_t* buffer, size_t, int w, int h, int stride) {
      last = QImage(buffer, w, h, stride, QImage::Format_RGB32).copy();
      ++grabbed;
    });
    ASSERT_TRUE(engine_->LoadMedia(MediaPath("zones.avi")).ok());
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return grabbed >= 5; }, 5000));
    engine_->PausePlayback();
    engine_->DetachFrameGrabber();
    const QRgb left = last.pixel(64, 180);
    const std::string seen =
        Zone(left) == 'r'   ? "red"
        : Zone(left) == 'k' ? "black"
        : (std::abs(qRed(left) - qGreen(left)) < 20 && std::abs(qGreen(left) - qBlue(left)) < 20)
            ? "grey"
            : "other";
    EXPECT_EQ(seen, c.expect) << qRed(left) << " " << qGreen(left) << " " << qBlue(left);
  }
  engine_->RestoreColorDefaults();
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, VideoModesTest, ::testing::ValuesIn(test::kBothDrawings),
                         test::DrawingName);

TEST(PictureControlsFilter, TheGrabbersFilterCarriesTheSlidersMappedValues) {
  struct Case {
    ColorControl color;
    const char* graph;
  } cases[] = {
      {ColorControl{}, ""},
      {ColorControl{750, 10000, 0, 10000, false}, "eq=brightness=0.0000:saturation=0.0000"},
      {ColorControl{1750, 15000, 90, 5000, true},
       "colorchannelmixer=rr=1.5000:gg=1.5000:bb=1.5000,eq=brightness=0.1100:saturation=0.5000,"
       "hue=h=-90.0000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureControlsFilterChain(MapToMpvPictureControls(c.color)), c.graph);
}

}  // namespace
}  // namespace tandomo
