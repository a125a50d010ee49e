/*
 * Converts stored colour integers to QColor and back.
 */
#include "ui/qt_colours.h"

#include "core/subtitles/subtitle_style.h"

namespace tandomo {

QColor ToQColor(int32_t colorValue) {
  const Rgb rgb = ColorValueToRgb(colorValue);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// QColor(255, 128, 0) packs to 255 + 128 * 256 = 33023; alpha is dropped.
int32_t FromQColor(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace tandomo
