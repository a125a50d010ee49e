#include "core/playback/picture_rect.h"

#include <algorithm>
#include <cstdint>

namespace tandomo {

PictureRect PictureRectFor(AspectMode mode, int areaWidth, int areaHeight, int pictureWidth,
                           int pictureHeight) {
  areaWidth = std::max(areaWidth, 0);
  areaHeight = std::max(areaHeight, 0);
  const PictureRect whole{0, 0, areaWidth, areaHeight};
  if (mode != AspectMode::LetterBox || pictureWidth <= 0 || pictureHeight <= 0 || areaWidth == 0 ||
      areaHeight == 0)
    return whole;
  // Compare the shapes in 64 bits: area x picture may pass 2^31.
  const int64_t wide = int64_t{areaWidth} * pictureHeight;
  const int64_t tall = int64_t{areaHeight} * pictureWidth;
  if (wide >= tall) {
    // The area is wider than the picture: bars left and right.
    const int w = static_cast<int>((tall + pictureHeight / 2) / pictureHeight);
    return PictureRect{(areaWidth - w) / 2, 0, w, areaHeight};
  }
  const int h = static_cast<int>((wide + pictureWidth / 2) / pictureWidth);
  return PictureRect{0, (areaHeight - h) / 2, areaWidth, h};
}

}  // namespace tandomo
