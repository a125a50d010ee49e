// The video widget under a real X server: mpv's picture through the OpenGL
// render API, the program's painting over it, black bars and black idle.

#include "platform/mpv_video_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/mpv_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MediaPath;

void EnsureApp() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "gl_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

bool IsBlack(QRgb pixel) { return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16; }

bool AllBlack(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); y += 3)
    for (int x = area.left(); x <= area.right(); x += 3)
      if (!IsBlack(image.pixel(x, y))) return false;
  return true;
}

int NonBlackShare(const QImage& image, const QRect& area) {
  int lit = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); y += 3)
    for (int x = area.left(); x <= area.right(); x += 3, ++all)
      if (!IsBlack(image.pixel(x, y))) ++lit;
  return all ? lit * 100 / all : 0;
}

class MpvVideoWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    MpvEngine::Options options;
    options.output = MpvEngine::Output::Render;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine_ = std::move(*made);
    widget_ = std::make_unique<MpvVideoWidget>(*engine_);
    // 400 x 200 around a 320 x 240 picture: bars left and right.
    widget_->resize(400, 200);
    widget_->show();
    ASSERT_TRUE(WaitFor([&] { return widget_->HasRenderContext(); }, 5000))
        << "no OpenGL context (run under Xvfb with the xcb platform)";
  }

  void TearDown() override {
    widget_.reset();
    engine_.reset();
  }

  void PlayUntilFramesShow(const std::string& name) {
    const Status loaded = engine_->LoadMedia(MediaPath(name));
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= 3; }, 5000));
  }

  std::unique_ptr<MpvEngine> engine_;
  std::unique_ptr<MpvVideoWidget> widget_;
};

TEST_F(MpvVideoWidgetTest, IdleWidgetIsBlackAndOverlayStillPaints) {
  int calls = 0;
  QRect given;
  widget_->SetOverlay([&](QPainter&, const QRect& picture) {
    ++calls;
    given = picture;
  });
  const QImage image = widget_->grabFramebuffer();
  EXPECT_TRUE(AllBlack(image, image.rect()));
  EXPECT_GT(calls, 0);
  EXPECT_EQ(given, widget_->rect());  // no picture: the whole area
  EXPECT_EQ(widget_->FramesDrawn(), 0);
}

TEST_F(MpvVideoWidgetTest, DrawsThePictureLetterboxedWithTheOverlayOnTop) {
  QRect given;
  widget_->SetOverlay([&](QPainter& painter, const QRect& picture) {
    given = picture;
    painter.fillRect(QRect(picture.topLeft() + QPoint(10, 10), QSize(20, 20)), QColor(255, 0, 255));
  });
  PlayUntilFramesShow("video.avi");
  const QRect picture = widget_->PictureRect();
  EXPECT_EQ(picture, QRect(66, 0, 267, 200));
  const QImage image = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(400, 200));
  EXPECT_EQ(given, picture);

  // The picture is there, the bars are black, the overlay sits where it was put.
  EXPECT_GT(NonBlackShare(image, picture.adjusted(35, 35, -5, -5)), 50);
  EXPECT_TRUE(AllBlack(image, QRect(0, 0, 60, 200)));
  EXPECT_TRUE(AllBlack(image, QRect(341, 0, 59, 200)));
  const QRgb mark = image.pixel(picture.left() + 20, picture.top() + 20);
  EXPECT_EQ(qRed(mark), 255);
  EXPECT_EQ(qGreen(mark), 0);
  EXPECT_EQ(qBlue(mark), 255);
  EXPECT_NE(image.pixel(picture.left() + 45, picture.top() + 45), mark);
}

TEST_F(MpvVideoWidgetTest, ZoomStaysInsideThePictureAndStretchFillsTheArea) {
  PlayUntilFramesShow("long.avi");
  engine_->SetDigitalZoom(60);
  int frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 3000));
  QImage image = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(AllBlack(image, QRect(0, 0, 60, 200)));
  EXPECT_GT(NonBlackShare(image, widget_->PictureRect()), 50);

  engine_->SetDigitalZoom(0);
  engine_->SetAspectMode(AspectMode::Stretched);
  EXPECT_EQ(widget_->PictureRect(), widget_->rect());
  frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 3000));
  image = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  // The colour band near the bottom of the test picture runs to both edges.
  EXPECT_FALSE(IsBlack(image.pixel(2, 160)));
  EXPECT_FALSE(IsBlack(image.pixel(397, 160)));
}

TEST_F(MpvVideoWidgetTest, GoesBlackAfterUnloadAndSurvivesTheEngine) {
  PlayUntilFramesShow("video.mp4");
  engine_->UnloadMedia();
  QImage image = widget_->grabFramebuffer();
  EXPECT_TRUE(AllBlack(image, image.rect()));
  // The engine goes first: the widget frees its renderer in time and stays black.
  engine_.reset();
  EXPECT_FALSE(widget_->HasRenderContext());
  image = widget_->grabFramebuffer();
  EXPECT_TRUE(AllBlack(image, image.rect()));
}

