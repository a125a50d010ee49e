// The video modes one after the other, as the playlist window's menu and its
// full-screen button reach them, under openbox: after every step the user
// sees the picture (read back from the screen) where that state shows it,
// and every way back ends in the main window with the video.
//
// zones.avi (640 x 360): red left half, blue right half, a green box over
// the centre.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/video_modes_wiring.h"
#include "core/common/app_paths.h"
#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playlist/playlist.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/window_texts.h"
#include "gl/picture_zones.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/scripted_prompter.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "ui/video_host_window.h"

namespace tandomo {
namespace {

using test::WaitFor;
using test::Zones;

// Drives the player's windows through sequences of mode changes and checks each result by the
// pixels on the primary screen. The fixture wires real windows, engine and player together through
// VideoModesWiring. Take then performs one step, and ExpectShown compares window states and polls
// the screen until the clip's zones read "rgb" where the picture belongs. Each parameter is a list
// of steps with the expected place of the picture after each, and a step relies on the state left
// by the one before it.
QImage ScreenPixels() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The zones left, centre and right of the middle row of a screen rectangle.
std::string ZonesIn(const QRect& area) {
  // One grab serves all three points, so they show the same moment.
  const QImage screen = ScreenPixels();
  std::string zones;
  for (double x : {0.1, 0.5, 0.9}) {
    // For an area of 640 x 360 at (320, 250) the points are x = 384, 640 and 896 at y = 430, which
    // fall on the clip's red, green and blue parts and give "rgb". A window lying over one of
    // them, or a picture that does not fill the area, changes the string. The points are screen
    // coordinates, so the area has to lie on the primary screen.
    const QPoint at(area.x() + static_cast<int>(x * area.width()), area.y() + area.height() / 2);
    zones += test::Zone(screen.pixel(at));
  }
  return zones;
}

enum class Step { Screenshot, FullScreen, Desktop, Pause };
// Only the window that holds the picture is named here. Screenshot mode has no value of its own,
// because it can be on while the picture is in the main window or in full screen.
enum class Shown { Main, FullScreen, Desktop };

// The last branch takes whatever is left, so a new Step needs its own branch or it would appear as
// "pause" in the failure messages.
const char* NameOf(Step step) {
  return step == Step::Screenshot   ? "screenshot mode"
         : step == Step::FullScreen ? "full screen"
         : step == Step::Desktop    ? "desktop mode"
                                    : "pause";
}

struct Move {
  Step step;
  Shown shown;  // after it
};
struct Combination {
  // It becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<Move> moves;
};

class ModeCombinationsTest : public ::testing::TestWithParam<Combination> {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
    video_ = new MpvVideoWidget(*engine_);
    main_ = std::make_unique<TForm1>(video_, prompter_);
    playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
    main_->SetPlaylistWindow(playlistWindow_.get());
    player_ = std::make_unique<Player>(*engine_, playlist_, bar_, *main_, prompter_);
    modes_ = std::make_unique<VideoModesWiring>(VideoModesParts{
        *main_, *playlistWindow_, *engine_, *video_, *player_, playlist_, subtitles_,
        [] { return false; }, [](const std::string&) {}, KeyValueStore(ProgramConfigFolder())});
    PlaylistWindowCommands commands;
    // Menu items and the full-screen button of the playlist window arrive here and go on to the
    // modes, which is how Take reaches them without calling the modes directly.
    commands.Command = [this](PlaylistCommand c) { modes_->HandlePlaylistCommand(c); };
    playlistWindow_->SetCommands(commands);
    // The playlist window in the top left corner, away from the points read.
    playlistWindow_->setGeometry(0, 0, 300, 120);
    // To the right of the 300 pixel wide playlist window and below its 120 pixels, so the two do
    // not cover each other.
    main_->move(320, 250);
    main_->show();
    playlistWindow_->show();
    // The video widget has to be able to draw before the test opens the clip.
    ASSERT_TRUE(WaitFor([&] { return video_->HasRenderContext(); }, 5000));
    clip_ = xdg_.dir().File("clip.avi");
    std::filesystem::copy_file(test::MediaPath("zones.avi"), clip_);
    ASSERT_TRUE(playlist_.AddFile(clip_).ok());
    playlist_.SetCurrentIndex(0);
    // The playlist was filled behind the window's back, so the window has to be told.
    playlistWindow_->PlaylistChanged();
  }

  void TearDown() override {
    // Users go before what they use: the modes refer to all the others, the player to the main
    // window and the engine, and the main window holds a pointer to the playlist window. The
    // engine goes last because the video widget draws from it.
    modes_.reset();
    player_.reset();
    playlistWindow_.reset();
    main_.reset();
    engine_.reset();
  }

