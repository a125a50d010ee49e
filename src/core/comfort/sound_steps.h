#pragma once
// The sound controls beyond the volume bar: the delay of the file's own
// audio, in 50 ms steps within +-10 s (the external track keeps its own
// shift), the boost above the bar's top, 100 % to 150 % in 10 % steps, and
// the "night" filter that evens out loud and quiet passages.

namespace tandomo {

inline constexpr int kAudioDelayStepMs = 50;
inline constexpr int kAudioDelayLimitMs = 10000;
inline constexpr int kVolumeBoostMin = 100;
inline constexpr int kVolumeBoostMax = 150;
inline constexpr int kVolumeBoostStep = 10;

// The delay after one step in direction (+1 later, -1 earlier), kept within
// the limits.
int StepAudioDelay(int delayMs, int direction);
// The boost after one step in direction, kept within 100..150.
int StepVolumeBoost(int percent, int direction);

// mpv's audio filter chain of the night sound: a dynamic range compressor
// after a loudness normaliser.
inline constexpr const char* kNightAudioFilter =
    "lavfi-dynaudnorm=f=250:g=31:p=0.5,lavfi-acompressor=threshold=0.1:ratio=4";

}  // namespace tandomo
