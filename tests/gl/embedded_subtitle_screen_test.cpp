// An embedded subtitle cue of the chosen track drawn on the screen by the
// program's own subtitle painter, over mpv's picture, read back from the X
// server.

#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLWindow>
#include <QPainter>
#include <QScreen>

#include <memory>

#include "core/playback/track_control.h"
#include "core/subtitles/subtitle_display.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"
#include "ui/subtitle_painter.h"
#include "ui/window_fonts.h"

// Drawing text on the X server's platform, fontconfig keeps a pattern of the
// subtitle face that LeakSanitizer cannot see from any root: the library the
// soak's suppressions name too (tests/lsan.supp). By library name only, so
// that a leak of our own code still fails. (This hook serves the whole test
// program.)
extern "C" const char* __lsan_default_suppressions() {  // NOLINT: the sanitizer's hook
  return "leak:libfontconfig.so\n";
}

namespace tandomo {
namespace {

using test::MediaPath;
using test::WaitFor;

// Pixels of the subtitle's white text (the glow and the panel are black).
int WhitePixels(const QImage& image, const QRect& area) {
  int white = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++white;
    }
  return white;
}

QImage Shown(MpvVideoWidget& widget) {
  QOpenGLWindow* window = widget.VideoWindow();
  int swapped = 0;
  const QMetaObject::Connection counting =
      QObject::connect(window, &QOpenGLWindow::frameSwapped, [&] { ++swapped; });
  widget.update();
  EXPECT_TRUE(WaitFor([&] { return swapped > 0; }, 3000));
  QObject::disconnect(counting);
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TEST(EmbeddedSubtitleScreen, TheChosenTracksCueIsDrawnOverThePicture) {
  test::EnsureQtApplication();
  InstallFontSubstitutes();  // as the player does: its faces, not fontconfig's guesses
  std::unique_ptr<MpvEngine> engine;
  ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine));
  MpvVideoWidget widget(*engine);
  widget.resize(320, 240);
  widget.show();
  ASSERT_TRUE(WaitFor([&] { return widget.HasRenderContext(); }, 5000))
      << "no OpenGL context (run under Xvfb with the xcb platform)";

  SubtitleTrack fileCues;
  SubtitleDisplay display(fileCues);
  display.AnchorPanel(320, 240);
  display.LayoutSubtitlePanel(240, int64_t{240} * 320);
  display.Panel.Fill = PanelFill::Black;
  SubtitlePainter painter;
  widget.SetOverlay([&](QPainter& p, const QRect&) { painter.Paint(p, display); });
  TrackControl control(*engine, display);

  ASSERT_TRUE(engine->LoadMedia(MediaPath("tracks.mkv")).ok());
  ASSERT_TRUE(control.ChooseSubtitles(1).ok());
  const QRect panel(0, display.Panel.Top, display.Panel.Width, display.Panel.Height);
  ASSERT_TRUE(panel.isValid());

  // Before the first cue (0.3 s) the panel is black.
  control.EmbeddedCueStep();
  EXPECT_EQ(display.Label.Text, " ");
  EXPECT_EQ(WhitePixels(Shown(widget), panel), 0);

  engine->SetCurrentPosition(MsToEngineTime(1000));
  ASSERT_TRUE(engine->StartPlayback().ok());
  ASSERT_TRUE(WaitFor(
      [&] {
        control.EmbeddedCueStep();
        return display.Label.Text != " ";
      },
      20000));
  engine->PausePlayback();
  EXPECT_EQ(display.Label.Text, "ПЕРШИЙ");
  EXPECT_GT(WhitePixels(Shown(widget), panel), 40);

  // Off: the panel goes and the label is blank.
  ASSERT_TRUE(control.ChooseSubtitles(0).ok());
  EXPECT_FALSE(display.Panel.Visible);
  control.EmbeddedCueStep();
  EXPECT_EQ(display.Label.Text, " ");
}

}  // namespace
}  // namespace tandomo
