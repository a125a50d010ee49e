#pragma once
// The steps of the 400 ms and 500 ms timers. Like the position tick, each
// swallows its errors: a step that throws ends that tick, the next tick runs
// afresh.

#include <functional>

namespace tandomo {

struct Timer3Steps {
  // Re-applies the chosen speed; false when the speed caption holds no
  // number, which skips the rest of the tick.
  std::function<bool()> SpeedTick;
  std::function<void()> TitleTick;           // the scrolling title
  std::function<void()> StartExternalAudio;  // a pending external audio track
};

// Timer3, every 400 ms: SpeedTick, TitleTick, then the external audio start.
void Timer3Timer(const Timer3Steps& steps);

// Timer2, every 500 ms: the resume step (a pending start position).
void Timer2Timer(const std::function<void()>& resumeTick);

}  // namespace tandomo
