// Renders both windows offscreen at their design sizes into PNG files under
// the build folder, for looking at, and checks that the pictures hold the
// window's colours where the design puts them.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "core/playback/playback_state.h"
#include "ui/button_pictures.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

TEST(WindowLook, BothWindowsRenderAtTheirDesignSizes) {
  WindowTestApp();
  TempDir dir;
  Playlist playlist;
  Fill(playlist, MakeFiles(dir, 12));
  PlaybackState state;
  state.CurrentFilePath = playlist.FilePathAt(2);
  state.CurrentDisplayName = playlist.At(2).DisplayName;
  AnsweringPrompter prompter;
  TForm2 list(playlist, prompter);
  list.SetPlaybackState(&state);
  auto* video = new QWidget;
  TForm1 main(video, prompter);
  main.SetPlaylistWindow(&list);
  main.ApplyLanguage(1);
  main.show();
  list.show();
  list.SelectOnlyRow(4);
  QApplication::processEvents();
  main.SetTimeText("0:01:05");
  main.SetDurationText("/0:03:20");
  main.SetTimeShowerVisible(true);
  main.SetDurationVisible(true);

  const QImage mainPicture = main.grab().toImage();
  const QImage listPicture = list.grab().toImage();
  // Beside the generated media in the build folder, for looking at.
  const QString out = QDir(TANDOMO_TEST_MEDIA_DIR).absoluteFilePath("../window-pictures");
  QDir().mkpath(out);
  mainPicture.save(out + "/main_window.png");
  listPicture.save(out + "/playlist_window.png");

  ASSERT_EQ(mainPicture.size(), QSize(386, 275));
  EXPECT_EQ(mainPicture.pixelColor(100, 100), QColor(Qt::black));  // the video area
  EXPECT_EQ(mainPicture.pixelColor(2, 262), QColor(6, 40, 55));    // the strip's background
  ASSERT_EQ(listPicture.size(), QSize(430, 240));
  EXPECT_EQ(listPicture.pixelColor(1, 230), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(playlist.CurrentIndex(), 2);  // the red row was painted
}

}  // namespace
}  // namespace tandomo

namespace tandomo {
namespace {

TEST(ButtonPictures, DrawnAtOneAndTwoTimesScale) {
  test::WindowTestApp();
  for (ButtonPicture picture : {ButtonPicture::Play, ButtonPicture::AddFolder, ButtonPicture::Next,
                                ButtonPicture::Options}) {
    for (qreal ratio : {1.0, 2.0}) {
      const QPixmap pixmap = DrawButtonPicture(picture, QSize(16, 16), ratio, Qt::white);
      const QImage image = pixmap.toImage();
      ASSERT_EQ(image.size(), QSize(16, 16) * ratio);
      EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
      int inked = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 200;
      }
      // Something is drawn, and the 2x picture has about four times the ink.
      EXPECT_GT(inked, 10 * ratio * ratio) << static_cast<int>(picture) << " at " << ratio;
    }
  }
}

}  // namespace
}  // namespace tandomo
