// The picture controls in the overlay's units onto mpv's -100..100 controls,
// and the filter chain for frames that bypass mpv's picture controls.

#include "core/playback/colour_mapping.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

TEST(ColourMappingTest, EachDefaultIsNeutralAndEachEndIsMpvsEnd) {
  struct Case {
    ColorControl color;
    MpvPictureControls mpv;
  };
  const Case cases[] = {
      {{750, 10000, 0, 10000, true}, {0, 0, 0, 0}},
      {{0, 0, -180, 0, true}, {-100, -100, -100, -100}},
      {{10000, 20000, 180, 20000, true}, {100, 100, 100, 100}},
      // Half way on either side of the default.
      {{375, 5000, -90, 5000, true}, {-50, -50, -50, -50}},
      {{5375, 15000, 90, 15000, true}, {50, 50, 50, 50}},
      // One step of the sliders: brightness below its default is 7.5 steps
      // per mpv unit, above it 92.5.
      {{742, 10100, 1, 9900, true}, {-1, 1, 1, -1}},
      {{796, 10049, -1, 10050, true}, {0, 0, -1, 1}},
      {{797, 10000, 0, 10000, true}, {1, 0, 0, 0}},
      // Outside the ranges: the nearest end.
      {{-1, 30000, 200, -5, true}, {-100, 100, 100, -100}},
      // Colour off is grey whatever the saturation.
      {{750, 10000, 0, 20000, false}, {0, 0, 0, -100}},
      {{750, 10000, 45, 0, false}, {0, 0, 25, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.color.Brightness << " " << c.color.Contrast << " "
                                      << c.color.Hue << " " << c.color.Saturation);
    EXPECT_EQ(MapToMpvPictureControls(c.color), c.mpv);
  }
}

TEST(ColourMappingTest, FilterChainTurnsTheHueTheOtherWay) {
  struct Case {
    MpvPictureControls mpv;
    const char* chain;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, ""},
      {{0, 0, 50, 0}, "hue=h=-90.0000"},
      {{0, 0, -100, 0}, "hue=h=180.0000"},
      {{0, 0, 0, -100}, "eq=brightness=0.0000:saturation=0.0000"},
      {{-100, 100, 0, 0},
       "colorchannelmixer=rr=2.0000:gg=2.0000:bb=2.0000,eq=brightness=-1.0000:saturation=1.0000"},
      {{0, -100, 0, 0}, "colorchannelmixer=rr=0.0000:gg=0.0000:bb=0.0000"},
      {{25, -50, 10, 50},
       "colorchannelmixer=rr=0.5000:gg=0.5000:bb=0.5000,eq=brightness=0.2500:saturation=1.5000,"
       "hue=h=-18.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    EXPECT_EQ(PictureControlsFilterChain(c.mpv), c.chain);
  }
}

}  // namespace
}  // namespace tandomo