  // The step as the user takes it: the menu item, the full-screen button.
  void Take(Step step) {
    switch (step) {
      case Step::Screenshot:
        playlistWindow_->menuAction(WindowText::Screenshotmode1)->trigger();
        break;
      case Step::FullScreen:
        // The cast is unchecked: this control has to be a button.
        static_cast<QAbstractButton*>(playlistWindow_->toolBarControl(ToolBarControl::FullScreen))
            ->click();
        break;
      case Step::Desktop:
        playlistWindow_->menuAction(WindowText::BS1)->trigger();
        break;
      case Step::Pause: {
        // No new frames from here on, and none still on its way: the count
        // stands still for 300 ms.
        engine_->PausePlayback();
        // A failed assertion leaves only this method; the test's own check for failures is what
        // stops the remaining steps.
        ASSERT_TRUE(WaitFor([&] { return engine_->State() == EngineState::Paused; }, 5000));
        uint64_t seen = modes_->frameImage().FramesStored();
        QElapsedTimer still;
        still.start();
        ASSERT_TRUE(WaitFor(
            [&] {
              // Every frame that still comes in starts the quiet time anew. One stored 200 ms
              // after the start moves the earliest end of the wait to 500 ms, and the limit of 5
              // seconds holds for the whole wait. Later steps then have to show the picture
              // without help from the next frame of a running clip.
              if (modes_->frameImage().FramesStored() != seen) {
                seen = modes_->frameImage().FramesStored();
                still.restart();
              }
              return still.elapsed() >= 300;
            },
            5000));
        break;
      }
    }
  }

  // Where the main window shows its picture: the frame picture in screenshot
  // mode, else the video area.
  QRect MainPicture() const {
    // The cast gives both branches a common pointer type.
    const QWidget* picture = modes_->ScreenshotModeOn()
                                 ? static_cast<const QWidget*>(main_->stillPicture())
                                 : main_->videoArea();
    return QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size());
  }

  // The picture where the state shows it, and the other windows out of the way.
  void ExpectShown(Shown shown) {
    TVideoHostWindow* full = modes_->fullScreenWindow();
    TVideoHostWindow* desktop = modes_->desktopWindow();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::string zones;
    switch (shown) {
      case Shown::FullScreen:
        // The window states are checked once, right after the step, while the pixels get up to 8
        // seconds, since drawing and the window manager's work come later.
        EXPECT_TRUE(full->Holds());
        EXPECT_FALSE(desktop->isVisible());
        // The string is assigned inside the condition, so a failure prints the zones read last.
        EXPECT_TRUE(WaitFor([&] { return (zones = ZonesIn(screen)) == "rgb"; }, 8000)) << zones;
        break;
      case Shown::Desktop:
        EXPECT_TRUE(desktop->Holds());
        EXPECT_FALSE(full->isVisible());
        // Hidden is not enough: the full-screen window must also have let go of the video, as
        // desktop mode can be entered straight from full screen.
        EXPECT_FALSE(full->Holds());
        EXPECT_FALSE(main_->isVisible());
        EXPECT_TRUE(WaitFor([&] { return (zones = ZonesIn(screen)) == "rgb"; }, 8000)) << zones;
        break;
      case Shown::Main:
        EXPECT_FALSE(full->isVisible());
        EXPECT_FALSE(desktop->isVisible());
        EXPECT_TRUE(main_->isVisible());
        // The video widget moves between windows, so coming back means that the main window is its
        // parent again.
        EXPECT_EQ(video_->parentWidget(), main_.get());
        // The rectangle is worked out anew on each try, because the layout may still be settling
        // after the step.
        EXPECT_TRUE(WaitFor([&] { return (zones = ZonesIn(MainPicture())) == "rgb"; }, 8000))
            << zones << " in " << MainPicture().x() << "," << MainPicture().y() << " "
            << MainPicture().width() << "x" << MainPicture().height();
        // The video area lies under the frame picture, not over it.
        if (modes_->ScreenshotModeOn()) {
          // An area of at most one pixel lets the widget be shrunk to 1 x 1 or to nothing, but not
          // stay at its size over the frame picture.
          EXPECT_LE(video_->width() * video_->height(), 1);
        }
        break;
    }
  }

  // Declared first and so destroyed last: the folder with the clip outlasts the engine that plays
  // it.
  test::ScopedXdgHome xdg_;
  std::unique_ptr<MpvEngine> engine_;
  // Not freed by the fixture, since the main window takes it as its child.
  MpvVideoWidget* video_ = nullptr;
  test::ScriptedPrompter prompter_;
  Playlist playlist_;
  PositionBar bar_;
  SubtitleDisplay subtitles_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm2> playlistWindow_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<VideoModesWiring> modes_;
  std::string clip_;
};

