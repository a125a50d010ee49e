#pragma once
// Where a file opened again starts: the position it was left at, kept per
// file in the file memory as the fields "pos" and "len" (milliseconds),
// unless it was played into its last 5 % (then it starts at the beginning,
// and its record says so by leaving the position out).

#include <cstdint>
#include <optional>

#include "core/playback/file_memory.h"

namespace tandomo {

inline constexpr const char* kResumePositionField = "pos";
inline constexpr const char* kResumeLengthField = "len";
// Positions in the first seconds are not worth a jump.
inline constexpr int64_t kResumeMinimumMs = 5000;

// Whether a file left at positionMs of durationMs starts there next time:
// past kResumeMinimumMs and before the last 5 % (a file of unknown length,
// duration 0, is kept at any later position).
bool WorthResuming(int64_t positionMs, int64_t durationMs);

// The fields to keep for a file left at positionMs: the position, or none
// (an empty "pos") when it is not worth resuming.
FileRecord ResumeFields(int64_t positionMs, int64_t durationMs);

// The position a record starts its file at, if any.
std::optional<int64_t> ResumePositionOf(const FileRecord& record);

}  // namespace tandomo
