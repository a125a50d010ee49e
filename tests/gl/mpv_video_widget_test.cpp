// The video widget under a real X server: mpv's picture through the OpenGL
// render API, the program's painting over it, black bars and black idle.

#include "platform/mpv_video_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mpv_engine.h"
#include "support/cannot_run.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::WaitFor;

using test::MediaPath;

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

// What the video window shows on the screen: a repaint asked for through
// update() on the widget, then the window's pixels read back from the X server.
QImage Shown(MpvVideoWidget& widget) {
  QOpenGLWindow* window = widget.VideoWindow();
  int swapped = 0;
  const QMetaObject::Connection counting =
      QObject::connect(window, &QOpenGLWindow::frameSwapped, [&] { ++swapped; });
  widget.update();
  const bool painted = WaitFor([&] { return swapped > 0; }, 3000);
  QObject::disconnect(counting);
  EXPECT_TRUE(painted) << "update() on the widget did not repaint the video window";
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

class MpvVideoWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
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
  const QImage image = Shown(*widget_);
  ASSERT_EQ(image.size(), QSize(400, 200));
  EXPECT_TRUE(AllBlack(image, image.rect()));
  EXPECT_GT(calls, 0);

  // Idle, the video window paints only when asked: update() on the widget
  // (what the program's clock and its pictures call) asks.
  int swapped = 0;
  QObject::connect(widget_->VideoWindow(), &QOpenGLWindow::frameSwapped, [&] { ++swapped; });
  WaitFor([] { return false; }, 300);
  swapped = 0;
  WaitFor([] { return false; }, 300);
  ASSERT_EQ(swapped, 0);
  const int before = calls;
  widget_->update();
  EXPECT_TRUE(WaitFor([&] { return swapped > 0; }, 2000));
  EXPECT_GT(calls, before);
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
  const QImage image = Shown(*widget_);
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
  QImage image = Shown(*widget_);
  EXPECT_TRUE(AllBlack(image, QRect(0, 0, 60, 200)));
  EXPECT_GT(NonBlackShare(image, widget_->PictureRect()), 50);

  engine_->SetDigitalZoom(0);
  engine_->SetAspectMode(AspectMode::Stretched);
  EXPECT_EQ(widget_->PictureRect(), widget_->rect());
  frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 3000));
  image = Shown(*widget_);
  // The colour band near the bottom of the test picture runs to both edges.
  EXPECT_FALSE(IsBlack(image.pixel(2, 160)));
  EXPECT_FALSE(IsBlack(image.pixel(397, 160)));
}

TEST_F(MpvVideoWidgetTest, GoesBlackAfterUnloadAndSurvivesTheEngine) {
  PlayUntilFramesShow("video.mp4");
  engine_->UnloadMedia();
  QImage image = Shown(*widget_);
  EXPECT_TRUE(AllBlack(image, image.rect()));
  // The engine goes first: the widget frees its renderer in time and stays black.
  engine_.reset();
  EXPECT_FALSE(widget_->HasRenderContext());
  image = Shown(*widget_);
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
    const QImage image = Shown(*widget_);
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
  // The renderer is the grabber's meanwhile: the widget shows black.
  EXPECT_TRUE(AllBlack(Shown(*widget_), widget_->rect().adjusted(2, 2, -2, -2)));
  EXPECT_GT(NonBlackShare(grab.last, grab.last.rect()), 50);
  // The band runs across the lower part only, over the black bar on the left.
  EXPECT_TRUE(IsBlack(grab.last.pixel(8, 48)));
  EXPECT_FALSE(IsBlack(grab.last.pixel(8, 190)));

  // Detaching stops the frames at once.
  engine_->DetachFrameGrabber();
  const int grabbed = grab.frames;
  ASSERT_TRUE(engine_->StartPlayback().ok());
  const int64_t from = EngineTimeToMs(engine_->GetCurrentPosition());
  ASSERT_TRUE(
      WaitFor([&] { return EngineTimeToMs(engine_->GetCurrentPosition()) >= from + 400; }, 5000));
  EXPECT_EQ(grab.frames, grabbed);

  // The next load has the widget's renderer back. The grabbed frame is the
  // picture it shows, the same way up: compare the middles of still bars of
  // the test picture (its colour band moves).
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  ASSERT_TRUE(engine_->StartPlayback().ok());
  frames = widget_->FramesDrawn();
  ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= frames + 3; }, 5000));
  engine_->PausePlayback();
  EXPECT_EQ(grab.frames, grabbed);
  const QImage screen = Shown(*widget_);
  const QRect picture = widget_->PictureRect();
  for (const QPointF at : {QPointF(0.5625, 0.2), QPointF(0.3125, 0.3), QPointF(0.6875, 0.4)}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    const QRgb grabbedPixel = grab.last.pixel(int(at.x() * 320), int(at.y() * 240));
    const QRgb shown = screen.pixel(picture.left() + int(at.x() * picture.width()),
                                    picture.top() + int(at.y() * picture.height()));
    EXPECT_NEAR(qRed(grabbedPixel), qRed(shown), 40);
    EXPECT_NEAR(qGreen(grabbedPixel), qGreen(shown), 40);
    EXPECT_NEAR(qBlue(grabbedPixel), qBlue(shown), 40);
  }
}

