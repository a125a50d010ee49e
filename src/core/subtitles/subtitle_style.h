#pragma once
// The look of the subtitle label: colours, glow outline, shadow, bold and
// italic, as Tmp.cnf stores them. The font face is fixed ("Times New Roman")
// and the size follows the video area, so neither is part of the style.

#include <cstdint>

#include "core/settings/settings.h"

namespace tandomo {

// A stored colour value: red in bits 0-7, green 8-15, blue 16-23; a value
// with the top bit set names a system colour by the index in its low byte.
using ColorValue = int32_t;

inline constexpr ColorValue kSystemColorFlag = INT32_MIN;
inline constexpr ColorValue kButtonShadowColor = kSystemColorFlag | 16;

struct Rgb {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The RGB a stored colour value stands for. System colours come from a fixed
// table of the classic desktop scheme; an index outside it gives black.
Rgb ColorValueToRgb(ColorValue value);

struct SubtitleStyle {
  ColorValue FontColor = 16777215;  // white
  ColorValue GlowColor = 0;         // black
  ColorValue ShadowColor = kButtonShadowColor;
  int32_t ShadowX = 1;  // shadow offset in pixels, positive to the right
  int32_t ShadowY = 1;  // positive downwards
  int32_t GlowX = 3;    // outline thickness in pixels around the glyphs
  int32_t GlowY = 3;
  bool Bold = true;
  bool Italic = false;
  bool operator==(const SubtitleStyle&) const = default;
};

// The label's style from the stored settings (lines 4-8 and 12-15), and back.
SubtitleStyle SubtitleStyleFromSettings(const Settings& settings);
void StoreSubtitleStyle(const SubtitleStyle& style, Settings& settings);

}  // namespace tandomo
