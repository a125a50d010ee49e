/*
 * Computes where the position and volume pictures go and how much of their fill shows; it draws
 * nothing itself. In both, the fill shares the background's left edge and grows rightwards.
 */
#include "core/playback/transport_osd.h"

#include <algorithm>
#include <cstdint>

namespace tandomo {

namespace {

constexpr int kPictureTop = 10;
constexpr int kPictureBottom = 48;

}  // namespace

OsdPlacement PositionPicturePlacement(int position, int max) {
  OsdPlacement placement;
  placement.Background = {10, kPictureTop, 218, kPictureBottom};
  int fill = 0;
  int drawn = 0;
  if (max > 0 && position > 0) {
    // trunc(p x 104 / Max) and trunc(p x 104 / Max x 2), in 64 bits.
    const int64_t p = std::min(position, max);
    fill = static_cast<int>(p * kOsdPictureWidth / max);
    // Doubled before the division, so the drawn width can be odd: position 3 of 200 gives fill 1
    // but drawn 3.
    drawn = static_cast<int>(p * kOsdPictureWidth * 2 / max);
  }
  placement.FillSourceWidth = fill;
  placement.Fill = {10, kPictureTop, 10 + drawn, kPictureBottom};
  return placement;
}

OsdPlacement VolumePicturePlacement(int volumeBar, int videoWidth) {
  OsdPlacement placement;
  const int left = videoWidth - 235;
  placement.Background = {left, kPictureTop, videoWidth - 27, kPictureBottom};
  // trunc(bar x 0.013), exactly: bar x 13 / 1000.
  const int v = std::clamp(volumeBar, 0, 8000) * 13 / 1000;
  placement.FillSourceWidth = v;
  placement.Fill = {left, kPictureTop, left + 2 * v, kPictureBottom};
  return placement;
}

}  // namespace tandomo