using S = Step;

// Each case starts playing in the main window and ends there.
const Combination kCombinations[] = {
    {"DesktopModeDuringScreenshotMode",
     {{S::Screenshot, Shown::Main},
      {S::Desktop, Shown::Desktop},
      {S::Desktop, Shown::Main},
      {S::Screenshot, Shown::Main}}},
    {"ScreenshotModeInFullScreenThenOutOfFullScreen",
     {{S::FullScreen, Shown::FullScreen},
      {S::Screenshot, Shown::FullScreen},
      {S::FullScreen, Shown::Main},
      {S::Screenshot, Shown::Main}}},
    {"ScreenshotModeOnAndOffInFullScreen",
     {{S::FullScreen, Shown::FullScreen},
      {S::Screenshot, Shown::FullScreen},
      {S::Screenshot, Shown::FullScreen},
      {S::FullScreen, Shown::Main}}},
    {"DesktopModeFromFullScreen",
     {{S::FullScreen, Shown::FullScreen}, {S::Desktop, Shown::Desktop}, {S::Desktop, Shown::Main}}},
    {"FullScreenDuringScreenshotMode",
     {{S::Screenshot, Shown::Main},
      {S::FullScreen, Shown::FullScreen},
      {S::FullScreen, Shown::Main},
      {S::Screenshot, Shown::Main}}},
    {"FullScreenDuringScreenshotModeWhilePaused",
     {{S::Screenshot, Shown::Main},
      {S::Pause, Shown::Main},
      {S::FullScreen, Shown::FullScreen},
      {S::FullScreen, Shown::Main},
      {S::Screenshot, Shown::Main}}},
    {"FullScreenFromDesktopModeReturnsToIt",
     {{S::Desktop, Shown::Desktop},
      {S::FullScreen, Shown::FullScreen},
      {S::FullScreen, Shown::Desktop},
      {S::Desktop, Shown::Main}}},
    {"DesktopModeAskedForInTheFullScreenThatInterruptedIt",
     {{S::Desktop, Shown::Desktop},
      {S::FullScreen, Shown::FullScreen},
      {S::Desktop, Shown::Desktop},
      {S::Desktop, Shown::Main}}},
    {"ScreenshotModeInTheFullScreenThatInterruptedDesktopMode",
     {{S::Desktop, Shown::Desktop},
      {S::FullScreen, Shown::FullScreen},
      {S::Screenshot, Shown::FullScreen},
      {S::FullScreen, Shown::Desktop},
      {S::Desktop, Shown::Main},
      {S::Screenshot, Shown::Main}}},
    {"ScreenshotModeRefusedInDesktopMode",
     {{S::Desktop, Shown::Desktop}, {S::Screenshot, Shown::Desktop}, {S::Desktop, Shown::Main}}},
    {"ScreenshotModeInFullScreenThenDesktopMode",
     {{S::FullScreen, Shown::FullScreen},
      {S::Screenshot, Shown::FullScreen},
      {S::Desktop, Shown::Desktop},
      {S::Desktop, Shown::Main},
      {S::Screenshot, Shown::Main}}},
};

TEST_P(ModeCombinationsTest, EveryStepShowsThePictureAndTheWayBackEndsInTheMainWindow) {
  player_->OpenMedia(clip_, player_->RowText(0));
  // The steps start from a playing clip, so that only a pause step stops the frames.
  ASSERT_EQ(engine_->State(), EngineState::Playing);
  ExpectShown(Shown::Main);
  std::string path;
  for (const Move& move : GetParam().moves) {
    // The trace holds the whole route so far, for example "screenshot mode, desktop mode" at the
    // second step, because the same step can behave differently after another history.
    path += std::string(path.empty() ? "" : ", ") + NameOf(move.step);
    SCOPED_TRACE(path);
    Take(move.step);
    ExpectShown(move.shown);
    // This also counts the non-fatal failures in ExpectShown. Going on from a wrong state would
    // only report errors that follow from the first.
    if (HasFailure()) return;
  }
  // The picture can look right while a mode is still marked as on, so the flags are checked as
  // well. A new combination therefore has to switch off every mode it switched on.
  EXPECT_FALSE(modes_->ScreenshotModeOn());
  EXPECT_FALSE(modes_->DesktopModeActive());
  EXPECT_FALSE(modes_->IsFullScreen());
  EXPECT_FALSE(main_->stillPicture()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeCombinationsTest, ::testing::ValuesIn(kCombinations),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tandomo
