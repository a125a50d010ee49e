/*
 * Keeps the set of pictures over the video and passes the whole set to the view, so drawing one
 * leaves the others in place.
 */
#include "core/playback/transport_overlay.h"

namespace tandomo {

void TransportOsd::DrawPositionPicture(int position, int max) {
  pictures_.Position = PositionPicture{position, max};
  drawn_ = true;
  view_.ShowOsd(pictures_);
}

void TransportOsd::DrawVolumePicture(int volumeBar) {
  pictures_.VolumeBar = volumeBar;
  drawn_ = true;
  view_.ShowOsd(pictures_);
}

void TransportOsd::DrawNames(const NamesOverlay& names) {
  if (pictures_.Names == names) return;
  // drawn_ stays as it was, so names alone do not make EraseIfDrawn act.
  pictures_.Names = names;
  view_.ShowOsd(pictures_);
}

void TransportOsd::EraseIfDrawn() {
  if (!drawn_) return;
  pictures_ = OsdPictures{};
  drawn_ = false;
  view_.RepaintVideoBackground();
}

}  // namespace tandomo
