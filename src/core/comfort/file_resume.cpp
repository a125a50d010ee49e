/*
 * Ties playback to the file memory: Leaving stores a file's position and length in milliseconds,
 * and StartPosition turns the stored point into a start position.
 */
#include "core/comfort/file_resume.h"

#include "core/comfort/resume_point.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

Status FileResume::Leaving(const std::string& path, EngineTime position, EngineTime duration) {
  if (!Enabled() || path.empty()) return Status::Ok();
  // A live stream (an address without a length) has no place to come back to.
  if (IsStreamAddress(path) && duration <= 0) position = 0;
  return memory_.Update(path, ResumeFields(EngineTimeToMs(position), EngineTimeToMs(duration)));
}

int FileResume::StartPosition(const std::string& path, int pendingStartPosition) const {
  if (pendingStartPosition != -1 || !Enabled()) return pendingStartPosition;
  const std::optional<FileRecord> record = memory_.Find(path);
  if (!record) return pendingStartPosition;
  // A record can exist without giving a resume point, and then the opener's value passes through.
  const std::optional<int64_t> ms = ResumePositionOf(*record);
  if (!ms) return pendingStartPosition;
  // Milliseconds become units of 100 ms, rounded down: 12345 gives 123.
  return static_cast<int>(*ms / 100);
}

}  // namespace tandomo