TEST_F(MpvVideoWidgetTest, ReparentingKeepsThePictureComingWithoutEvents) {
  // Moving the widget into another window gives it a new GL context; the
  // picture must come back and the file go on where it was, unnoticed.
  const char* const files[] = {"long.avi", "video.avi"};  // without and with sound
  for (const char* name : files) {
    SCOPED_TRACE(name);
    PlayUntilFramesShow(name);
    ASSERT_TRUE(
        WaitFor([&] { return EngineTimeToMs(engine_->GetCurrentPosition()) >= 1000; }, 5000));
    int events = 0;
    EngineEvents counting;
    counting.OnGraphComplete = [&] { ++events; };
    counting.OnPlayingChanged = [&](bool) { ++events; };
    engine_->SetEvents(counting);
    QWidget window;
    window.resize(400, 200);
    widget_->setParent(&window);
    widget_->show();  // setParent hides a widget
    window.show();
    const int frames = widget_->FramesDrawn();
    EXPECT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 5000));
    EXPECT_TRUE(widget_->HasRenderContext());
    EXPECT_EQ(engine_->State(), EngineState::Playing);
    EXPECT_GE(EngineTimeToMs(engine_->GetCurrentPosition()), 900);
    const QImage image = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(NonBlackShare(image, widget_->PictureRect().adjusted(35, 35, -5, -5)), 50);
    widget_->setParent(nullptr);
    widget_->show();
    EXPECT_EQ(events, 0);
    engine_->SetEvents({});
  }
}

TEST_F(MpvVideoWidgetTest, FrameGrabberGetsNativeFramesTopDownFromTheNextLoad) {
  struct Grab {
    int frames = 0;
    int width = 0, height = 0, stride = 0;
    size_t length = 0;
    QImage last;
  } grab;
  auto grabber = [&](const uint8_t* buffer, size_t length, int width, int height, int stride) {
    ++grab.frames;
    grab.width = width;
    grab.height = height;
    grab.stride = stride;
    grab.length = length;
    grab.last = QImage(buffer, width, height, stride, QImage::Format_RGB32).copy();
  };
  PlayUntilFramesShow("long.avi");
  engine_->AttachFrameGrabber(grabber);
  int frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 3000));
  EXPECT_EQ(grab.frames, 0);  // attached during a file: nothing until the next load

  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(WaitFor([&] { return grab.frames >= 3; }, 5000));
  engine_->PausePlayback();
  EXPECT_EQ(grab.width, 320);
  EXPECT_EQ(grab.height, 240);
  EXPECT_EQ(grab.stride, 1280);
  EXPECT_EQ(grab.length, size_t{1280} * 240);
  // The grabbed frame is the picture on screen, the same way up: compare
  // the middles of still bars of the test picture (its colour band moves).
  widget_->update();
  const QImage screen = widget_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  const QRect picture = widget_->PictureRect();
  for (const QPointF at : {QPointF(0.5625, 0.2), QPointF(0.3125, 0.3), QPointF(0.6875, 0.4)}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    const QRgb grabbed = grab.last.pixel(int(at.x() * 320), int(at.y() * 240));
    const QRgb shown = screen.pixel(picture.left() + int(at.x() * picture.width()),
                                    picture.top() + int(at.y() * picture.height()));
    EXPECT_NEAR(qRed(grabbed), qRed(shown), 40);
    EXPECT_NEAR(qGreen(grabbed), qGreen(shown), 40);
    EXPECT_NEAR(qBlue(grabbed), qBlue(shown), 40);
  }
  EXPECT_GT(NonBlackShare(grab.last, grab.last.rect()), 50);
  // The band runs across the lower part only, over the black bar on the left.
  EXPECT_TRUE(IsBlack(grab.last.pixel(8, 48)));
  EXPECT_FALSE(IsBlack(grab.last.pixel(8, 190)));

  // Detaching stops the frames at once.
  engine_->DetachFrameGrabber();
  const int grabbed = grab.frames;
  ASSERT_TRUE(engine_->StartPlayback().ok());
  frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 3000));
  EXPECT_EQ(grab.frames, grabbed);
}

TEST_F(MpvVideoWidgetTest, ReportsTheFirstFrameAndQuitsWhenAsked) {
  ::setenv("TANDOMO_EXIT_AFTER_FIRST_FRAME", "1", 1);
  auto reporting = std::make_unique<MpvVideoWidget>(*engine_);
  ::unsetenv("TANDOMO_EXIT_AFTER_FIRST_FRAME");
  widget_.reset();
  reporting->resize(320, 240);
  reporting->show();
  ASSERT_TRUE(WaitFor([&] { return reporting->HasRenderContext(); }, 5000));
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  ASSERT_TRUE(engine_->StartPlayback().ok());
  bool guardFired = false;
  QTimer::singleShot(10000, [&] {
    guardFired = true;
    QCoreApplication::quit();
  });
  testing::internal::CaptureStderr();
  QCoreApplication::exec();
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(guardFired);
  EXPECT_GE(reporting->FramesDrawn(), 1);
  const size_t at = output.find("first-frame ");
  ASSERT_NE(at, std::string::npos) << output;
  EXPECT_GT(std::atoll(output.c_str() + at + 12), 0);
  reporting.reset();
}

}  // namespace
}  // namespace tandomo
