/*
 * Makes each sRGB channel linear, weights the three into a luminance and compares two luminances
 * as a ratio, by which ReadableInk keeps the given ink or falls back to white or black.
 */
#include "core/ui_layout/readable_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tandomo {

namespace {

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
  return 0.2126 * Linear(c.Red) + 0.7152 * Linear(c.Green) + 0.0722 * Linear(c.Blue);
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // Adding 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableInk(Rgb ink, Rgb background) {
  if (ContrastRatio(ink, background) >= kReadableContrast) return ink;
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

}  // namespace tandomo
