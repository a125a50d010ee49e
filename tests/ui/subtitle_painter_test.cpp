// The subtitle panel painted over a coloured picture, offscreen.

#include "ui/subtitle_painter.h"

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

// Fontconfig keeps its configuration until the process ends; that is not a
// leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace tandomo {
namespace {

// Paints cues onto a small picture and judges the result by colour alone. Text, glow, shadow and
// picture each have a colour of their own, so BoxOf can find the extent of one layer in the
// finished image and the tests can compare the edges of two layers. The fixture starts with glow
// and shadow at zero. A test changes the shared label and then calls Paint, and its style changes
// stay in force for later Paint calls. Measured edges get some tolerance because glyph outlines
// are blended.
const QColor kPicture(0, 0, 255);  // the video frame under the panel
const QColor kText(255, 255, 255);
const QColor kGlow(0, 255, 0);
const QColor kShadow(255, 0, 0);

// The three channel differences are summed, so 60 is the allowance for all of them together. Blue
// against green gives 255 + 255 = 510 and blue against black 255, so no two of the colours used
// here can be confused, while a strongly blended edge pixel counts as neither.
bool Near(QRgb pixel, const QColor& colour) {
  return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
             std::abs(qBlue(pixel) - colour.blue()) <=
         60;
}

// Edges are inclusive, hence the + 1: left 10 and right 12 make a width of 3. With no pixel found,
// count stays 0 and the edges keep their starting values, so width and height mean something only
// when count is positive.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  int count = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The first and last x of the colour in row y; first > last when absent.
std::pair<int, int> RowExtent(const QImage& image, int y, const QColor& colour) {
  int first = image.width(), last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (!Near(image.pixel(x, y), colour)) continue;
    first = std::min(first, x);
    last = x;
  }
  return {first, last};
}

