// The video modes as the program wires them, in-process with the real main
// and playlist windows and engine: screenshot mode's numbered BMP files and
// clipboard copy, desktop mode's store values and desktop window.

#include "app/video_modes_wiring.h"
#include "video_drawing_paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QOpenGLWindow>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/common/app_paths.h"
#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playlist/playlist.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/window_texts.h"
#include "core/ui_layout/readable_ink.h"
#include "picture_zones.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "platform/x11_desktop.h"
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

using test::MediaPath;

using test::Zone;
using test::Zones;

// A file that cannot be opened gives an empty string and no failure of its own, so the screenshot
// test checks the size before it looks at single bytes.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What another program reads from the clipboard (xclip), with our event
// loop running so that we can answer it. Empty when xclip gets nothing.
QByteArray ClipboardSeenByXclip() {
  QProcess xclip;
  // The image/png target asks the clipboard's owner, this very process, for its PNG form, and -o
  // prints it. A copy offered in other formats only would not satisfy the test.
  xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
  WaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000);
  if (xclip.state() != QProcess::NotRunning) xclip.kill();
  return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

Rgb ToRgb(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

// On both drawing paths.
class VideoModesWiringTest : public ::testing::TestWithParam<VideoDrawing> {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
    video_ = new MpvVideoWidget(*engine_, nullptr, GetParam());
    main_ = std::make_unique<TForm1>(video_, prompter_);
    playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
    main_->SetPlaylistWindow(playlistWindow_.get());
    player_ = std::make_unique<Player>(*engine_, playlist_, bar_, *main_, prompter_);
    modes_ = std::make_unique<VideoModesWiring>(VideoModesParts{
        *main_, *playlistWindow_, *engine_, *video_, *player_, playlist_, subtitles_,
        [this] { return extended_; }, [this](const std::string& m) { errors_.push_back(m); },
        KeyValueStore(ProgramConfigFolder())});
    main_->show();
    playlistWindow_->show();
    ASSERT_TRUE(WaitFor([&] { return video_->HasRenderContext(); }, 5000));
    // The video lies in a folder of its own as clip.avi.
    clip_ = xdg_.dir().File("clip.avi");
    std::filesystem::copy_file(MediaPath("zones.avi"), clip_);
    ASSERT_TRUE(playlist_.AddFile(clip_).ok());
    playlist_.SetCurrentIndex(0);
    playlistWindow_->PlaylistChanged();
  }

  // The reverse of the order in SetUp: modes_ was given the player, both windows and the engine,
  // and the player was given the main window and the engine, so each goes before what it was built
  // on. The engine is last because the video widget was built on it too.
  void TearDown() override {
    modes_.reset();
    player_.reset();
    playlistWindow_.reset();
    main_.reset();
    engine_.reset();
  }

  // Needs row 0 in the playlist, whose text is passed along with the path. A test that clears the
  // playlist adds the clip again before it calls this.
  void PlayClip() {
    player_->OpenMedia(clip_, player_->RowText(0));
    ASSERT_EQ(engine_->State(), EngineState::Playing);
  }

  // Declared first, so it is destroyed last and its folders outlast all the members below.
  test::ScopedXdgHome xdg_;
  std::unique_ptr<MpvEngine> engine_;
  MpvVideoWidget* video_ = nullptr;
  test::ScriptedPrompter prompter_;
  Playlist playlist_;
  PositionBar bar_;
  // Given to modes_ in SetUp, but the main window lays it out only after a test has called
  // AttachSubtitles.
  SubtitleDisplay subtitles_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm2> playlistWindow_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<VideoModesWiring> modes_;
  // What modes_ gets when it asks through its callback. Only the test of the store values switches
  // it on.
  bool extended_ = false;
  std::vector<std::string> errors_;
  std::string clip_;
};

