#pragma once
// The time text of subtitles and of the time read-outs: "H:MM:SS,mmm".

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/subtitles/subtitle_cue.h"

namespace tandomo {

// "%d:%2.2d:%2.2d,%3.3d" of hours, minutes, seconds and milliseconds.
std::string TimeText(int64_t ms);

// Reads a time text; a failure has the message "'<text>' is not a valid time".
Result<TimeValue> ParseTimeText(std::string_view text);

// ParseTimeText(TimeText(ms)).
Result<TimeValue> PositionToTime(int64_t ms);

// True when the whole line reads as a 32-bit signed integer (decimal with an
// optional sign, or hexadecimal after '$', 'x', 'X', '0x' or '0X').
bool IsCueNumber(std::string_view line);

}  // namespace tandomo
