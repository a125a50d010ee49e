#pragma once
// Starting another process without waiting for it.

#include "core/lifecycle/startup_plan.h"

namespace tandomo {

// Starts the command detached. Arguments are handed over as a list, so paths
// with blanks or shell characters arrive whole and are never interpreted.
// Failures are not reported: the caller goes on either way.
void StartDetached(const LaunchCommand& command);

// Raises the process priority for the start-up and gives it back afterwards.
// Best effort: an ordinary user may not raise it, which is fine.
class StartupPriority {
 public:
  void Raise();
  void Restore();

 private:
  bool saved_ = false;
  int savedNice_ = 0;
};

}  // namespace tandomo