TEST_P(VideoModesWiringTest, ScreenshotModeSavesNumberedBmpsOfTheFrameAndCopiesIt) {
  PlayClip();
  modes_->Screenshotmode1Click();
  ASSERT_TRUE(modes_->ScreenshotModeOn());
  EXPECT_TRUE(playlistWindow_->menuAction(WindowText::Screenshotmode1)->isChecked());
  EXPECT_TRUE(main_->stillPicture()->isVisible());
  EXPECT_TRUE(modes_->noticeLabel()->isVisible());
  ASSERT_TRUE(WaitFor([&] { return modes_->frameImage().FramesStored() >= 5; }, 8000));
  engine_->PausePlayback();
  const QImage frame = modes_->frameImage().Picture();
  ASSERT_EQ(frame.size(), QSize(640, 360));
  EXPECT_EQ(Zones(frame), "rgbr");

  const std::string folder = xdg_.dir().path() + "/";
  for (const char* name : {"clip.avi0.bmp", "clip.avi1.bmp", "clip.avi2.bmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(modes_->SaveFrame().ok());
    EXPECT_EQ(modes_->noticeLabel()->text().toStdString(), std::string("File ") + name + " Saved");
    const std::string bytes = ReadBytes(folder + name);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(folder + name), "BMP"));
    EXPECT_EQ(saved.size(), QSize(640, 360));
    EXPECT_EQ(Zones(saved), "rgbr");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32).pixel(320, 180), frame.pixel(320, 180));
  }
  // A gap is filled first.
  std::filesystem::remove(folder + "clip.avi1.bmp");
  ASSERT_TRUE(modes_->SaveFrame().ok());
  EXPECT_TRUE(std::filesystem::exists(folder + "clip.avi1.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder + "clip.avi3.bmp"));

  // The clipboard holds the picture for other programs.
  modes_->CopyFrameToClipboard();
  QImage copied;
  ASSERT_TRUE(copied.loadFromData(ClipboardSeenByXclip(), "PNG"));
  EXPECT_EQ(copied.size(), QSize(640, 360));
  EXPECT_EQ(Zones(copied), "rgbr");

  // A folder that cannot be written: a clear message, no file, the notice stays.
  const std::string notFolder = xdg_.dir().Write("plain-file", "x");
  player_->state().CurrentFilePath = notFolder + "/clip.avi";
  EXPECT_FALSE(modes_->SaveFrame().ok());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(notFolder), std::string::npos) << errors_[0];
  EXPECT_EQ(modes_->noticeLabel()->text().toStdString(), "File clip.avi1.bmp Saved");
  player_->state().CurrentFilePath = clip_;

  // Full screen shows the grabbed frames (also paused: the last one); back,
  // the frame picture again, with the video area under it.
  modes_->ToggleFullScreen();
  EXPECT_TRUE(modes_->IsFullScreen());
  EXPECT_TRUE(video_->ShowsStillPicture());
  modes_->ToggleFullScreen();
  EXPECT_FALSE(modes_->IsFullScreen());
  EXPECT_TRUE(main_->stillPicture()->isVisible());
  EXPECT_EQ(video_->size(), QSize(1, 1));
  EXPECT_FALSE(video_->ShowsStillPicture());  // the frame picture shows them here

  // Off: the video area is back, the grabber gone, copies do nothing.
  modes_->Screenshotmode1Click();
  EXPECT_FALSE(modes_->ScreenshotModeOn());
  EXPECT_FALSE(main_->stillPicture()->isVisible());
  EXPECT_FALSE(modes_->noticeLabel()->isVisible());
  EXPECT_FALSE(engine_->SoftwareGrabberActive());
  EXPECT_FALSE(video_->ShowsStillPicture());
  QGuiApplication::clipboard()->setText("kept");
  modes_->CopyFrameToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  ASSERT_TRUE(WaitFor([&] { return video_->HasRenderContext(); }, 5000));
}

// Full screen from desktop mode, left as the player closes: the video comes
// back to the main window and desktop mode is not entered again.
TEST_P(VideoModesWiringTest, LeavingFullScreenAtTheCloseDoesNotGoBackToDesktopMode) {
  PlayClip();
  modes_->SedButton1Click();
  modes_->ToggleFullScreen();
  ASSERT_TRUE(modes_->IsFullScreen());
  engine_->UnloadMedia();
  modes_->LeaveFullScreenAtClose();
  EXPECT_FALSE(modes_->IsFullScreen());
  EXPECT_FALSE(modes_->DesktopModeActive());
  EXPECT_EQ(video_->parentWidget(), main_.get());
}