// Records the mouse and wheel events an event filter on the widget sees.
class InputRecorder : public QObject {
 public:
  struct Seen {
    QEvent::Type type;
    QPointF position;
    QPointF global;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    QPoint angleDelta;
  };
  std::vector<Seen> seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        seen.push_back({mouse.type(), mouse.position(), mouse.globalPosition(), mouse.button(),
                        mouse.buttons(), QPoint()});
        break;
      }
      case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(*event);
        seen.push_back({wheel.type(), wheel.position(), wheel.globalPosition(), Qt::NoButton,
                        wheel.buttons(), wheel.angleDelta()});
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(MpvVideoWidgetTest, MouseAndWheelOnTheVideoWindowReachTheWidgetsEventFilter) {
  InputRecorder recorder;
  widget_->installEventFilter(&recorder);
  QOpenGLWindow* window = widget_->VideoWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), widget_->size());
  struct Case {
    QEvent::Type type;
    QPointF at;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
  };
  const Case cases[] = {
      {QEvent::MouseButtonPress, {12, 34}, Qt::LeftButton, Qt::LeftButton},
      {QEvent::MouseMove, {56, 78}, Qt::NoButton, Qt::LeftButton},
      {QEvent::MouseButtonRelease, {60, 80}, Qt::LeftButton, Qt::NoButton},
      {QEvent::MouseButtonDblClick, {399, 199}, Qt::LeftButton, Qt::LeftButton},
      {QEvent::MouseButtonPress, {0, 0}, Qt::RightButton, Qt::RightButton},
  };
  for (const Case& c : cases) {
    const QPointF global = window->mapToGlobal(c.at);
    QMouseEvent event(c.type, c.at, c.at, global, c.button, c.buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
  }
  const QPointF wheelAt(200, 100);
  QWheelEvent wheel(wheelAt, window->mapToGlobal(wheelAt), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window, &wheel);

  ASSERT_EQ(recorder.seen.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const InputRecorder::Seen& seen = recorder.seen[i];
    EXPECT_EQ(seen.type, c.type);
    EXPECT_EQ(seen.position, c.at);  // the video window covers the widget from its corner
    EXPECT_EQ(seen.global, window->mapToGlobal(c.at));
    EXPECT_EQ(seen.button, c.button);
    EXPECT_EQ(seen.buttons, c.buttons);
  }
  EXPECT_EQ(recorder.seen.back().type, QEvent::Wheel);
  EXPECT_EQ(recorder.seen.back().position, wheelAt);
  EXPECT_EQ(recorder.seen.back().angleDelta, QPoint(0, -120));
}

TEST_F(MpvVideoWidgetTest, RealPointerDragOverTheVideoArrivesAtTheWidgetInItsCoordinates) {
  // The pointer of the X server, moved and pressed with xdotool: the press
  // lands on the video window, which covers the widget.
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) TANDOMO_CANNOT_RUN("no xdotool");
  QWidget frame;
  frame.move(100, 80);
  frame.resize(460, 260);
  widget_->setParent(&frame);
  widget_->move(30, 20);
  widget_->show();
  frame.show();
  ASSERT_TRUE(WaitFor([&] { return widget_->VideoWindow()->isExposed(); }, 3000));
  WaitFor([] { return false; }, 200);
  InputRecorder recorder;
  widget_->installEventFilter(&recorder);
  const QPoint from = widget_->mapToGlobal(QPoint(50, 60));
  const QPoint to = widget_->mapToGlobal(QPoint(150, 90));
  const std::string command = "xdotool mousemove --sync " + std::to_string(from.x()) + " " +
                              std::to_string(from.y()) + " mousedown 1 mousemove --sync " +
                              std::to_string(to.x()) + " " + std::to_string(to.y()) + " mouseup 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(WaitFor(
      [&] {
        return !recorder.seen.empty() && recorder.seen.back().type == QEvent::MouseButtonRelease;
      },
      3000));
  const InputRecorder::Seen* press = nullptr;
  const InputRecorder::Seen* drag = nullptr;
  for (const InputRecorder::Seen& seen : recorder.seen) {
    if (seen.type == QEvent::MouseButtonPress && press == nullptr) press = &seen;
    if (seen.type == QEvent::MouseMove && seen.buttons == Qt::LeftButton) drag = &seen;
  }
  ASSERT_NE(press, nullptr);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(press->position, QPointF(50, 60));
  EXPECT_EQ(press->global, QPointF(from));
  EXPECT_EQ(press->button, Qt::LeftButton);
  EXPECT_EQ(drag->position, QPointF(150, 90));
  EXPECT_EQ(drag->global, QPointF(to));
  EXPECT_EQ(recorder.seen.back().position, QPointF(150, 90));
  // A click on the video leaves the keyboard with the window around it.
  WaitFor([] { return false; }, 200);
  EXPECT_NE(QGuiApplication::focusWindow(), widget_->VideoWindow());
  widget_->removeEventFilter(&recorder);
  widget_->setParent(nullptr);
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
  QObject guardScope;  // the guard must not fire into a later test
  QTimer::singleShot(10000, &guardScope, [&] {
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
