/*
 * Turns a subtitle label into an image in device pixels and keeps that image between paints. The
 * text is laid out once into an 8-bit coverage mask; the shadow is that mask shifted, the glow is
 * the mask widened, and the three are blended pixel by pixel within the area they can reach. The
 * painter compares everything the image depends on with a stored key and renders again only on a
 * difference.
 */
#include "ui/subtitle_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/common/text_encoding.h"

namespace tandomo {
namespace {

struct Bounds {  // inclusive pixel bounds; empty when right < left
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

QRgb ToRgb(ColorValue value) {
  const Rgb rgb = ColorValueToRgb(value);
  return qRgb(rgb.Red, rgb.Green, rgb.Blue);
}

// The glyphs' coverage: lines centred and wrapped at word boundaries inside
// the width, the block centred vertically.
QImage TextMask(const QString& text, const QFont& font, QSize size, qreal ratio) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  qreal blockHeight = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(size.width());
    line.setPosition(QPointF(0, blockHeight));
    blockHeight += line.height();
  }
  layout.endLayout();

  // The layout works in logical units while the mask holds device pixels; the device pixel ratio
  // set below makes the painter scale between them. Code that reads the mask by row and column
  // therefore counts in device pixels.
  QImage mask(size * ratio, QImage::Format_Alpha8);
  mask.setDevicePixelRatio(ratio);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setPen(Qt::white);
  // A block taller than the panel gets a negative offset and is cut equally at both ends: height
  // 100 and block 120 start at -10.
  layout.draw(&painter, QPointF(0, (size.height() - blockHeight) / 2));
  return mask;
}

Bounds CoveredBounds(const QImage& mask) {
  const int width = mask.width();
  const int height = mask.height();
  // Starts inverted, so a mask without coverage comes back with right at -1 and counts as empty.
  Bounds b{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    const uchar* row = mask.constScanLine(y);
    const uchar* end = row + width;
    const uchar* first = std::find_if(row, end, [](uchar a) { return a != 0; });
    if (first == end) continue;
    // The backward scan needs no lower limit, because this row is known to hold a covered pixel.
    const uchar* last = end - 1;
    while (*last == 0) --last;
    b.left = std::min(b.left, static_cast<int>(first - row));
    b.right = std::max(b.right, static_cast<int>(last - row));
    b.top = std::min(b.top, y);
    b.bottom = y;
  }
  return b;
}

// out[i] = the largest of src[i - w .. i + w] (zero outside), in linear time
// (van Herk / Gil-Werman).
void WindowMax(const uchar* src, int n, int w, uchar* out, std::vector<uchar>& pad,
               std::vector<uchar>& forward, std::vector<uchar>& backward) {
  if (w == 0) {
    std::copy(src, src + n, out);
    return;
  }
  // A window of k values touches at most two neighbouring blocks, so its maximum is that of one
  // block's tail and the next one's head. With n = 5 and w = 1, k is 3 and m is 7; out[1] covers
  // pad[1..3], where backward[1] holds the maximum of pad[1..2] and forward[3] that of pad[3]. The
  // w zeros on each side stand for the values outside src.
  const int k = 2 * w + 1;
  const int m = n + 2 * w;
  pad.assign(static_cast<size_t>(m), 0);
  std::copy(src, src + n, pad.begin() + w);
  forward.resize(static_cast<size_t>(m));
  backward.resize(static_cast<size_t>(m));
  // Running maxima within blocks of k, from each block's start and from its end.
  for (int start = 0; start < m; start += k) {
    const int end = std::min(start + k, m);
    forward[start] = pad[start];
    for (int i = start + 1; i < end; ++i) forward[i] = std::max(forward[i - 1], pad[i]);
    backward[end - 1] = pad[end - 1];
    for (int i = end - 2; i >= start; --i) backward[i] = std::max(backward[i + 1], pad[i]);
  }
  for (int i = 0; i < n; ++i) out[i] = std::max(backward[i], forward[i + 2 * w]);
}

// The coverage grown by an ellipse of radii rx, ry pixels: the glow.
QImage Dilate(const QImage& mask, const Bounds& covered, int rx, int ry) {
  QImage glow(mask.size(), QImage::Format_Alpha8);
  glow.fill(0);
  const int height = mask.height();
  // Only columns the glow can reach are processed. The covered bounds must not be empty; the
  // caller returns before this when they are.
  const int left = std::max(0, covered.left - rx);
  const int right = std::min(mask.width() - 1, covered.right + rx);
  const int n = right - left + 1;
  std::vector<uchar> row(static_cast<size_t>(n)), pad, forward, backward;
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = ry == 0 ? 0.0 : static_cast<double>(dy) / ry;
    // Half the ellipse's width at this row offset. With rx = 4 and ry = 2, dy = 0 gives 4, dy = 1
    // or -1 gives 3 (3.46 rounded) and dy = 2 or -2 gives 0.
    const int w = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1.0 - t * t))));
    for (int sy = covered.top; sy <= covered.bottom; ++sy) {
      const int y = sy - dy;
      if (y < 0 || y >= height) continue;
      WindowMax(mask.constScanLine(sy) + left, n, w, row.data(), pad, forward, backward);
      uchar* out = glow.scanLine(y) + left;
      // Several source rows reach the same output row, so the largest coverage is kept.
      for (int i = 0; i < n; ++i) out[i] = std::max(out[i], row[static_cast<size_t>(i)]);
    }
  }
  return glow;
}

