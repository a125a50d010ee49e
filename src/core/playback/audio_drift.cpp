#include "core/playback/audio_drift.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tandomo {

void AudioDriftControl::Restart(bool afterSeek) {
  readingsMs_.clear();
  factor_ = 1.0;
  estimateMs_ = 0;
  takenOutMs_ = 0;
  learning_ = afterSeek;
}

EngineTime AudioDriftControl::SeekLead(double videoRate) const {
  return std::llround(lagMs_ * std::max(0.0, videoRate) * static_cast<double>(kEngineTicksPerMs));
}

double AudioDriftControl::Observe(EngineTime drift, double videoRate) {
  if (videoRate != rate_) {
    rate_ = videoRate;
    readingsMs_.clear();
    factor_ = 1.0;
    estimateMs_ = 0;
    takenOutMs_ = 0;
  }
  // Over the tick since the last reading the nudge moved the track by
  // (factor - 1) x rate x tick ms of media time: the older readings are
  // carried forward by that much.
  const double takenOutMs = (factor_ - 1.0) * videoRate * kTickMs;
  for (double& reading : readingsMs_) reading -= takenOutMs;
  if (!readingsMs_.empty()) takenOutMs_ += takenOutMs;
  const double readingMs = static_cast<double>(drift) / static_cast<double>(kEngineTicksPerMs);
  if (static_cast<int>(readingsMs_.size()) == kReadings) readingsMs_.erase(readingsMs_.begin());
  readingsMs_.push_back(readingMs);
  const int count = static_cast<int>(readingsMs_.size());
  if (count < kFirstEstimate) return factor_;
  estimateMs_ = std::accumulate(readingsMs_.begin(), readingsMs_.end(), 0.0) / count;
  if (learning_ && count == kReadings && videoRate > 0) {
    learning_ = false;
    // Where the track landed: the estimate plus what the nudges have taken
    // out since. Half a step at a time: one unlucky seek does not set the
    // lead.
    const double landedMs = estimateMs_ + takenOutMs_;
    lagMs_ = std::clamp(lagMs_ + landedMs / videoRate / 2, -kMaxSeekLagMs, kMaxSeekLagMs);
  }
  if (videoRate <= 0) {
    factor_ = 1.0;
    return factor_;
  }
  double wanted = 1.0;
  if (std::abs(estimateMs_) > kDeadbandMs) {
    // The track gains rate x nudge ms of media time per ms of playback.
    const double nudge = estimateMs_ / (videoRate * kCorrectionMs);
    wanted = 1.0 + std::copysign(std::clamp(std::abs(nudge), kMinNudge, kMaxNudge), nudge);
  }
  // A step at a time: the audio output still plays what it holds at the old
  // speed while the track's position is already counted at the new one.
  factor_ = std::clamp(wanted, factor_ - kMaxNudgeStep, factor_ + kMaxNudgeStep);
  return factor_;
}

}  // namespace tandomo
