#pragma once
// Numbers as the engine and mpv give them to each other: times in 100 ns
// units against mpv's seconds, and numbers written the same way in every
// locale.

#include <charconv>
#include <cmath>
#include <string>

#include "core/playback/media_engine.h"

namespace tandomo::mpv_numbers {

inline std::string FormatNumber(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

inline EngineTime SecondsToEngineTime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<EngineTime>(std::llround(seconds * 1e7));
}

inline double EngineTimeToSeconds(EngineTime t) { return static_cast<double>(t) / 1e7; }

}  // namespace tandomo::mpv_numbers
