#include "core/subtitles/subtitle_style.h"

#include <array>

namespace tandomo {
namespace {

// The classic desktop scheme, by system colour index.
constexpr std::array<Rgb, 25> kSystemColors = {{
    {200, 200, 200},  // 0 scroll bar
    {0, 0, 0},        // 1 desktop background
    {153, 180, 209},  // 2 active caption
    {191, 205, 219},  // 3 inactive caption
    {240, 240, 240},  // 4 menu
    {255, 255, 255},  // 5 window
    {100, 100, 100},  // 6 window frame
    {0, 0, 0},        // 7 menu text
    {0, 0, 0},        // 8 window text
    {0, 0, 0},        // 9 caption text
    {180, 180, 180},  // 10 active border
    {244, 247, 252},  // 11 inactive border
    {171, 171, 171},  // 12 application workspace
    {51, 153, 255},   // 13 highlight
    {255, 255, 255},  // 14 highlight text
    {240, 240, 240},  // 15 button face
    {160, 160, 160},  // 16 button shadow
    {109, 109, 109},  // 17 grey text
    {0, 0, 0},        // 18 button text
    {0, 0, 0},        // 19 inactive caption text
    {255, 255, 255},  // 20 button highlight
    {105, 105, 105},  // 21 3D dark shadow
    {227, 227, 227},  // 22 3D light
    {0, 0, 0},        // 23 tooltip text
    {255, 255, 225},  // 24 tooltip background
}};

}  // namespace

Rgb ColorValueToRgb(ColorValue value) {
  const auto bits = static_cast<uint32_t>(value);
  if (value < 0) {
    const uint32_t index = bits & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : Rgb{};
  }
  return Rgb{static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>((bits >> 8) & 0xFF),
             static_cast<uint8_t>((bits >> 16) & 0xFF)};
}

SubtitleStyle SubtitleStyleFromSettings(const Settings& settings) {
  SubtitleStyle style;
  style.FontColor = settings.SubtitleFontColor;
  style.GlowColor = settings.SubtitleGlowColor;
  style.ShadowColor = settings.SubtitleShadowColor;
  style.ShadowX = settings.SubtitleShadowX;
  style.ShadowY = settings.SubtitleShadowY;
  style.GlowX = settings.SubtitleGlowX;
  style.GlowY = settings.SubtitleGlowY;
  style.Bold = settings.SubtitleBold;
  style.Italic = settings.SubtitleItalic;
  return style;
}

void StoreSubtitleStyle(const SubtitleStyle& style, Settings& settings) {
  settings.SubtitleFontColor = style.FontColor;
  settings.SubtitleGlowColor = style.GlowColor;
  settings.SubtitleShadowColor = style.ShadowColor;
  settings.SubtitleShadowX = style.ShadowX;
  settings.SubtitleShadowY = style.ShadowY;
  settings.SubtitleGlowX = style.GlowX;
  settings.SubtitleGlowY = style.GlowY;
  settings.SubtitleBold = style.Bold;
  settings.SubtitleItalic = style.Italic;
}

}  // namespace tandomo
