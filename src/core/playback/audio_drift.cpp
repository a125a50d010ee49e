#include "core/playback/audio_drift.h"

#include <algorithm>
#include <cmath>

namespace tandomo {

void AudioDriftControl::Restart(bool afterSeek) {
  readings_.clear();
  factor_ = 1.0;
  learning_ = afterSeek;
}

EngineTime AudioDriftControl::SeekLead(double videoRate) const {
  return std::llround(lagMs_ * std::max(0.0, videoRate) * static_cast<double>(kEngineTicksPerMs));
}

double AudioDriftControl::Observe(EngineTime drift, double videoRate) {
  if (videoRate != rate_) {
    rate_ = videoRate;
    readings_.clear();
    factor_ = 1.0;
  }
  readings_.push_back(drift);
  if (static_cast<int>(readings_.size()) < kReadings) return factor_;
  EngineTime sum = 0;
  for (EngineTime reading : readings_) sum += reading;
  readings_.clear();
  const double mean = static_cast<double>(sum) / kReadings;
  const double meanMs = mean / static_cast<double>(kEngineTicksPerMs);
  if (learning_ && videoRate > 0) {
    learning_ = false;
    // Half a step at a time: one unlucky seek does not set the lag.
    lagMs_ = std::clamp(lagMs_ + meanMs / videoRate / 2, 0.0, kMaxSeekLagMs);
  }
  if (std::abs(meanMs) <= kDeadbandMs || videoRate <= 0) {
    factor_ = 1.0;
    return factor_;
  }
  // The track gains rate x nudge ms of media time per ms of playback.
  const double nudge = meanMs / (videoRate * kCorrectionMs);
  const double magnitude = std::clamp(std::abs(nudge), kMinNudge, kMaxNudge);
  factor_ = 1.0 + std::copysign(magnitude, nudge);
  return factor_;
}

}  // namespace tandomo
