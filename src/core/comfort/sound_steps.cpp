/*
 * Moves a sound setting by one fixed step per call and clamps it, so a step past either limit
 * stays at that limit.
 */
#include "core/comfort/sound_steps.h"

#include <algorithm>

namespace tandomo {

int StepAudioDelay(int delayMs, int direction) {
  // A direction of 0 steps down too.
  const int step = direction > 0 ? kAudioDelayStepMs : -kAudioDelayStepMs;
  return std::clamp(delayMs + step, -kAudioDelayLimitMs, kAudioDelayLimitMs);
}

int StepVolumeBoost(int percent, int direction) {
  const int step = direction > 0 ? kVolumeBoostStep : -kVolumeBoostStep;
  return std::clamp(percent + step, kVolumeBoostMin, kVolumeBoostMax);
}

}  // namespace tandomo
