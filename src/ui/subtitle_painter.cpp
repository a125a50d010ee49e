#include "ui/subtitle_painter.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/common/text_codec.h"

namespace tandomo {
namespace {

QColor ToQColor(ColorValue value) {
  const Rgb rgb = ColorValueToRgb(value);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// The outline of the glyphs grown by gx pixels sideways and gy pixels up and
// down: a round stroke in a space scaled so that the ellipse becomes a circle.
QPainterPath GlowPath(const QPainterPath& glyphs, int gx, int gy) {
  const qreal rx = std::max<qreal>(std::abs(gx), 0.01);
  const qreal ry = std::max<qreal>(std::abs(gy), 0.01);
  const qreal r = std::max(rx, ry);
  const QTransform toCircle = QTransform::fromScale(r / rx, r / ry);
  QPainterPathStroker stroker;
  stroker.setWidth(2 * r);
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::RoundCap);
  const QPainterPath stroke = stroker.createStroke(toCircle.map(glyphs));
  return toCircle.inverted().map(stroke);
}

}  // namespace

QFont SubtitleFont(const SubtitleStyle& style, int points) {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  return font;
}

QString SubtitleString(std::string_view bytes) {
  QString text = QString::fromStdString(DisplayText(bytes));
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(QLatin1Char('\r'), QChar::LineSeparator);
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

QPainterPath SubtitleTextPath(const QString& text, const QFont& font, int width,
                              qreal* blockHeight) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  if (blockHeight != nullptr) *blockHeight = y;

  QPainterPath path;
  path.setFillRule(Qt::WindingFill);  // glyph outlines use the non-zero rule
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      path.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
  }
  return path;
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
  Key key{label.Text, label.Style, label.FontSize, panelRect.size(), ratio};
  if (!valid_ || !(key == key_)) {
    Render(key);
    key_ = std::move(key);
    valid_ = true;
  }
  if (!label_.isNull()) painter.drawImage(panelRect.topLeft(), label_);
}

void SubtitlePainter::Render(const Key& key) {
  label_ = QImage();
  const QString text = SubtitleString(key.text);
  if (text.trimmed().isEmpty()) return;

  const QFont font = SubtitleFont(key.style, key.fontSize);
  qreal blockHeight = 0;
  const QPainterPath glyphs = SubtitleTextPath(text, font, key.size.width(), &blockHeight);
  const QPainterPath placed = glyphs.translated(0, (key.size.height() - blockHeight) / 2);

  label_ = QImage(key.size * key.pixelRatio, QImage::Format_ARGB32_Premultiplied);
  label_.setDevicePixelRatio(key.pixelRatio);
  label_.fill(Qt::transparent);
  QPainter p(&label_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Shadow first, then the glow around the glyphs, then the glyphs.
  p.fillPath(placed.translated(key.style.ShadowX, key.style.ShadowY),
             ToQColor(key.style.ShadowColor));
  if (key.style.GlowX != 0 || key.style.GlowY != 0) {
    p.fillPath(GlowPath(placed, key.style.GlowX, key.style.GlowY), ToQColor(key.style.GlowColor));
  }
  p.fillPath(placed, ToQColor(key.style.FontColor));
}

}  // namespace tandomo
