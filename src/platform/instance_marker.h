#pragma once
// A named marker visible to every process of the user, with a reference count:
// each Add increments the count, each Delete decrements it, and the marker is
// gone at 0. The markers are a small table file in the program's runtime
// folder, changed under an exclusive file lock; the folder is cleared with the
// user's session, so a marker left by a process that was killed lasts at most
// until then (or until it is deleted explicitly). Names are matched without
// regard to ASCII case and are at most 255 bytes.

#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

inline constexpr const char* kInstanceMarkerName = "VideoM";

class InstanceMarker {
 public:
  // The table lives in folder; by default ProgramRuntimeFolder().
  InstanceMarker();
  explicit InstanceMarker(std::string folder);

  Status Add(std::string_view name);
  // Deleting a marker that does not exist does nothing.
  Status Delete(std::string_view name);
  bool Exists(std::string_view name) const;
  // The reference count; 0 when absent.
  int Count(std::string_view name) const;

 private:
  std::string folder_;
};

}  // namespace tandomo