// The close lets the file go first, then leaves the mode: the file stays
// closed and the video area comes back.
TEST_P(VideoModesWiringTest, LeavingScreenshotModeAtTheCloseDoesNotOpenTheFileAgain) {
  PlayClip();
  modes_->Screenshotmode1Click();
  ASSERT_TRUE(modes_->ScreenshotModeOn());
  ASSERT_EQ(engine_->State(), EngineState::Playing);
  engine_->UnloadMedia();
  modes_->LeaveScreenshotModeAtClose();
  EXPECT_FALSE(modes_->ScreenshotModeOn());
  EXPECT_FALSE(playlistWindow_->menuAction(WindowText::Screenshotmode1)->isChecked());
  EXPECT_FALSE(main_->stillPicture()->isVisible());
  EXPECT_FALSE(modes_->noticeLabel()->isVisible());
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  EXPECT_TRUE(prompter_.messages.empty());
}

TEST_P(VideoModesWiringTest, ScreenshotModeRefusesWithAnEmptyPlaylistAndInDesktopMode) {
  playlist_.Clear();
  modes_->Screenshotmode1Click();
  EXPECT_FALSE(modes_->ScreenshotModeOn());
  ASSERT_TRUE(playlist_.AddFile(clip_).ok());
  playlist_.SetCurrentIndex(0);
  PlayClip();
  modes_->Desktopchange1Click();
  modes_->Screenshotmode1Click();
  EXPECT_FALSE(modes_->ScreenshotModeOn());
  EXPECT_FALSE(modes_->noticeLabel()->isVisible());
  modes_->Desktopchange1Click();
}

TEST_P(VideoModesWiringTest, DesktopModeOnAndOffGivesBackTheStoreAndTheWindows) {
  KeyValueStore store = KeyValueStore(ProgramConfigFolder());
  ASSERT_TRUE(
      store.WriteString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window", "10 20 30")
          .ok());
  extended_ = true;
  PlayClip();
  const QRect mainGeometry = main_->geometry();
  modes_->SedButton1Click();
  ASSERT_TRUE(modes_->DesktopModeActive());
  EXPECT_TRUE(main_->DesktopModeActive());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_TRUE(playlistWindow_->isVisible());
  EXPECT_TRUE(playlistWindow_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(playlistWindow_->menuAction(WindowText::BS1)->isChecked());
  EXPECT_EQ(store.ReadString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window"),
            "16 0 16");
  TVideoHostWindow* desktop = modes_->desktopWindow();
  ASSERT_TRUE(desktop->Holds());
  EXPECT_EQ(desktop->geometry(), QGuiApplication::primaryScreen()->geometry());
  EXPECT_TRUE(HasDesktopWindowType(desktop->windowHandle()));
  EXPECT_EQ(video_->parentWidget(), desktop);

  modes_->SedButton1Click();
  EXPECT_FALSE(modes_->DesktopModeActive());
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(video_->parentWidget(), main_.get());
  EXPECT_FALSE(desktop->isVisible());
  EXPECT_FALSE(playlistWindow_->menuAction(WindowText::BS1)->isChecked());
  EXPECT_EQ(store.ReadString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window"),
            "10 20 30");
  EXPECT_EQ(main_->geometry().size(), mainGeometry.size());
}

// In desktop mode the list is painted in the colour key, which nothing shows
// through here: every row is still written so that it can be read on it (the
// playing one in red, the others in an ink that stands out), and the design
// colours come back with the mode's end.
TEST_P(VideoModesWiringTest, DesktopModeKeepsEveryPlaylistRowReadable) {
  for (const char* name : {"second.avi", "third.avi"}) {
    const std::string path = xdg_.dir().File(name);
    std::filesystem::copy_file(clip_, path);
    ASSERT_TRUE(playlist_.AddFile(path).ok());
  }
  playlistWindow_->PlaylistChanged();
  PlayClip();
  QListView* list = playlistWindow_->list();
  // The rows that are written in ink that stands out from their background:
  // at least a few pixels of each row's text differ clearly from the pixel
  // at the row's left edge.
  auto readableRows = [&] {
    QApplication::processEvents();
    const QImage shown = list->viewport()->grab().toImage();
    int readable = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QRect r = list->visualRect(list->model()->index(row, 0));
      const QColor background = shown.pixelColor(r.left(), r.center().y());
      const Rgb back = ToRgb(background);
      int ink = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left() + 2; x < std::min(r.right(), r.left() + 120); ++x) {
          const QColor c = shown.pixelColor(x, y);
          if (ContrastRatio(ToRgb(c), back) >= 3.0) ++ink;
        }
      if (ink >= 10) ++readable;
    }
    return readable;
  };
  ASSERT_EQ(readableRows(), 3) << "not readable before desktop mode";
  modes_->SedButton1Click();
  ASSERT_TRUE(modes_->DesktopModeActive());
  EXPECT_EQ(readableRows(), 3);
  modes_->SedButton1Click();
  ASSERT_FALSE(modes_->DesktopModeActive());
  EXPECT_EQ(readableRows(), 3);
}

