#pragma once
// Reading the test clip zones.avi (red, green and blue zones on black) back
// from a picture.

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace tandomo::test {

// The zone a pixel belongs to, by its strongest channel: 'k' black, 'r', 'g',
// 'b', '?' anything else.
inline char Zone(QRgb p) {
  const int r = qRed(p), g = qGreen(p), b = qBlue(p);
  if (r < 40 && g < 40 && b < 40) return 'k';
  if (r > 150 && g < 80 && b < 80) return 'r';
  if (g > 150 && r < 80 && b < 80) return 'g';
  if (b > 150 && r < 80 && g < 80) return 'b';
  return '?';
}

// Zones at points given as fractions of an image's size, as one string.
inline std::string Zones(const QImage& image, std::initializer_list<QPointF> points) {
  std::string zones;
  for (const QPointF& p : points)
    zones += Zone(image.pixel(std::min(image.width() - 1, int(p.x() * image.width())),
                              std::min(image.height() - 1, int(p.y() * image.height()))));
  return zones;
}

// Left, centre, right of the middle row and the top left quarter of zones.avi.
inline std::string Zones(const QImage& image) {
  return Zones(image,
               {QPointF(0.1, 0.5), QPointF(0.5, 0.5), QPointF(0.9, 0.5), QPointF(0.25, 0.1)});
}

}  // namespace tandomo::test
