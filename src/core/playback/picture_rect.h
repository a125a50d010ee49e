#pragma once
// Where the picture lies inside the video area for each aspect mode: the
// rectangle the program paints its subtitles and pictures into.

#include "core/playback/media_engine.h"

namespace tandomo {

struct PictureRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const PictureRect&) const = default;
};

// The picture of pictureWidth x pictureHeight (display size, after the pixel
// aspect) in an area of areaWidth x areaHeight. Letterbox fits the whole
// picture and centres it; stretched and crop fill the area. Without a picture
// size the whole area is given. Digital zoom shows a central part of the
// picture in the same rectangle.
PictureRect PictureRectFor(AspectMode mode, int areaWidth, int areaHeight, int pictureWidth,
                           int pictureHeight);

}  // namespace tandomo