Box BoxOf(const QImage& image, const QColor& colour) {
  Box box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!Near(image.pixel(x, y), colour)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

class SubtitlePainterTest : public ::testing::Test {
 protected:
  // Fonts need a QApplication, and this runs once before the first fixture is built.
  static void SetUpTestSuite() { test::EnsureQtApplication(); }

  SubtitlePainterTest() {
    label.FontSize = 30;
    label.Style.FontColor = 0xFFFFFF;
    label.Style.GlowColor = 0x00FF00;
    label.Style.ShadowColor = 0x0000FF;  // red: the low byte
    label.Style.ShadowX = 0;
    label.Style.ShadowY = 0;
    label.Style.GlowX = 0;
    label.Style.GlowY = 0;
  }

  // The picture is 400 x 160; the panel covers its lower 100 rows.
  QImage Paint(const std::string& text, PanelFill fill = PanelFill::SeeThrough) {
    QImage image(400, 160, QImage::Format_RGB32);
    image.fill(kPicture);
    label.Text = text;
    QPainter painter(&image);
    painter_.Paint(painter, kPanel, label, fill);
    return image;
  }

  const QRect kPanel{0, 60, 400, 100};
  SubtitleLabel label;
  SubtitlePainter painter_;
};

TEST_F(SubtitlePainterTest, UsesTheSerifFaceOrItsFallback) {
  // QFontInfo reports the font actually matched on this machine, not the one asked for, so the
  // fallback face has to be accepted too.
  const QFontInfo info(SubtitleFont(label.Style, 30));
  EXPECT_TRUE(info.family() == "Times New Roman" || info.family() == "Liberation Serif")
      << info.family().toStdString();
  EXPECT_TRUE(info.bold());
  EXPECT_FALSE(info.italic());
  EXPECT_EQ(info.pixelSize(), 40);  // 30 points at 96 dots per inch
}

TEST_F(SubtitlePainterTest, GlowSurroundsTheGlyphsOnEverySide) {
  label.Style.GlowX = 3;
  label.Style.GlowY = 3;
  const QImage image = Paint("HIH");
  const Box text = BoxOf(image, kText);
  ASSERT_GT(text.count, 50);
  // Every row of glyphs has glow just outside its leftmost and rightmost
  // glyph pixels.
  for (int y = text.top + 2; y <= text.bottom - 2; ++y) {  // rows clear of blended edges
    SCOPED_TRACE(y);
    const auto [first, last] = RowExtent(image, y, kText);
    if (first > last) continue;
    // Two pixels out lies inside the 3-pixel glow, with one pixel to spare on each side for
    // blending.
    EXPECT_TRUE(Near(image.pixel(first - 2, y), kGlow));
    EXPECT_TRUE(Near(image.pixel(last + 2, y), kGlow));
  }
  const int midX = (text.left + text.right) / 2;  // the stem of the I
  EXPECT_TRUE(Near(image.pixel(midX, text.top - 2), kGlow));
  EXPECT_TRUE(Near(image.pixel(midX, text.bottom + 2), kGlow));
  EXPECT_TRUE(Near(image.pixel(midX, text.top - 6), kPicture));
  // This corner is inside the panel but far from the glyphs: the glow must not fill the panel.
  EXPECT_TRUE(Near(image.pixel(5, 150), kPicture));
  const Box glow = BoxOf(image, kGlow);
  EXPECT_NEAR(glow.left, text.left - 3, 1);
  EXPECT_NEAR(glow.right, text.right + 3, 1);
  EXPECT_NEAR(glow.top, text.top - 3, 1);
  EXPECT_NEAR(glow.bottom, text.bottom + 3, 1);
}

TEST_F(SubtitlePainterTest, GlowWidthsApplyPerAxis) {
  label.Style.GlowX = 6;
  label.Style.GlowY = 1;
  const QImage image = Paint("HIH");
  const Box text = BoxOf(image, kText);
  const Box glow = BoxOf(image, kGlow);
  ASSERT_GT(text.count, 50);
  EXPECT_NEAR(glow.left, text.left - 6, 1);
  EXPECT_NEAR(glow.right, text.right + 6, 1);
  EXPECT_NEAR(glow.top, text.top - 1, 1);
  EXPECT_NEAR(glow.bottom, text.bottom + 1, 1);
}

TEST_F(SubtitlePainterTest, ShadowIsDisplacedAndDrawnBeneath) {
  // The count without a shadow has to be taken first, while both offsets are still 0.
  const int plainText = BoxOf(Paint("HIH"), kText).count;
  label.Style.ShadowX = 5;
  label.Style.ShadowY = 7;
  const QImage image = Paint("HIH");
  const Box text = BoxOf(image, kText);
  const Box shadow = BoxOf(image, kShadow);
  ASSERT_GT(shadow.count, 20);
  EXPECT_NEAR(shadow.right, text.right + 5, 1);
  EXPECT_NEAR(shadow.bottom, text.bottom + 7, 1);
  EXPECT_EQ(text.count, plainText);  // the shadow never covers the text

  // A shadow inside the glow width is hidden by the glow drawn over it.
  label.Style.ShadowX = 2;
  label.Style.ShadowY = 2;
  label.Style.GlowX = 3;
  label.Style.GlowY = 3;
  EXPECT_EQ(BoxOf(Paint("HIH"), kShadow).count, 0);
  // Negative offsets go left and up.
  label.Style.GlowX = 0;
  label.Style.GlowY = 0;
  label.Style.ShadowX = -4;
  label.Style.ShadowY = -3;
  const QImage up = Paint("HIH");
  EXPECT_NEAR(BoxOf(up, kShadow).left, BoxOf(up, kText).left - 4, 1);
  EXPECT_NEAR(BoxOf(up, kShadow).top, BoxOf(up, kText).top - 3, 1);
}

TEST_F(SubtitlePainterTest, HighDensityDevicesGetSharpGlyphsAndScaledWidths) {
  label.Style.GlowX = 3;
  label.Style.GlowY = 3;
  const Box single = BoxOf(Paint("HIH"), kText);
  // At ratio 2 these 800 x 320 device pixels are the same 400 x 160 logical ones, so kPanel is
  // passed unchanged. The boxes count device pixels, so the glow of 3 is expected as 6 and the
  // panel's top row 60 as 120.
  QImage image(800, 320, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  image.fill(kPicture);
  {
    QPainter painter(&image);
    painter_.Paint(painter, kPanel, label, PanelFill::SeeThrough);
  }
  const Box text = BoxOf(image, kText);
  const Box glow = BoxOf(image, kGlow);
  EXPECT_NEAR(text.width(), 2 * single.width(), 4);
  EXPECT_NEAR(text.height(), 2 * single.height(), 4);
  EXPECT_NEAR(glow.left, text.left - 6, 1);
  EXPECT_NEAR(glow.bottom, text.bottom + 6, 1);
  EXPECT_GE(text.top, 2 * kPanel.top());
}

TEST_F(SubtitlePainterTest, ExtremeStoredWidthsAndOffsetsStayInsideThePanel) {
  // INT32_MIN has no positive counterpart in 32 bits and INT32_MAX leaves no room to add a
  // coordinate, so the painter has to bound or widen these values before it computes with them.
  label.Style.GlowX = INT32_MAX;
  label.Style.GlowY = INT32_MIN;
  label.Style.ShadowX = INT32_MIN;
  label.Style.ShadowY = INT32_MAX;
  const QImage image = Paint("HIH");
  const QImage panel = image.copy(kPanel);
  // The glow covers the whole panel; the picture above it is untouched.
  EXPECT_EQ(BoxOf(panel, kPicture).count, 0);
  // Text and blended edges take some of the 40000 panel pixels, so glow is asked for on more than
  // half.
  EXPECT_GT(BoxOf(panel, kGlow).count, 400 * 100 / 2);
  EXPECT_EQ(BoxOf(image.copy(0, 0, 400, kPanel.top()), kPicture).count, 400 * kPanel.top());
}

TEST_F(SubtitlePainterTest, PanelIsBlackOverTheBarAndSeeThroughOverThePicture) {
  struct Case {
    const char* name;
    PanelFill fill;
    QColor panel;
  };
  const Case cases[] = {{"bar", PanelFill::Black, Qt::black},
                        {"picture", PanelFill::SeeThrough, kPicture}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A cue of one space leaves no glyphs, yet the panel must still be filled.
    for (const std::string text : {" ", "HIH"}) {
      const QImage image = Paint(text, c.fill);
      EXPECT_TRUE(Near(image.pixel(3, kPanel.top()), c.panel));
      EXPECT_TRUE(Near(image.pixel(396, kPanel.bottom()), c.panel));
      EXPECT_TRUE(Near(image.pixel(200, kPanel.top() - 1), kPicture));  // above the panel
    }
    const QImage blank = Paint(" ", c.fill).copy(kPanel);
    EXPECT_EQ(BoxOf(blank, c.panel).count, kPanel.width() * kPanel.height());
  }
}

TEST_F(SubtitlePainterTest, TextIsCentredInThePanel) {
  const Box text = BoxOf(Paint("I"), kText);
  ASSERT_GT(text.count, 20);
  EXPECT_NEAR((text.left + text.right) / 2.0, kPanel.center().x(), 2);
  EXPECT_NEAR((text.top + text.bottom) / 2.0, kPanel.center().y(), 12);
}

TEST_F(SubtitlePainterTest, CueBytesAreShownInTheFilesEncoding) {
  const QImage utf8 = Paint("Привіт");
  label.Encoding = TextEncoding::Cp1251;
  const QImage cp1251 = Paint("\xcf\xf0\xe8\xe2\xb3\xf2");  // "Привіт" in code page 1251
  label.Encoding = TextEncoding::Koi8U;
  const QImage koi8u = Paint("\xf0\xd2\xc9\xd7\xa6\xd4");  // "Привіт" in KOI8-U
  label.Encoding = TextEncoding::Utf8;
  // These are the characters that the code page 1251 bytes would give if read as Latin-1, so the
  // inequality below rules out that mistake.
  const QImage latin = Paint("\xc3\x8f\xc3\xb0\xc3\xa8\xc3\xa2\xc2\xb3\xc3\xb2");  // "Ïðèâ³ò"
  // Without this, two images with no text at all would pass as equal.
  EXPECT_GT(BoxOf(cp1251, kText).count, 50);
  EXPECT_EQ(cp1251, utf8);
  EXPECT_EQ(koi8u, utf8);
  EXPECT_NE(cp1251, latin);
  // The same bytes shown in another encoding (one forced by the user) are
  // drawn anew.
  label.Encoding = TextEncoding::Cp1251;
  EXPECT_NE(Paint("\xf0\xd2\xc9\xd7\xa6\xd4"), koi8u);
}

TEST_F(SubtitlePainterTest, MarkupAndEntitiesAreShownAsTheyStand) {
  struct Case {
    const char* literal;
    const char* shorter;
  };
  // Each pair holds the cue and what would remain of it if the markup were obeyed.
  const Case cases[] = {{"<b>x</b>", "x"}, {"<i>x</i>", "x"}, {"&amp;", "&"}, {"a<br>b", "ab"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const Box literal = BoxOf(Paint(c.literal), kText);
    const Box shorter = BoxOf(Paint(c.shorter), kText);
    EXPECT_GT(literal.width(), shorter.width() + 40);
    EXPECT_LT(literal.height(), shorter.height() * 2);  // one line: no break taken from markup
  }
}

TEST_F(SubtitlePainterTest, CrLfStartsANewLineAndLongLinesWrap) {
  const Box oneLine = BoxOf(Paint("HH"), kText);
  const Box twoLines = BoxOf(Paint("H\r\nH"), kText);
  // The box spans one line spacing plus one capital, and the spacing is more than a capital's
  // height, so two lines exceed twice the height of one.
  EXPECT_GT(twoLines.height(), oneLine.height() * 2);
  EXPECT_LT(twoLines.width(), oneLine.width());

  label.FontSize = 12;
  const Box wrapped =
      BoxOf(Paint("one two three four five six seven eight nine ten eleven twelve thirteen "
                  "fourteen fifteen sixteen seventeen"),
            kText);
  EXPECT_GE(wrapped.left, 0);
  EXPECT_LT(wrapped.right, 400);
  // The reference is measured at the same size of 12; being over twice its height takes at least
  // two lines.
  EXPECT_GT(wrapped.height(), 2 * BoxOf(Paint("one two"), kText).height());
}

TEST_F(SubtitlePainterTest, PaintsTheDisplayPanelOnlyWhenVisible) {
  SubtitleDisplay display;
  // This goes through the overload that takes the whole display, so the panel's place comes from
  // AnchorPanel and LayoutSubtitlePanel instead of kPanel.
  display.Label = label;
  display.Label.Text = "HIH";
  display.AnchorPanel(400, 160);
  display.LayoutSubtitlePanel(160, 400 * 160);
  // Nothing else painted here is black, so the black box measured below is the panel.
  display.Panel.Fill = PanelFill::Black;

  QImage image(400, 160, QImage::Format_RGB32);
  image.fill(kPicture);
  {
    QPainter painter(&image);
    painter_.Paint(painter, display);
  }
  EXPECT_EQ(BoxOf(image, kPicture).count, 400 * 160);

  display.Panel.Visible = true;
  {
    QPainter painter(&image);
    painter_.Paint(painter, display);
  }
  const Box black = BoxOf(image, Qt::black);
  EXPECT_EQ(black.top, 160 - display.Panel.Height);
  EXPECT_EQ(black.bottom, 159);
  EXPECT_GT(BoxOf(image, kText).count, 50);
}

}  // namespace
}  // namespace tandomo
