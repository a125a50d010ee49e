// The mouse on the video through the real windows: clicks, double clicks,
// the wheel with the buttons held, the drags, the position-bar click and the
// right double click of screenshot mode.

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cmath>
#include <functional>

#include "input_fixture.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

class VideoGesturesTest : public InputFixture {
 public:
  // Mouse events at a screen position, through the main window as the X
  // server delivers them (the window may have moved meanwhile).
  QPoint Local(QPoint global) const { return main->mapFromGlobal(global); }
  QPoint VideoGlobal(int x = 100, int y = 100) const { return main->mapToGlobal(OnVideo(x, y)); }
  void PressAt(Qt::MouseButton button, QPoint global) {
    QTest::mousePress(MainWindow(), button, {}, Local(global));
  }
  void ReleaseAt(Qt::MouseButton button, QPoint global) {
    QTest::mouseRelease(MainWindow(), button, {}, Local(global));
  }
  void MoveAt(QPoint global) { QTest::mouseMove(MainWindow(), Local(global)); }
  // A turn of the wheel by delta (eighths of a degree) at a point of the main
  // window, through its window as the X server delivers it.
  void WheelAt(QPoint local, int delta, Qt::MouseButtons held = Qt::NoButton) {
    QWheelEvent event(local, main->mapToGlobal(local), QPoint(), QPoint(0, delta), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(MainWindow(), &event);
  }
  // One wheel notch over the video (as the video window hands it on), or
  // over the main window's background.
  void WheelNotch(bool up, Qt::MouseButtons held, bool overVideo = true) {
    QWidget* target = overVideo ? main->videoArea() : main.get();
    const QPoint at = overVideo ? target->rect().center() : QPoint(2, main->height() - 3);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
};

TEST_F(VideoGesturesTest, LeftClickTogglesPauseOnceOnRelease) {
  PlayAt(1, 500);
  PressAt(Qt::LeftButton, VideoGlobal());
  EXPECT_FALSE(player->state().Paused);
  ReleaseAt(Qt::LeftButton, VideoGlobal());
  EXPECT_TRUE(player->state().Paused);
  // The 500 ms wait keeps this click from being joined with the one before into a double click.
  QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, OnVideo(), 500);
  EXPECT_FALSE(player->state().Paused);
}

TEST_F(VideoGesturesTest, DoubleClickTogglesFullScreenOnceAndLeavesThePauseAsItWas) {
  PlayAt(1, 500);
  // A double click contains two releases, either of which would toggle the pause as a single
  // click, so their effects must cancel out.
  QTest::mouseDClick(MainWindow(), Qt::LeftButton, {}, OnVideo());
  EXPECT_EQ(fullScreenToggles, 1);
  EXPECT_FALSE(player->state().Paused);
}

TEST_F(VideoGesturesTest, WheelWithTheLeftButtonHeldChangesClip) {
  struct WheelCase {
    const char* name;
    int64_t apartMs;
    size_t playing;  // after two notches down from entry 1
  };
  // Both notches go down from entry 1. At 10 ms the second is dropped and entry 2 plays; at 100 ms
  // it counts and entry 3 plays.
  const WheelCase cases[] = {{"10 ms apart: one change", 10, 2}, {"100 ms apart: two", 100, 3}};
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    // A second on the clock keeps the last notch of the previous case from blocking this one's
    // first.
    nowMs += 1000;
    PressAt(Qt::LeftButton, VideoGlobal());
    WheelNotch(false, Qt::LeftButton);
    nowMs += c.apartMs;
    WheelNotch(false, Qt::LeftButton);
    EXPECT_EQ(PlayingIndex(), c.playing);
    // The release after a clip change does not toggle the pause.
    ReleaseAt(Qt::LeftButton, VideoGlobal());
    EXPECT_FALSE(player->state().Paused);
    QTest::qWait(0);
  }
  // Wheel up with the left button held: the previous clip.
  nowMs += 1000;
  PressAt(Qt::LeftButton, VideoGlobal());
  WheelNotch(true, Qt::LeftButton);
  ReleaseAt(Qt::LeftButton, VideoGlobal());
  EXPECT_EQ(PlayingIndex(), 2u);
}