// Premultiplied dst with an opaque colour laid over it at coverage a.
QRgb Over(QRgb dst, QRgb colour, int a) {
  if (a == 0) return dst;
  const int keep = 255 - a;
  // The 127 rounds the division to nearest. A channel of 255 at a = 128 over a transparent pixel
  // gives 128, equal to the resulting alpha, so the result stays premultiplied.
  const auto mix = [&](int c, int d) { return (c * a + d * keep + 127) / 255; };
  return qRgba(mix(qRed(colour), qRed(dst)), mix(qGreen(colour), qGreen(dst)),
               mix(qBlue(colour), qBlue(dst)), a + (qAlpha(dst) * keep + 127) / 255);
}

}  // namespace

QFont SubtitleFont(const SubtitleStyle& style, int points) {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Serif);
  // 12 points become 16 pixels. The clamp keeps the size at 1 or more, also for zero or negative
  // points.
  font.setPixelSize(static_cast<int>(std::clamp(std::round(points * 96.0 / 72.0), 1.0, 32767.0)));
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  return font;
}

QString SubtitleString(std::string_view bytes, TextEncoding encoding) {
  QString text = QString::fromStdString(DecodeText(bytes, encoding));
  // The pair has to go first; replacing single characters first would make two line breaks of each
  // CR LF.
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(QLatin1Char('\r'), QChar::LineSeparator);
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

QImage RenderSubtitleLabel(const SubtitleLabel& label, QSize size, qreal ratio) {
  const QString text = SubtitleString(ShownCueText(label.Text), label.Encoding);
  if (size.isEmpty() || text.trimmed().isEmpty()) return {};
  const QImage mask = TextMask(text, SubtitleFont(label.Style, label.FontSize), size, ratio);
  const Bounds covered = CoveredBounds(mask);
  if (covered.empty()) return {};

  const SubtitleStyle& style = label.Style;
  const int width = mask.width();
  const int height = mask.height();
  // Device pixels. Widths and offsets beyond the image change nothing, so
  // bounding them bounds the work whatever the settings hold.
  const auto device = [ratio](int32_t px, int limit) {
    // Rounds halves away from zero: 3 at a ratio of 1.5 becomes 5, and -3 becomes -5.
    return static_cast<int>(std::clamp(std::round(px * ratio), -1.0 * limit, 1.0 * limit));
  };
  // A glow spreads both ways, so its sign is dropped, while a shadow offset keeps its sign and may
  // point left or up.
  const int rx = std::abs(device(style.GlowX, width));
  const int ry = std::abs(device(style.GlowY, height));
  const int sx = device(style.ShadowX, width);
  const int sy = device(style.ShadowY, height);
  const bool hasGlow = rx > 0 || ry > 0;
  const QImage glow = hasGlow ? Dilate(mask, covered, rx, ry) : QImage();

  QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  const QRgb shadowColour = ToRgb(style.ShadowColor);
  const QRgb glowColour = ToRgb(style.GlowColor);
  const QRgb textColour = ToRgb(style.FontColor);
  // The rectangle holds both the glow and the shadow, clipped to the image; pixels outside it stay
  // transparent. With text rows 10 to 20, ry = 3 and sy = 2, rows 7 to 23 are drawn.
  const int top = std::max(0, std::min(covered.top - ry, covered.top + sy));
  const int bottom = std::min(height - 1, std::max(covered.bottom + ry, covered.bottom + sy));
  const int left = std::max(0, std::min(covered.left - rx, covered.left + sx));
  const int right = std::min(width - 1, std::max(covered.right + rx, covered.right + sx));
  for (int y = top; y <= bottom; ++y) {
    const uchar* text = mask.constScanLine(y);
    const uchar* outline = hasGlow ? glow.constScanLine(y) : nullptr;
    // The shadow at a pixel is the glyph coverage found back along the offset, so rows and columns
    // that fall outside the mask add nothing.
    const int shadowRow = y - sy;
    const uchar* shadow =
        shadowRow >= 0 && shadowRow < height ? mask.constScanLine(shadowRow) : nullptr;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = left; x <= right; ++x) {
      // Gives the same result as blending, since full coverage leaves nothing of the layers
      // beneath.
      if (text[x] == 255) {  // inside a glyph nothing else shows
        out[x] = textColour;
        continue;
      }
      QRgb pixel = 0;
      const int shadowColumn = x - sx;
      // Shadow first, then the glow, then the glyphs.
      if (shadow != nullptr && shadowColumn >= 0 && shadowColumn < width) {
        pixel = Over(pixel, shadowColour, shadow[shadowColumn]);
      }
      if (outline != nullptr) pixel = Over(pixel, glowColour, outline[x]);
      out[x] = Over(pixel, textColour, text[x]);
    }
  }
  return image;
}

void SubtitlePainter::Paint(QPainter& painter, const SubtitleDisplay& display, QPoint origin) {
  if (!display.Panel.Visible) return;
  const QRect panel(origin.x(), origin.y() + display.Panel.Top, display.Panel.Width,
                    display.Panel.Height);
  Paint(painter, panel, display.Label, display.Panel.Fill);
}

void SubtitlePainter::Paint(QPainter& painter, const QRect& panelRect, const SubtitleLabel& label,
                            PanelFill fill) {
  if (panelRect.isEmpty()) return;
  if (fill == PanelFill::Black) painter.fillRect(panelRect, Qt::black);
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  // The panel's position and fill are left out, as neither affects the image: a moved panel reuses
  // it. The ratio is included because it sets the image's resolution.
  Key key{label.Text, label.Encoding, label.Style, label.FontSize, panelRect.size(), ratio};
  if (!valid_ || !(key == key_)) {
    label_ = RenderSubtitleLabel(label, panelRect.size(), ratio);
    key_ = std::move(key);
    // Also set when the image is null, so a label that shows nothing is not laid out again at each
    // paint.
    valid_ = true;
  }
  if (!label_.isNull()) painter.drawImage(panelRect.topLeft(), label_);
}

}  // namespace tandomo
