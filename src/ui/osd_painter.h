#pragma once
// Paints the pictures the transport draws over the video: the position
// picture after a seek (top left), the volume picture after a volume change
// (top right) and the full-screen names overlay. Their sizes and places are
// fixed (see transport_osd.h); their look is ours. Display names are drawn as
// plain text, decoded from the bytes the playlist holds, with no ground
// behind the glyphs.

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>

#include "core/playback/transport_osd.h"

class QPainter;

namespace tandomo {

// The picture list: 0 volume background, 1 volume fill, 2 position
// background, 3 position fill; each 104 x 23.
enum class OsdImage {
  VolumeBackground = 0,
  VolumeFill = 1,
  PositionBackground = 2,
  PositionFill = 3
};

// Colours of the names overlay: the current entry red, its neighbours in
// colour 12698111 (red 255, green 193, blue 193).
inline const QColor kOsdCurrentNameColour{255, 0, 0};
inline const QColor kOsdNeighbourNameColour{255, 193, 193};

// "Times New Roman" (or a metric-compatible serif), 22 points at 96 dpi.
QFont NamesOverlayFont();

class OsdPainter {
 public:
  OsdPainter();

  const QImage& Image(OsdImage which) const { return images_[static_cast<size_t>(which)]; }

  // Paints pictures over a video window videoWidth pixels wide whose top
  // left corner is at the painter's origin.
  void Paint(QPainter& painter, const OsdPictures& pictures, int videoWidth) const;

 private:
  void PaintPlacement(QPainter& painter, const OsdPlacement& placement, OsdImage background,
                      OsdImage fill) const;
  void PaintNames(QPainter& painter, const NamesOverlay& names) const;

  std::array<QImage, 4> images_;
  QFont namesFont_;
};

}  // namespace tandomo
