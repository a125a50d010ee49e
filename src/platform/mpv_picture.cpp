// The engine's picture: its sizes, the digital zoom, the colour controls and
// the frame grabber of screenshot mode and the software drawing of the video
// area (mpv's software renderer, with the colour controls as a filter while
// it draws).

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/playback/colour_mapping.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_frame_grabber.h"

namespace tandomo {

bool MpvEngine::GetNativeVideoSize(int& width, int& height) const {
  if (state_ == EngineState::Empty || options_.output == Output::AudioOnly) return false;
  int64_t w = GetInt("current-tracks/video/demux-w", 0);
  int64_t h = GetInt("current-tracks/video/demux-h", 0);
  if (w <= 0 || h <= 0) {
    w = GetInt("width", 0);
    h = GetInt("height", 0);
  }
  if (w <= 0 || h <= 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void MpvEngine::RefreshPictureSize() {
  picture_ = {};
  if (options_.output == Output::AudioOnly) return;
  picture_.width = GetInt("width", 0);
  picture_.height = GetInt("height", 0);
  picture_.displayWidth = GetInt("dwidth", 0);
  picture_.displayHeight = GetInt("dheight", 0);
  if (swGrabber_)
    swGrabber_->SetPictureSize(static_cast<int>(picture_.width), static_cast<int>(picture_.height));
}

bool MpvEngine::HasVideo() const {
  return state_ != EngineState::Empty && options_.output != Output::AudioOnly &&
         picture_.width > 0 && picture_.height > 0;
}

bool MpvEngine::GetPictureSize(int& width, int& height) const {
  if (!HasVideo()) return false;
  width = static_cast<int>(picture_.width);
  height = static_cast<int>(picture_.height);
  return true;
}

bool MpvEngine::GetDisplaySize(int& width, int& height) const {
  if (!GetPictureSize(width, height)) return false;
  if (picture_.displayWidth > 0 && picture_.displayHeight > 0) {
    width = static_cast<int>(picture_.displayWidth);
    height = static_cast<int>(picture_.displayHeight);
  }
  return true;
}

void MpvEngine::SetDigitalZoom(int percent) {
  zoom_ = std::clamp(percent, 0, 99);
  // Showing the central (100 - z)% of the picture is a zoom of 100 / (100 - z),
  // and mpv's zoom is a power of two.
  double zoom = std::log2(100.0 / (100.0 - zoom_));
  mpv_set_property(mpv_, "video-zoom", MPV_FORMAT_DOUBLE, &zoom);
}

void MpvEngine::SetColorControl(const ColorControl& color) {
  color_ = ColorControl{std::clamp(color.Brightness, 0, 10000),
                        std::clamp(color.Contrast, 0, 20000), std::clamp(color.Hue, -180, 180),
                        std::clamp(color.Saturation, 0, 20000), color.ColorEnable};
  ApplyVideoProperties();
  ApplyGrabberFilter();
}

void MpvEngine::ApplyVideoProperties() {
  const MpvPictureControls mapped = MapToMpvPictureControls(color_);
  int64_t brightness = mapped.Brightness;
  int64_t contrast = mapped.Contrast;
  int64_t saturation = mapped.Saturation;
  int64_t hue = mapped.Hue;
  mpv_set_property(mpv_, "brightness", MPV_FORMAT_INT64, &brightness);
  mpv_set_property(mpv_, "contrast", MPV_FORMAT_INT64, &contrast);
  mpv_set_property(mpv_, "saturation", MPV_FORMAT_INT64, &saturation);
  mpv_set_property(mpv_, "hue", MPV_FORMAT_INT64, &hue);
}

ColorCaps MpvEngine::GetColorCaps() const {
  const bool picture = options_.output == Output::Render;
  return {picture, picture, picture, picture, picture};
}

void MpvEngine::AttachFrameGrabber(FrameCallback onBuffer) { grabber_ = std::move(onBuffer); }

void MpvEngine::DetachFrameGrabber() {
  // Attaching waits for the next load; detaching stops the frames at once, so
  // that the owner of the callback may go right after.
  grabber_ = nullptr;
  activeGrabber_ = nullptr;
  if (swGrabber_) swGrabber_->StopFrames();
}

void MpvEngine::PrepareFrameGrabber() {
  // Every frame for the grabber: a late one is waited for, not dropped.
  if (!preloadPath_.empty()) {
    // Without waiting for the core, as SetRate says.
    const char* framedrop = grabber_ ? "no" : "vo";
    mpv_set_property_async(mpv_, 0, "framedrop", MPV_FORMAT_STRING, &framedrop);
  } else {
    mpv_set_property_string(mpv_, "framedrop", grabber_ ? "no" : "vo");
  }
  if (options_.output != Output::Render || !rendererSwitch_) return;
  if (grabber_) {
    swGrabber_.reset();  // a fresh one for the callback attached now
    rendererSwitch_(false);
    swGrabber_ = std::make_unique<MpvFrameGrabber>(mpv_, grabber_);
    if (!swGrabber_->Valid()) {
      swGrabber_.reset();
      rendererSwitch_(true);
    }
  } else if (swGrabber_) {
    swGrabber_.reset();
    rendererSwitch_(true);
  }
  ApplyGrabberFilter();
}

void MpvEngine::SetSoftwareDrawing(bool software) {
  softwareDrawing_ = software;
  // Scaling to the area is most of the software renderer's work: bilinear
  // costs a tenth less of the whole playback than the default bicubic and
  // looks the same at the sizes a window shows.
  if (software) {
    mpv_set_property_string(mpv_, "zimg-scaler", "bilinear");
    mpv_set_property_string(mpv_, "sws-scaler", "bilinear");
  }
  ApplyGrabberFilter();
}

void MpvEngine::ApplyGrabberFilter() {
  // The software renderer ignores the picture controls: the same values as
  // a filter while it draws.
  const std::string graph = swGrabber_ || softwareDrawing_
                                ? PictureControlsFilterChain(MapToMpvPictureControls(color_))
                                : std::string();
  if (graph == grabberFilter_) return;
  if (!grabberFilter_.empty()) Command({"vf", "remove", "@picture-controls"});
  grabberFilter_ = graph;
  if (!graph.empty()) Command({"vf", "add", "@picture-controls:lavfi=[" + graph + "]"});
}

}  // namespace tandomo
