#pragma once
// The picture controls in the overlay's units (ColorControl) as libmpv's
// integer picture controls, -100..100 each with 0 neutral.
//
// Each value maps piecewise linearly around its default: the default is mpv's
// 0, the low end of the range mpv's -100 and the high end mpv's 100. So
// brightness 0..750 is -100..0 and 750..10000 is 0..100; contrast and
// saturation 0..10000 are -100..0 and 10000..20000 are 0..100; hue -180..180
// degrees is -100..100. Colour switched off is saturation -100 (grey).
//
// mpv turns the hue the way the overlay does: its hue rotates the (Cb, Cr)
// vector of every pixel by -h x 1.8 degrees, as the overlay's hue of h
// degrees does. libavfilter's "hue" filter turns the other way, so a filter
// built for frames that bypass mpv's picture controls negates the angle.
//
// The mapping is lossy (mpv has 201 steps where brightness has 10001): the
// values the user chose live on in the engine as ColorControl, and the window
// reads those back, never mpv's integers.

#include <string>

#include "core/playback/media_engine.h"

namespace tandomo {

struct MpvPictureControls {
  int Brightness = 0;  // -100..100; adds 1% of full scale per unit
  int Contrast = 0;    // -100..100; gain (c + 100) / 100
  int Hue = 0;         // -100..100; +-100 is +-180 degrees
  int Saturation = 0;  // -100..100; gain (s + 100) / 100, -100 grey

  bool operator==(const MpvPictureControls&) const = default;
};

// The one mapping of the picture controls onto mpv. Values outside the
// ranges are taken at the nearest end.
MpvPictureControls MapToMpvPictureControls(const ColorControl& color);

// The same picture controls as a libavfilter chain for frames that do not
// pass mpv's renderer (the frame grabber's software renderer): contrast as a
// gain on each channel, brightness as an offset of full scale and saturation
// as a gain ("eq"), the hue angle negated (see above). Empty when every
// control is neutral.
std::string PictureControlsFilterChain(const MpvPictureControls& controls);

}  // namespace tandomo