// The subtitles go with the picture: on the desktop they sit at the bottom of
// the screen across its width, back in the window at the bottom of its video.
TEST_P(VideoModesWiringTest, DesktopModeLaysTheSubtitlesOutForTheScreenAndBack) {
  main_->AttachSubtitles(&subtitles_);
  PlayClip();
  main_->LayoutMainWindow();
  const auto bottom = [&] { return subtitles_.Panel.Top + subtitles_.Panel.Height; };
  ASSERT_EQ(subtitles_.Panel.Width, video_->width());
  ASSERT_EQ(bottom(), video_->height());

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  modes_->SedButton1Click();
  ASSERT_TRUE(modes_->DesktopModeActive());
  EXPECT_EQ(subtitles_.Panel.Width, screen.width());
  EXPECT_EQ(bottom(), screen.height());
  EXPECT_EQ(subtitles_.Panel.Height, screen.height() * 73 / 273);

  modes_->SedButton1Click();
  ASSERT_FALSE(modes_->DesktopModeActive());
  EXPECT_EQ(subtitles_.Panel.Width, video_->width());
  EXPECT_EQ(bottom(), video_->height());
  EXPECT_EQ(subtitles_.Panel.Height, video_->height() * 73 / 273);
}

// The O and V toggles renew the main window's native window; the picture
// goes on being drawn in it afterwards.
TEST_P(VideoModesWiringTest, PictureGoesOnThroughTheOnTopAndFrameToggles) {
  PlayClip();
  int frames = 0;
  QObject::connect(video_, &MpvVideoWidget::FrameDrawn, [&] { ++frames; });
  ASSERT_TRUE(WaitFor([&] { return frames >= 5; }, 5000));
  ASSERT_EQ(Zones(test::DrawnVideoPixels(*video_)), "rgbr");
  const std::function<void()> toggles[] = {[&] { main_->ClickO(); }, [&] { main_->ClickO(); },
                                           [&] { main_->ClickV(); }, [&] { main_->ClickV(); }};
  for (size_t i = 0; i < std::size(toggles); ++i) {
    SCOPED_TRACE(i);
    toggles[i]();
    frames = 0;
    EXPECT_TRUE(WaitFor([&] { return frames >= 10; }, 5000)) << frames << " frames drawn";
    EXPECT_TRUE(video_->HasRenderContext());
    EXPECT_EQ(Zones(test::DrawnVideoPixels(*video_)), "rgbr");
  }
}

TEST_P(VideoModesWiringTest, FullScreenFromDesktopModeReturnsToItAndPlaybackGoesOn) {
  PlayClip();
  // Each move of the video area goes on where the file was.
  int64_t before = 0;
  const auto goesOn = [&] {
    EXPECT_TRUE(WaitFor(
        [&] { return EngineTimeToMs(engine_->GetCurrentPosition()) >= before + 300; }, 5000))
        << EngineTimeToMs(engine_->GetCurrentPosition()) << " after " << before;
    EXPECT_EQ(engine_->State(), EngineState::Playing);
    before = EngineTimeToMs(engine_->GetCurrentPosition());
  };
  goesOn();
  modes_->SedButton1Click();
  ASSERT_TRUE(modes_->DesktopModeActive());
  goesOn();
  modes_->ToggleFullScreen();
  EXPECT_FALSE(modes_->DesktopModeActive());
  EXPECT_TRUE(modes_->IsFullScreen());
  EXPECT_EQ(video_->parentWidget(), modes_->fullScreenWindow());
  goesOn();
  modes_->ToggleFullScreen();
  EXPECT_FALSE(modes_->IsFullScreen());
  EXPECT_TRUE(modes_->DesktopModeActive());
  EXPECT_EQ(video_->parentWidget(), modes_->desktopWindow());
  goesOn();
  modes_->NormalPlayback();
  EXPECT_EQ(video_->parentWidget(), main_.get());
  goesOn();
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, VideoModesWiringTest,
                         ::testing::ValuesIn(test::kBothDrawings), test::DrawingName);

}  // namespace
}  // namespace tandomo
