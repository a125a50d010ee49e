#include "core/playback/colour_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tandomo {

namespace {

// value in low..high with neutral inside, onto -100..100 with neutral at 0.
int AroundNeutral(int value, int low, int neutral, int high) {
  value = std::clamp(value, low, high);
  if (value == neutral) return 0;
  const double share = value < neutral ? -static_cast<double>(neutral - value) / (neutral - low)
                                       : static_cast<double>(value - neutral) / (high - neutral);
  return static_cast<int>(std::lround(share * 100.0));
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

MpvPictureControls MapToMpvPictureControls(const ColorControl& color) {
  MpvPictureControls mpv;
  mpv.Brightness = AroundNeutral(color.Brightness, 0, 750, 10000);
  mpv.Contrast = AroundNeutral(color.Contrast, 0, 10000, 20000);
  mpv.Hue = AroundNeutral(color.Hue, -180, 0, 180);
  mpv.Saturation = color.ColorEnable ? AroundNeutral(color.Saturation, 0, 10000, 20000) : -100;
  return mpv;
}

std::string PictureControlsFilterChain(const MpvPictureControls& controls) {
  // mpv's contrast is a gain on each channel about black (-100 is black),
  // which libavfilter's eq contrast (about mid-grey) is not: a channel gain.
  std::string chain;
  const auto add = [&chain](const std::string& filter) {
    if (!chain.empty()) chain += ',';
    chain += filter;
  };
  if (controls.Contrast != 0) {
    const std::string gain = Fixed((controls.Contrast + 100) / 100.0);
    add("colorchannelmixer=rr=" + gain + ":gg=" + gain + ":bb=" + gain);
  }
  if (controls.Brightness != 0 || controls.Saturation != 0) {
    add("eq=brightness=" + Fixed(controls.Brightness / 100.0) +
        ":saturation=" + Fixed((controls.Saturation + 100) / 100.0));
  }
  if (controls.Hue != 0) add("hue=h=" + Fixed(-controls.Hue * 1.8));
  return chain;
}

}  // namespace tandomo
