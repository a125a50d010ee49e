// Where the picture lies in the video area for each aspect mode.

#include "core/playback/picture_rect.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

TEST(PictureRectTest, PlacesThePictureForEachMode) {
  struct Case {
    AspectMode mode;
    int areaW, areaH, picW, picH;
    PictureRect expected;
  };
  const Case cases[] = {
      {AspectMode::LetterBox, 400, 200, 320, 240, {66, 0, 267, 200}},  // bars left and right
      {AspectMode::LetterBox, 320, 240, 640, 272, {0, 52, 320, 136}},  // bars above and below
      {AspectMode::LetterBox, 640, 480, 320, 240, {0, 0, 640, 480}},   // same shape
      {AspectMode::LetterBox, 400, 200, 0, 0, {0, 0, 400, 200}},       // no picture
      {AspectMode::LetterBox, 0, 0, 320, 240, {0, 0, 0, 0}},           // no area
      {AspectMode::LetterBox, -5, 10, 320, 240, {0, 0, 0, 10}},
      {AspectMode::Stretched, 400, 200, 320, 240, {0, 0, 400, 200}},
      {AspectMode::Crop, 400, 200, 320, 240, {0, 0, 400, 200}},
      // Large sizes: the cross products pass 32 bits.
      {AspectMode::LetterBox, 60000, 20000, 80000, 60000, {16666, 0, 26667, 20000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.areaW << "x" << c.areaH << " " << c.picW << "x" << c.picH
                                    << " mode " << static_cast<int>(c.mode));
    EXPECT_EQ(PictureRectFor(c.mode, c.areaW, c.areaH, c.picW, c.picH), c.expected);
  }
}

}  // namespace
}  // namespace tandomo
