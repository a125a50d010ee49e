#include "core/comfort/file_resume.h"

#include "core/comfort/resume_point.h"

namespace tandomo {

Status FileResume::Leaving(const std::string& path, EngineTime position, EngineTime duration) {
  if (!Enabled() || path.empty()) return Status::Ok();
  return memory_.Update(path, ResumeFields(EngineTimeToMs(position), EngineTimeToMs(duration)));
}

int FileResume::StartPosition(const std::string& path, int pendingStartPosition) const {
  if (pendingStartPosition != -1 || !Enabled()) return pendingStartPosition;
  const std::optional<FileRecord> record = memory_.Find(path);
  if (!record) return pendingStartPosition;
  const std::optional<int64_t> ms = ResumePositionOf(*record);
  if (!ms) return pendingStartPosition;
  return static_cast<int>(*ms / 100);
}

}  // namespace tandomo
