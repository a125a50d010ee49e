#pragma once
// Text colours that can be read on their background: the contrast of two
// colours as the ratio of their relative luminances (sRGB), and the ink to
// write with when the chosen one is too close to its background.

#include "core/subtitles/subtitle_style.h"  // Rgb

namespace tandomo {

// 1 (the same luminance) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// Below this ratio a text is hard to read.
inline constexpr double kReadableContrast = 4.5;

// ink when it stands out enough from background, else white or black,
// whichever stands out more.
Rgb ReadableInk(Rgb ink, Rgb background);

}  // namespace tandomo