TEST_F(VideoGesturesTest, WheelSetsTheVolumeAndWithTheRightButtonTheZoom) {
  main->volumeBar()->setValue(7950);
  WheelNotch(true, Qt::NoButton);
  // A notch is worth 100, but from 7950 the bar ends at 8000 and not at 8050.
  EXPECT_EQ(main->VolumeBarPosition(), 8000);
  WheelNotch(false, Qt::NoButton, false);
  EXPECT_EQ(main->VolumeBarPosition(), 7900);
  EXPECT_EQ(engine.GetVolume(), 9900);

  PlayAt(1, 500);
  PressAt(Qt::RightButton, VideoGlobal());
  for (int i = 0; i < 100; ++i) WheelNotch(true, Qt::RightButton);
  EXPECT_EQ(engine.GetDigitalZoom(), 90);
  // The zoom stops at 90 after 100 notches up and the surplus is not stored, so one notch down
  // shows at once as 89.
  WheelNotch(false, Qt::RightButton);
  EXPECT_EQ(engine.GetDigitalZoom(), 89);
  ReleaseAt(Qt::RightButton, VideoGlobal());
  EXPECT_EQ(main->VolumeBarPosition(), 7900);
}

TEST_F(VideoGesturesTest, SeekDrags) {
  struct DragCase {
    const char* name;
    std::vector<Qt::MouseButton> pressed;  // in order
    int from;
    int dx;
    int expected;
  };
  // A pixel is worth 3 units of position: 500 + 10 * 3 = 530. Results are held within 0 and 1000,
  // as 200 - 300 gives 0 and 500 + 900 gives 1000.
  const DragCase cases[] = {
      {"middle, 10 px right", {Qt::MiddleButton}, 500, 10, 530},
      {"middle, 10 px left", {Qt::MiddleButton}, 500, -10, 470},
      {"left then right, 100 px left from 200", {Qt::LeftButton, Qt::RightButton}, 200, -100, 0},
      {"left then right, 300 px right from 500", {Qt::LeftButton, Qt::RightButton}, 500, 300, 1000},
      {"right then left, 20 px right", {Qt::RightButton, Qt::LeftButton}, 500, 20, 560},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, c.from);
    const QPoint start = VideoGlobal(150, 100);
    MoveAt(start);
    for (Qt::MouseButton b : c.pressed) PressAt(b, start);
    const QPoint end = start + QPoint(c.dx, 0);
    MoveAt(end);
    EXPECT_EQ(Position(), c.expected);
    EXPECT_EQ(list->scrollBar()->value(), c.expected);
    for (auto b = c.pressed.rbegin(); b != c.pressed.rend(); ++b) ReleaseAt(*b, end);
    QTest::qWait(0);
  }
}

TEST_F(VideoGesturesTest, WhichReleaseComesFirstDecidesThePause) {
  struct OrderCase {
    const char* name;
    Qt::MouseButton first;
    bool paused;
  };
  const OrderCase cases[] = {{"right released first: toggle", Qt::RightButton, true},
                             {"left released first: no toggle", Qt::LeftButton, false}};
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    const QPoint at = VideoGlobal();
    PressAt(Qt::LeftButton, at);
    PressAt(Qt::RightButton, at);
    ReleaseAt(c.first, at);
    ReleaseAt(c.first == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton, at);
    EXPECT_EQ(player->state().Paused, c.paused);
    // Both buttons down make a seek drag, but without movement the position must stay.
    EXPECT_EQ(Position(), 500);
    QTest::qWait(0);
  }
}

TEST_F(VideoGesturesTest, RightDragMovesTheWindowOrInFullScreenSetsTheVolume) {
  PlayAt(1, 500);
  const QPoint windowAt = main->pos();
  const QPoint start = VideoGlobal();
  MoveAt(start);
  PressAt(Qt::RightButton, start);
  MoveAt(start + QPoint(25, -15));
  MoveAt(start + QPoint(40, 10));
  // The offset counts from where the drag began. Adding up the two moves would give (65, -5)
  // instead.
  EXPECT_EQ(main->pos(), windowAt + QPoint(40, 10));
  ReleaseAt(Qt::RightButton, start + QPoint(40, 10));
  EXPECT_EQ(Position(), 500);

  fullScreen = true;
  main->volumeBar()->setValue(4000);
  // The window has moved, so the screen point has to be worked out again.
  const QPoint again = VideoGlobal();
  MoveAt(again);
  PressAt(Qt::RightButton, again);
  MoveAt(again + QPoint(0, -10));
  // One pixel up is worth 60: 4000 + 10 * 60 = 4600. The 200 pixels down that follow would be 4000
  // - 12000, which is held at 0.
  EXPECT_EQ(main->VolumeBarPosition(), 4600);
  MoveAt(again + QPoint(0, 200));
  EXPECT_EQ(main->VolumeBarPosition(), 0);
  ReleaseAt(Qt::RightButton, again + QPoint(0, 200));
}

