/*
 * Converts between engine time and bar units of 100 ms. Tick refreshes the range and position from
 * the engine, and SeekToBar relies on the range the last Tick stored.
 */
#include "core/playback/position_bar.h"

#include <algorithm>
#include <limits>

namespace tandomo {

namespace {

// Rounds down: 1250 ms gives 12 units. Negative times become 0.
int ToBarUnits(int64_t ms) {
  const int64_t units = std::max<int64_t>(ms, 0) / kMsPerPbu;
  return static_cast<int>(std::min<int64_t>(units, std::numeric_limits<int>::max()));
}

}  // namespace

PositionTick PositionBar::Tick(const MediaEngine& engine) {
  EngineTime current = 0;
  EngineTime stop = 0;
  engine.GetPositions(current, stop);
  const EngineTime duration = engine.GetDuration();
  max_ = ToBarUnits(EngineTimeToMs(duration));
  position_ = std::min(ToBarUnits(EngineTimeToMs(current)), max_);
  return PositionTick{EngineTimeToMs(current), EngineTimeToMs(stop)};
}

void PositionBar::SeekToBar(MediaEngine& engine, int p) {
  // With Max 600, p 150 seeks to a quarter of the duration and p 700 is held to 600.
  position_ = std::clamp(p, 0, max_);
  if (max_ <= 0) return;
  const EngineTime duration = engine.GetDuration();
  // The product of a position and a long duration can pass 64 bits.
  const long double target =
      static_cast<long double>(position_) * static_cast<long double>(duration) / max_;
  engine.SetCurrentPosition(static_cast<EngineTime>(target));
}

}  // namespace tandomo
