// The position and volume pictures and the names overlay painted over a
// coloured picture, offscreen.

#include "ui/osd_painter.h"

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace tandomo {
namespace {

// Paints OsdPictures over a plain blue frame and judges the result by reading pixels back.
// Painted() makes a fresh frame for each call, RowSpan() measures how far a colour runs along one
// row, and Touched() finds the area that is no longer blue. The fill colours are sampled from the
// painter's own pictures, so the bar tests depend on place and width and not on a fixed shade.
const QColor kPicture(0, 0, 255);  // the video frame under the pictures
constexpr int kVideoWidth = 400;

// Adds up the differences of the three channels and ignores alpha. The default of 40 lets slightly
// blended shades count as the colour; a tolerance of 0 asks for the exact RGB value.
bool Near(QRgb pixel, const QColor& colour, int tolerance = 40) {
  return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
             std::abs(qBlue(pixel) - colour.blue()) <=
         tolerance;
}

class OsdPainterTest : public ::testing::Test {
 protected:
  OsdPainterTest() { test::EnsureQtApplication(); }

  QImage Painted(const OsdPictures& pictures) {
    QImage frame(kVideoWidth, 300, QImage::Format_RGB32);
    frame.fill(kPicture);
    QPainter painter(&frame);
    painter_->Paint(painter, pictures, kVideoWidth);
    // Ends the painting before the image is handed out.
    painter.end();
    return frame;
  }
  QColor FillColour(OsdImage which) {
    // The middle pixel, (52, 11) in a picture of 104 x 23, stands for the whole picture's colour.
    return painter_->Image(which).pixelColor(kOsdPictureWidth / 2, kOsdPictureHeight / 2);
  }
  // The columns of row y in the colour: first, last and count (-1, -1, 0
  // when absent).
  struct Span {
    int first = -1, last = -1, count = 0;
  };
  // count takes in matching pixels only, so a gap makes it smaller than last - first + 1. Checking
  // both ends and the count together proves an unbroken run.
  static Span RowSpan(const QImage& image, int y, const QColor& colour) {
    Span span;
    for (int x = 0; x < image.width(); ++x) {
      if (!Near(image.pixel(x, y), colour)) continue;
      if (span.first < 0) span.first = x;
      span.last = x;
      ++span.count;
    }
    return span;
  }
  // The smallest rectangle holding every pixel that is no longer the picture.
  static QRect Touched(const QImage& image) {
    // Starts as a null rectangle and stays one when no pixel differs, so isValid() on the result
    // tells whether anything was drawn.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!Near(image.pixel(x, y), kPicture, 0)) box |= QRect(x, y, 1, 1);
    return box;
  }

  std::unique_ptr<OsdPainter> painter_ = std::make_unique<OsdPainter>();
};

TEST_F(OsdPainterTest, PicturesAre104By23) {
  for (const OsdImage which : {OsdImage::VolumeBackground, OsdImage::VolumeFill,
                               OsdImage::PositionBackground, OsdImage::PositionFill})
    EXPECT_EQ(painter_->Image(which).size(), QSize(104, 23));
  // If the two colours were alike, RowSpan() could not tell the fill from its background.
  EXPECT_NE(FillColour(OsdImage::VolumeFill), FillColour(OsdImage::VolumeBackground));
}

TEST_F(OsdPainterTest, VolumeFillWidthFollowsTheBar) {
  const QColor fill = FillColour(OsdImage::VolumeFill);
  struct Case {
    int bar;
    int width;  // 2 x trunc(bar x 0.013)
  };
  // For 1000: 1000 x 0.013 = 13, doubled 26. A bar of 0 has no fill, yet its background is still
  // expected in full.
  const Case cases[] = {{8000, 208}, {4000, 104}, {1000, 26}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    OsdPictures pictures;
    pictures.VolumeBar = c.bar;
    const QImage frame = Painted(pictures);
    // Row 29 lies about halfway down the picture, which covers rows 10 to 47.
    const Span span = RowSpan(frame, 29, fill);
    EXPECT_EQ(span.count, c.width);
    if (c.width > 0) {
      EXPECT_EQ(span.first, kVideoWidth - 235);
      EXPECT_EQ(span.last, kVideoWidth - 235 + c.width - 1);
    }
    // The background covers (W - 235, 10)-(W - 27, 48) and nothing else.
    EXPECT_EQ(Touched(frame), QRect(QPoint(kVideoWidth - 235, 10), QPoint(kVideoWidth - 28, 47)));
  }
}

TEST_F(OsdPainterTest, PositionPictureGoesTopLeftWithItsFillDrawnTwiceAsWide) {
  const QColor fill = FillColour(OsdImage::PositionFill);
  OsdPictures pictures;
  pictures.Position = PositionPicture{1000, 2000};
  QImage frame = Painted(pictures);
  // Columns 10 to 217 are 208 pixels, twice the picture's own 104.
  EXPECT_EQ(Touched(frame), QRect(QPoint(10, 10), QPoint(217, 47)));
  Span span = RowSpan(frame, 29, fill);
  EXPECT_EQ(span.first, 10);
  // 1000 of 2000 is half, so 104 of the 208 columns are filled.
  EXPECT_EQ(span.count, 104);

  pictures.Position = PositionPicture{0, 2000};
  EXPECT_EQ(RowSpan(Painted(pictures), 29, fill).count, 0);
  pictures.Position = PositionPicture{2000, 2000};
  EXPECT_EQ(RowSpan(Painted(pictures), 29, fill).count, 208);
}

TEST_F(OsdPainterTest, NamesOverlayDrawsOnlyGlyphsInItsColours) {
  OsdPictures pictures;
  pictures.Names = NamesOverlay{"Current", true, "Before", "After"};
  const QImage frame = Painted(pictures);
  int red = 0, neighbour = 0, other = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb p = frame.pixel(x, y);
      if (Near(p, kPicture, 0)) continue;
      if (Near(p, kOsdCurrentNameColour, 0)) {
        ++red;
        // The current name's band ends at row 79 and the band of the name after it starts at row
        // 70. In the shared rows only the colour tells the two apart.
        EXPECT_TRUE(y >= 40 && y < 40 + 40) << x << "," << y;
      } else if (Near(p, kOsdNeighbourNameColour, 0)) {
        ++neighbour;
        EXPECT_TRUE((y >= 10 && y < 40) || (y >= 70 && y < 110)) << x << "," << y;
      } else {
        ++other;  // anti-aliased edges
      }
    }
  }
  // Without these lower bounds a painter that drew no text at all would pass the checks in the
  // loop.
  EXPECT_GT(red, 30);
  EXPECT_GT(neighbour, 60);
  // Glyphs only: most of each line's box still shows the picture.
  const QRect touched = Touched(frame);
  EXPECT_LT(red + neighbour + other, touched.width() * touched.height() / 2);

  pictures.Names->WithNeighbours = false;
  const QImage alone = Painted(pictures);
  // Row 20 runs through the band of the name before, which must now be free of its colour.
  EXPECT_EQ(RowSpan(alone, 20, kOsdNeighbourNameColour).count, 0);
}

TEST_F(OsdPainterTest, NamesFromCodePage1251AreDecoded) {
  OsdPictures latin;
  // These bytes are not valid UTF-8, while the name further down is; both spellings have to reach
  // the same text.
  latin.Names = NamesOverlay{"\xCF\xF0\xE8\xE2\xB3\xF2", false, "", ""};  // cp1251 bytes
  const QImage frame = Painted(latin);
  const QRect touched = Touched(frame);
  EXPECT_TRUE(touched.isValid());
  // The same six letters as the name written in Unicode, pixel for pixel:
  // replacement boxes or other letters would draw a different picture.
  OsdPictures unicode;
  unicode.Names = NamesOverlay{"Привіт", false, "", ""};
  EXPECT_EQ(frame, Painted(unicode));
  OsdPictures boxes;
  // Six replacement characters, U+FFFD in UTF-8, one for each byte above.
  boxes.Names = NamesOverlay{
      "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false, "", ""};
  EXPECT_NE(frame, Painted(boxes));
}

TEST_F(OsdPainterTest, NothingToDrawLeavesThePicture) {
  const QImage frame = Painted(OsdPictures{});
  EXPECT_FALSE(Touched(frame).isValid());
}

}  // namespace
}  // namespace tandomo
