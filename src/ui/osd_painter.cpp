/*
 * Builds the bar pictures once, in the constructor, and composes them over the video on each call
 * to Paint. Paint asks the placement functions for rectangles and passes them to PaintPlacement,
 * which lays down a background and then a cut of the matching fill. Names are drawn first, so a
 * bar that overlaps them ends up on top. Painting only reads the stored images and font.
 */
#include "ui/osd_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRect>
#include <QString>

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

QRect ToQRect(const OsdRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

QImage Background() {
  QImage image(kOsdPictureWidth, kOsdPictureHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(24, 24, 24, 200));
  QPainter p(&image);
  p.setPen(QColor(150, 150, 150));
  // A one-pixel outline drawn by drawRect reaches one pixel past the given width and height, so
  // both are reduced by one to keep the right and bottom edges inside the image.
  p.drawRect(0, 0, kOsdPictureWidth - 1, kOsdPictureHeight - 1);
  return image;
}

QImage Fill(const QColor& colour) {
  QImage image(kOsdPictureWidth, kOsdPictureHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // A solid bar inside the frame of the background.
  p.fillRect(QRect(0, 2, kOsdPictureWidth, kOsdPictureHeight - 4), colour);
  return image;
}

}  // namespace

QFont NamesOverlayFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
  font.setStyleHint(QFont::Serif);
  // Integer arithmetic: 22 * 96 / 72 is 2112 / 72, which truncates to 29 pixels. A pixel size
  // keeps the text the same height whatever the screen's dpi.
  font.setPixelSize(22 * 96 / 72);
  return font;
}

OsdPainter::OsdPainter() : namesFont_(NamesOverlayFont()) {
  images_[static_cast<size_t>(OsdImage::VolumeBackground)] = Background();
  images_[static_cast<size_t>(OsdImage::VolumeFill)] = Fill(QColor(0, 230, 0));
  images_[static_cast<size_t>(OsdImage::PositionBackground)] = Background();
  images_[static_cast<size_t>(OsdImage::PositionFill)] = Fill(QColor(0, 220, 230));
}

void OsdPainter::PaintPlacement(QPainter& painter, const OsdPlacement& placement,
                                OsdImage background, OsdImage fill) const {
  painter.drawImage(ToQRect(placement.Background), Image(background));
  // With no progress just the background shows. The check is needed because Qt can take a source
  // width of zero as the rest of the image, which would draw a full bar.
  if (placement.FillSourceWidth <= 0 || placement.Fill.Width() <= 0) return;
  painter.drawImage(ToQRect(placement.Fill), Image(fill),
                    QRect(0, 0, placement.FillSourceWidth, kOsdPictureHeight));
}

void OsdPainter::PaintNames(QPainter& painter, const NamesOverlay& names) const {
  painter.setFont(namesFont_);
  const auto line = [&](int y, const std::string& bytes, const QColor& colour) {
    painter.setPen(colour);
    const QString text = QString::fromStdString(DisplayText(bytes));
    // The very wide box keeps long names from being wrapped or cut by the layout; the painter's
    // own clip ends them.
    painter.drawText(QRect(10, y, 100000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
  };
  if (names.WithNeighbours) {
    line(10, names.Previous, kOsdNeighbourNameColour);
    line(70, names.Next, kOsdNeighbourNameColour);
  }
  line(40, names.Current, kOsdCurrentNameColour);
}

void OsdPainter::Paint(QPainter& painter, const OsdPictures& pictures, int videoWidth) const {
  if (pictures.Empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (pictures.Names) PaintNames(painter, *pictures.Names);
  if (pictures.Position)
    PaintPlacement(painter,
                   PositionPicturePlacement(pictures.Position->Position, pictures.Position->Max),
                   OsdImage::PositionBackground, OsdImage::PositionFill);
  if (pictures.VolumeBar)
    PaintPlacement(painter, VolumePicturePlacement(*pictures.VolumeBar, videoWidth),
                   OsdImage::VolumeBackground, OsdImage::VolumeFill);
  painter.restore();
}

}  // namespace tandomo
