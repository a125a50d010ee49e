// The strips' picture buttons are repainted many times a second while a file
// plays (the time, the title): what a repaint draws must not pile up in Qt's
// pixmap cache, where it would hold memory and push every other cached
// picture out; and a new colour or size must still show at once.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

#include "ui/picture_button.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// The pixmap cache's limit for one test, put back after it.
class SmallPixmapCache {
 public:
  explicit SmallPixmapCache(int kilobytes) : saved_(QPixmapCache::cacheLimit()) {
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(kilobytes);
  }
  ~SmallPixmapCache() {
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(saved_);
  }
  SmallPixmapCache(const SmallPixmapCache&) = delete;
  SmallPixmapCache& operator=(const SmallPixmapCache&) = delete;

 private:
  int saved_;
};

// Pixels of `image` of the colour `ink` (its alpha ignored).
int InkPixels(const QImage& image, const QColor& ink) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.red() == ink.red() && pixel.green() == ink.green() && pixel.blue() == ink.blue())
        ++count;
    }
  }
  return count;
}

TEST(PictureButton, RepaintsKeepOtherCachedPicturesInTheCache) {
  WindowTestApp();
  const SmallPixmapCache cache(64);  // KB: four times the picture below
  QPixmap own(64, 64);
  own.fill(Qt::red);
  const QPixmapCache::Key key = QPixmapCache::insert(own);
  ASSERT_TRUE(key.isValid());

  for (const ButtonPicture picture : {ButtonPicture::FullScreen, ButtonPicture::Options}) {
    PictureButton button(picture);
    button.resize(22, 18);
    for (int i = 0; i < 300; ++i) {
      const QPixmap shown = button.grab();
      ASSERT_FALSE(shown.isNull());
    }
  }
  QPixmap found;
  EXPECT_TRUE(QPixmapCache::find(key, &found))
      << "the buttons' repaints pushed an older picture out of the pixmap cache";
}

TEST(PictureButton, ANewInkOrSizeShowsAtOnce) {
  WindowTestApp();
  PictureButton button(ButtonPicture::FullScreen);
  button.resize(22, 18);
  const QColor first(230, 230, 230);
  const QColor second(20, 200, 40);
  const int small = InkPixels(button.grab().toImage(), first);
  EXPECT_GT(small, 0);
  EXPECT_EQ(InkPixels(button.grab().toImage(), second), 0);

  button.SetInk(second);
  EXPECT_EQ(InkPixels(button.grab().toImage(), first), 0);
  EXPECT_GT(InkPixels(button.grab().toImage(), second), 0);

  button.SetInk(first);
  button.resize(44, 36);
  EXPECT_GT(InkPixels(button.grab().toImage(), first), small);
}

}  // namespace
}  // namespace tandomo
