#include "core/playback/periodic_ticks.h"

namespace tandomo {

void Timer3Timer(const Timer3Steps& steps) {
  try {
    if (steps.SpeedTick && !steps.SpeedTick()) return;
    if (steps.TitleTick) steps.TitleTick();
    if (steps.StartExternalAudio) steps.StartExternalAudio();
  } catch (...) {
    // Errors of the tick are not reported.
  }
}

void Timer2Timer(const std::function<void()>& resumeTick) {
  try {
    if (resumeTick) resumeTick();
  } catch (...) {
    // Errors of the resume step are ignored.
  }
}

}  // namespace tandomo