TEST_F(VideoGesturesTest, AMoveOverTheVideoOrEnteringAButtonEndsAWindowDrag) {
  // The button has to be registered before the loop; the second case relies on it.
  gestures->EndDragOnEnter(main->stripWidget(StripButton::Play));
  struct EndCase {
    const char* name;
    std::function<void(VideoGesturesTest&)> end;
  };
  const EndCase cases[] = {
      {"a move over the video", [](VideoGesturesTest& t) { t.MoveAt(t.VideoGlobal()); }},
      {"entering a button",
       [](VideoGesturesTest& t) {
         QEvent enter(QEvent::Enter);
         QApplication::sendEvent(t.main->stripWidget(StripButton::Play), &enter);
       }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A press on the title label starts a drag of the window.
    QWidget* title = main->titleLabel();
    Press(title, QPoint(3, 3));
    ASSERT_TRUE(main->WindowDragActive());
    c.end(*this);
    EXPECT_FALSE(main->WindowDragActive());
    Release(title, QPoint(3, 3));
  }
}

TEST_F(VideoGesturesTest, PositionBarClick) {
  // The bar is 395 pixels wide at the design size; 100 s make a maximum of
  // 1000.
  struct ClickCase {
    const char* name;
    int x, y;
    bool foreground;
    int expected;
  };
  // With width 395 and maximum 1000, X 100 is pulled 5 pixels left: 95 * 1000 / 395 = 240.5, cut
  // to 240. X 197 is not pulled: 197 * 1000 / 395 = 498.7, cut to 498. A target outside 0 to 1000
  // is dropped and the position stays at 500. Vertically, y 5 is accepted and y 15, 5 pixels from
  // the bottom of 20, is not.
  const ClickCase cases[] = {
      {"X 100: X' 95, target 240", 100, 10, true, 240},
      {"X 390: target 1012 beyond the end", 390, 10, true, 500},
      {"X 5: a negative target", 5, 10, true, 500},
      {"X 197 (2X - W = -1): no pull, target 498", 197, 10, true, 498},
      {"4 px from the top", 100, 4, true, 500},
      {"5 px from the top", 100, 5, true, 240},
      {"5 px from the bottom", 100, 15, true, 500},
      {"another window in front", 100, 10, false, 500},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    main->resize(386, 275);
    if (!c.foreground) Activate(list.get());
    ASSERT_EQ(main->positionBar()->width(), 395);
    ASSERT_EQ(main->positionBar()->height(), 20);
    const QPoint global = main->positionBar()->mapToGlobal(QPoint(c.x, c.y));
    // Only the release: the bar's own press and drag are another rule.
    QTest::mouseRelease(MainWindow(), Qt::LeftButton, {}, Local(global));
    EXPECT_EQ(Position(), c.expected);
    // Brings the main window back to the front after the case that put the list there.
    Activate(main.get());
    QTest::qWait(0);
  }
}

TEST_F(VideoGesturesTest, RightDoubleClickCopiesTheFrameInScreenshotModeOnly) {
  QTest::mouseDClick(MainWindow(), Qt::RightButton, {}, OnVideo());
  EXPECT_TRUE(log.empty());
  screenshotMode = true;
  // This double click goes to the list window, which must follow the rule too. The 1000 ms wait
  // keeps it apart from the first.
  QTest::mouseDClick(list->windowHandle(), Qt::RightButton, {}, QPoint(50, 150), 1000);
  EXPECT_EQ(log, std::vector<std::string>{"copy frame"});
}

// A high-resolution wheel or a touchpad sends parts of a notch: eight eighths
// make one notch, for the volume as for the clip change.
TEST_F(VideoGesturesTest, EighthsOfANotchAddUpToOneNotch) {
  PlayAt(1, 500);
  main->volumeBar()->setValue(4000);
  for (int i = 0; i < 8; ++i) WheelAt(OnVideo(), 15);
  EXPECT_EQ(main->VolumeBarPosition(), 4100);
  // A point of the window's own background, left of the strip's buttons.
  const QPoint background(1, main->height() - 45);
  ASSERT_EQ(main->childAt(background), nullptr);
  for (int i = 0; i < 8; ++i) WheelAt(background, -15);
  EXPECT_EQ(main->VolumeBarPosition(), 4000);
  // Seven eighths up, then the turn goes down: nothing yet.
  for (int i = 0; i < 7; ++i) WheelAt(OnVideo(), 15);
  WheelAt(OnVideo(), -15);
  EXPECT_EQ(main->VolumeBarPosition(), 4000);

  nowMs += 1000;
  PressAt(Qt::LeftButton, VideoGlobal());
  for (int i = 0; i < 8; ++i) {
    nowMs += 30;  // far enough apart for clip changes of their own
    WheelAt(OnVideo(), -15, Qt::LeftButton);
  }
  ReleaseAt(Qt::LeftButton, VideoGlobal());
  EXPECT_EQ(PlayingIndex(), 2u);
}

// In desktop mode the video area lies on the desktop as its background: a
// click, a double click, a right drag and the wheel there are the desktop's.
TEST_F(VideoGesturesTest, TheDesktopPictureIsNoVideoSurfaceInDesktopMode) {
  PlayAt(1, 500);
  main->volumeBar()->setValue(4000);
  QWidget desktop;
  desktop.setGeometry(0, 0, 400, 300);
  QWidget* video = main->videoArea();
  const QRect inMain = video->geometry();
  video->setParent(&desktop);
  video->setGeometry(desktop.rect());
  video->show();
  desktop.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
  const QPoint mainAt = main->pos();
  QWindow* window = desktop.windowHandle();
  const auto gestures = [&] {
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(100, 100), 500);
    QTest::mouseMove(window, QPoint(100, 100));
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(window, QPoint(140, 130));
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(140, 130));
    QWheelEvent wheel(QPointF(100, 100), desktop.mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
  };
  main->SetDesktopModeActive(true);
  gestures();
  EXPECT_FALSE(player->state().Paused);
  EXPECT_EQ(fullScreenToggles, 0);
  EXPECT_EQ(main->pos(), mainAt);
  EXPECT_EQ(main->VolumeBarPosition(), 4000);
  // The same gestures on the same window act once desktop mode is over:
  // three pauses (the click and the double click's two releases), full
  // screen (so that the right drag down sets the volume lower).
  main->SetDesktopModeActive(false);
  gestures();
  EXPECT_TRUE(player->state().Paused);
  EXPECT_EQ(fullScreenToggles, 1);
  EXPECT_LT(main->VolumeBarPosition(), 4000);
  video->setParent(main.get());
  video->setGeometry(inMain);
  video->show();
}

