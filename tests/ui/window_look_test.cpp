// Renders both windows offscreen at their design sizes into PNG files under
// the build folder, for looking at, and checks that the pictures hold the
// window's colours where the design puts them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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

// The alpha of each pixel, and the ink (nearly opaque pixels).
struct Coverage {
  std::vector<int> alpha;
  int inked = 0;
};
Coverage CoverageOf(const QImage& image) {
  Coverage c;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      c.alpha.push_back(qAlpha(image.pixel(x, y)));
      c.inked += c.alpha.back() > 200;
    }
  }
  return c;
}

TEST(ButtonPictures, DrawnAtOneAndTwoTimesScale) {
  test::WindowTestApp();
  for (ButtonPicture picture : {ButtonPicture::Play, ButtonPicture::AddFolder, ButtonPicture::Next,
                                ButtonPicture::Options}) {
    SCOPED_TRACE(static_cast<int>(picture));
    const QPixmap one = DrawButtonPicture(picture, QSize(16, 16), 1.0, Qt::white);
    const QPixmap two = DrawButtonPicture(picture, QSize(16, 16), 2.0, Qt::white);
    ASSERT_EQ(one.toImage().size(), QSize(16, 16));
    ASSERT_EQ(two.toImage().size(), QSize(32, 32));
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    const Coverage small = CoverageOf(one.toImage());
    const Coverage large = CoverageOf(two.toImage());
    EXPECT_GT(small.inked, 10);
    // The same shape at twice the size: about four times the ink, and each
    // 2 x 2 block of the large picture covers about what its pixel covers in
    // the small one (a shape drawn elsewhere or at the small size fails).
    EXPECT_GT(large.inked, 3 * small.inked);
    EXPECT_LT(large.inked, 5 * small.inked + 8);
    int difference = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int block =
            large.alpha[(2 * y) * 32 + 2 * x] + large.alpha[(2 * y) * 32 + 2 * x + 1] +
            large.alpha[(2 * y + 1) * 32 + 2 * x] + large.alpha[(2 * y + 1) * 32 + 2 * x + 1];
        difference += std::abs(block / 4 - small.alpha[y * 16 + x]);
      }
    }
    EXPECT_LT(difference / 256, 24) << "mean alpha difference per pixel";
  }
}

}  // namespace
}  // namespace tandomo
