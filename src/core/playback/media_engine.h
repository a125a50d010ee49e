#pragma once
// The operations the player needs of a media engine. Engine time is in 100-ns
// units (milliseconds = time / 10000, truncated); volume is 0..10000 where
// 10000 is full and v - 10000 is the attenuation in hundredths of a decibel;
// rate 1.0 is normal speed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace tandomo {

using EngineTime = int64_t;  // 100-ns units
constexpr EngineTime kEngineTicksPerMs = 10000;

enum class EngineState {
  Empty,    // no media loaded (after UnloadMedia or a failed LoadMedia)
  Stopped,  // media loaded, not started
  Playing,  // playing: the position bar ticks
  Paused,   // loaded and paused: the position bar stands still
};

enum class AspectMode {
  Stretched,  // fill the video area, ignoring the picture's aspect
  LetterBox,  // whole picture, black bars where the shapes differ (default)
  Crop,       // fill the area, cutting off what spills over
};

// Picture controls in the units of the old overlay mixer.
struct ColorControl {
  int Brightness = 750;   // 0..10000, 750 neutral
  int Contrast = 10000;   // 0..20000, 10000 neutral
  int Hue = 0;            // -180..180 degrees
  int Saturation = 10000; // 0..20000, 10000 neutral
  bool ColorEnable = true;
};

struct EngineEvents {
  // End of stream reached by playing, never raised for a stop or a failed load.
  std::function<void()> OnGraphComplete;
  // The engine started (true) or paused / stopped / unloaded (false).
  std::function<void(bool playing)> OnPlayingChanged;
  // A new picture is ready to be drawn (video output engines only).
  std::function<void()> OnFrameReady;
};

class MediaEngine {
 public:
  virtual ~MediaEngine() = default;

  void SetEvents(EngineEvents events) { events_ = std::move(events); }

  // Graph.
  virtual void UnloadMedia() = 0;
  virtual void RecreateGraph() = 0;
  virtual Status LoadMedia(const std::string& path) = 0;
  virtual Status StartPlayback() = 0;
  virtual void PausePlayback() = 0;
  virtual EngineState State() const = 0;
  virtual int GetVolume() const = 0;
  virtual void SetVolume(int volume) = 0;
  virtual double GetRate() const = 0;
  virtual void SetRate(double rate) = 0;
  virtual EngineTime GetCurrentPosition() const = 0;
  virtual EngineTime GetDuration() const = 0;
  // Absolute seek; the stop position stays.
  virtual void SetCurrentPosition(EngineTime position) = 0;
  // Native picture size; false (and width, height untouched) without video.
  virtual bool GetNativeVideoSize(int& width, int& height) const = 0;

  // Video window controls that map onto the engine.
  virtual void SetAspectMode(AspectMode mode) = 0;
  virtual AspectMode GetAspectMode() const = 0;
  virtual void SetDigitalZoom(int percent) = 0;  // 0..99
  virtual int GetDigitalZoom() const = 0;
  virtual void SetColorControl(const ColorControl& color) = 0;
  virtual ColorControl GetColorControl() const = 0;
  virtual void RestoreColorDefaults() { SetColorControl(ColorControl{}); }

  // Frame grabber: effective at the next LoadMedia.
  using FrameCallback = std::function<void(const uint8_t* buffer, size_t length, int width,
                                           int height, int stride)>;
  virtual void AttachFrameGrabber(FrameCallback onBuffer) = 0;
  virtual void DetachFrameGrabber() = 0;

  // Filters: the stages of the running chain, as names.
  virtual std::vector<std::string> ListFilters() const = 0;

 protected:
  void RaiseGraphComplete() {
    if (events_.OnGraphComplete) events_.OnGraphComplete();
  }
  void RaisePlayingChanged(bool playing) {
    if (events_.OnPlayingChanged) events_.OnPlayingChanged(playing);
  }
  void RaiseFrameReady() {
    if (events_.OnFrameReady) events_.OnFrameReady();
  }

 private:
  EngineEvents events_;
};

}  // namespace tandomo
