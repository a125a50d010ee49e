#pragma once
// The pictures drawn over the video and the OsdDrawn flag: drawing sets what
// is seen and tells the window; erasing clears it all at once.

#include "core/playback/transport_osd.h"
#include "core/playback/transport_view.h"

namespace tandomo {

class TransportOsd {
 public:
  explicit TransportOsd(TransportView& view) : view_(view) {}

  // The position picture for position of max; sets OsdDrawn.
  void DrawPositionPicture(int position, int max);
  // The volume picture for the volume bar; sets OsdDrawn.
  void DrawVolumePicture(int volumeBar);
  // The full-screen names overlay (drawn on every tick while it lasts).
  void DrawNames(const NamesOverlay& names);

  bool OsdDrawn() const { return drawn_; }
  void SetOsdDrawn() { drawn_ = true; }
  // When something is to be erased: RepaintVideoBackground, OsdDrawn off.
  void EraseIfDrawn();

  const OsdPictures& Pictures() const { return pictures_; }

 private:
  TransportView& view_;
  OsdPictures pictures_;
  bool drawn_ = false;
};

}  // namespace tandomo
