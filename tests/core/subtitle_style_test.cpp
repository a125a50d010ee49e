/*
 * Checks how stored colour numbers become RGB and how a subtitle style is read from the settings
 * and written back. The colour test uses a table of values; the others compare whole structs, so a
 * field that is lost or wrongly changed shows up as a difference.
 */
#include "core/subtitles/subtitle_style.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

TEST(SubtitleStyle, StoredColourValuesMapToRgb) {
  struct Case {
    ColorValue value;
    Rgb rgb;
  };
  // Plain values hold red in the lowest byte: 0x123456 gives red 0x56, green 0x34, blue 0x12.
  // Negative values have the top bit set and index a system colour: -2147483632 is 0x80000010,
  // index 16.
  const Case cases[] = {
      {16777215, {255, 255, 255}},
      {0, {0, 0, 0}},
      {0x0000FF, {255, 0, 0}},  // red in the low byte
      {0x00FF00, {0, 255, 0}},
      {0xFF0000, {0, 0, 255}},
      {0x02123456, {0x56, 0x34, 0x12}},         // the top byte of a plain colour plays no part
      {-2147483632, {160, 160, 160}},           // system button shadow
      {-2147483640, {0, 0, 0}},                 // system window text
      {kSystemColorFlag | 5, {255, 255, 255}},  // system window
      {kSystemColorFlag | 200, {0, 0, 0}},      // no such system colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ColorValueToRgb(c.value), c.rgb);
  }
}

TEST(SubtitleStyle, DefaultsMatchTheSettingsDefaults) {
  EXPECT_EQ(SubtitleStyleFromSettings(Settings{}), SubtitleStyle{});
}

TEST(SubtitleStyle, SettingsRoundTripTouchesOnlyTheSubtitleLines) {
  Settings settings;
  settings.SubtitleFontColor = 255;
  settings.SubtitleGlowColor = 65280;
  settings.SubtitleShadowColor = 0;
  // The four offsets all differ, so swapped axes or a shadow taken for a glow would be noticed.
  settings.SubtitleShadowX = -2;
  settings.SubtitleShadowY = 4;
  settings.SubtitleGlowX = 0;
  settings.SubtitleGlowY = 7;
  settings.SubtitleBold = false;
  settings.SubtitleItalic = true;
  const SubtitleStyle style = SubtitleStyleFromSettings(settings);
  EXPECT_EQ(style.FontColor, 255);
  EXPECT_EQ(style.GlowColor, 65280);
  EXPECT_EQ(style.ShadowColor, 0);
  EXPECT_EQ(style.ShadowX, -2);
  EXPECT_EQ(style.ShadowY, 4);
  EXPECT_EQ(style.GlowX, 0);
  EXPECT_EQ(style.GlowY, 7);
  EXPECT_FALSE(style.Bold);
  EXPECT_TRUE(style.Italic);

  // Starts from defaults with another volume. Equality with expected then proves both that every
  // subtitle field was stored and that the volume was left alone.
  Settings other;
  other.Volume = 1234;
  StoreSubtitleStyle(style, other);
  Settings expected = settings;
  expected.Volume = 1234;
  EXPECT_EQ(other, expected);
}

}  // namespace
}  // namespace tandomo
