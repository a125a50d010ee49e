// The engine's comfort controls: the A-B loop, frame steps, the audio delay,
// the volume above the bar's top and the night sound.

#include <mpv/client.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/comfort/sound_steps.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_numbers.h"

namespace tandomo {

using mpv_numbers::EngineTimeToSeconds;
using mpv_numbers::FormatNumber;
using mpv_numbers::SecondsToEngineTime;

void MpvEngine::SetAbLoop(std::optional<EngineTime> a, std::optional<EngineTime> b) {
  const bool both = a.has_value() && b.has_value();
  const auto seconds = [both](std::optional<EngineTime> t) {
    return both ? FormatNumber(EngineTimeToSeconds(*t)) : std::string("no");
  };
  mpv_set_property_string(mpv_, "ab-loop-a", seconds(a).c_str());
  mpv_set_property_string(mpv_, "ab-loop-b", seconds(b).c_str());
  // mpv loops only when it meets B ahead; a B set at the time just shown
  // lies behind the playback by now, so playback goes back to A at once.
  double now = 0;
  if (both && state_ != EngineState::Empty &&
      mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &now) >= 0 &&
      SecondsToEngineTime(now) >= *b)
    SetCurrentPosition(*a);
}

void MpvEngine::FrameStep(bool forward) {
  if (state_ != EngineState::Paused) return;
  if (seekPending_) {
    frameStepAfterSeek_ = forward;
    return;
  }
  // frame-step pauses after its picture; frame-back-step seeks to the
  // picture before the one shown.
  Command({forward ? "frame-step" : "frame-back-step"});
}

void MpvEngine::SetAudioDelayMs(int ms) {
  audioDelayMs_ = ms;
  double seconds = ms / 1000.0;
  mpv_set_property(mpv_, "audio-delay", MPV_FORMAT_DOUBLE, &seconds);
}

void MpvEngine::SetVolumeBoost(int percent) {
  boost_ = std::clamp(percent, 100, 150);
  SetVolume(volume_);
}

void MpvEngine::SetNightSound(bool on) {
  night_ = on;
  mpv_set_property_string(mpv_, "af", on ? kNightAudioFilter : "");
}

}  // namespace tandomo
