/*
 * Decides whether a position is worth keeping, stores it as decimal text and reads it back
 * strictly, so that an empty or malformed field yields no position.
 */
#include "core/comfort/resume_point.h"

#include <charconv>

namespace tandomo {

// With a duration of 100000 ms, 94999 is kept and 95000 is not: both products are then 1900000.
bool WorthResuming(int64_t positionMs, int64_t durationMs) {
  if (positionMs < kResumeMinimumMs) return false;
  if (durationMs <= 0) return true;
  // Within the last 5 %: 20 x position >= 19 x duration.
  return positionMs * 20 < durationMs * 19;
}

FileRecord ResumeFields(int64_t positionMs, int64_t durationMs) {
  FileRecord fields;
  fields[kResumePositionField] =
      WorthResuming(positionMs, durationMs) ? std::to_string(positionMs) : "";
  fields[kResumeLengthField] = std::to_string(durationMs > 0 ? durationMs : 0);
  return fields;
}

std::optional<int64_t> ResumePositionOf(const FileRecord& record) {
  const auto it = record.find(kResumePositionField);
  if (it == record.end() || it->second.empty()) return std::nullopt;
  int64_t ms = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [ptr, ec] = std::from_chars(it->second.data(), end, ms);
  // Text left over after the number ("12x"), a value beyond int64_t and a negative one all count
  // as no position.
  if (ec != std::errc() || ptr != end || ms < 0) return std::nullopt;
  return ms;
}

}  // namespace tandomo
