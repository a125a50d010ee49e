#pragma once
// The position bar under the video: Min 0, Max the duration and Position the
// current time, both in position-bar units (PBU) of 100 ms. While the media
// plays a 100 ms timer calls Tick; a release of the left button on the bar
// calls SeekToBar.

#include <cstdint>

#include "core/playback/media_engine.h"

namespace tandomo {

constexpr int kPositionBarIntervalMs = 100;  // TimerInterval
constexpr int64_t kMsPerPbu = 100;

// What a tick hands to the OnTimer handler, in milliseconds.
struct PositionTick {
  int64_t CurrentPos = 0;
  int64_t StopPos = 0;
};

class PositionBar {
 public:
  int Min() const { return 0; }
  int Max() const { return max_; }
  int Position() const { return position_; }

  // Max = duration ms / 100, Position = current ms / 100; returns the current
  // and stop positions in ms.
  PositionTick Tick(const MediaEngine& engine);

  // Position = p (held to 0..Max) and a seek to p x duration / Max. With Max 0
  // (nothing loaded, or media shorter than one unit) there is nothing to seek
  // in and the engine is left alone.
  void SeekToBar(MediaEngine& engine, int p);

  // Puts the bar back at 0 with Max 0 (no media).
  void Reset() {
    max_ = 0;
    position_ = 0;
  }

 private:
  int max_ = 0;
  int position_ = 0;
};

}  // namespace tandomo
