#pragma once
// Loaded subtitles: cues in the order the file lists them.

#include <cstdint>
#include <string>
#include <vector>

namespace tandomo {

// Milliseconds since 0:00:00.000; valid values are 0 <= t < 24 h. Times are
// only compared with each other, never added or subtracted.
using TimeValue = int32_t;
constexpr TimeValue kTimeValueLimit = 86'400'000;

struct SubtitleCue {
  TimeValue StartTime = 0;  // shown once the shifted playback time reaches it
  TimeValue EndTime = 0;    // cleared once the shifted playback time reaches it
  std::string Text;         // bytes as the file holds them; lines joined with CR LF
};

struct SubtitleTrack {
  std::vector<SubtitleCue> Cues;  // file order; nothing sorts or merges them
};

// The one track of the process; loading any subtitle file replaces it.
SubtitleTrack& CurrentSubtitleTrack();

}  // namespace tandomo