// A press on a volume-target button and a drag: the button's, the window
// stays where it is; the release selects the target.
TEST_F(VideoGesturesTest, DraggingFromAVolumeTargetButtonDoesNotMoveTheWindow) {
  const QPoint windowAt = main->pos();
  QWidget* button = main->volumeTargetButton(1);
  const QPoint at = button->mapToGlobal(button->rect().center());
  MoveAt(at);
  PressAt(Qt::LeftButton, at);
  MoveAt(at + QPoint(30, 20));
  MoveAt(at + QPoint(60, 40));
  ReleaseAt(Qt::LeftButton, at + QPoint(60, 40));
  EXPECT_EQ(main->pos(), windowAt);
  EXPECT_FALSE(main->WindowDragActive());
  EXPECT_EQ(qobject_cast<QFrame*>(button)->frameShadow(), QFrame::Sunken);
  QTest::mouseDClick(MainWindow(), Qt::LeftButton, {}, Local(at));
  MoveAt(at + QPoint(-30, -20));
  EXPECT_EQ(main->pos(), windowAt);
}

// A click on the bar's handle seeks as the click rule says (pulled outward),
// not back to where the handle stood; a drag of the handle seeks to where it
// is let go.
TEST_F(VideoGesturesTest, AClickOnThePositionBarHandleSeeksByTheClickRule) {
  PlayAt(1, 800);
  main->resize(386, 275);
  QSlider* bar = main->positionBar();
  ASSERT_EQ(bar->width(), 395);
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  const QRect handle =
      bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
  ASSERT_TRUE(handle.isValid());
  const QPoint onHandle = bar->mapToGlobal(QPoint(handle.center().x(), bar->height() / 2));
  const int x = handle.center().x();
  // The rule: X' = X + nearest((2X - W) / W * 10), target = X' / W * maximum.
  const int pulled = x + static_cast<int>(std::nearbyint((2.0 * x - 395) / 395 * 10));
  const int expected = static_cast<int>(pulled * 1000 / 395);
  ASSERT_NE(expected, 800);
  PressAt(Qt::LeftButton, onHandle);
  ReleaseAt(Qt::LeftButton, onHandle);
  EXPECT_EQ(engine.GetCurrentPosition() / (kMsPerPbu * 10000), expected);
  Tick();
  EXPECT_EQ(Position(), expected);

  QTest::qWait(0);
  PlayAt(1, 500);
  const QPoint from = bar->mapToGlobal(QPoint(197, bar->height() / 2));
  MoveAt(from);
  PressAt(Qt::LeftButton, from);
  for (int dx = 10; dx <= 100; dx += 10) MoveAt(from + QPoint(dx, 0));
  ReleaseAt(Qt::LeftButton, from + QPoint(100, 0));
  Tick();
  EXPECT_GT(Position(), 700);
  EXPECT_EQ(engine.GetCurrentPosition() / (kMsPerPbu * 10000), Position());
}

}  // namespace
}  // namespace tandomo
