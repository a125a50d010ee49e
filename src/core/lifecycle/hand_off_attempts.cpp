#include "core/lifecycle/hand_off_attempts.h"

namespace tandomo {

bool HandOverToRunningPlayer(const HandOffAttemptSteps& steps) {
  // The player may be between its claim and its listening: a start that
  // never reached a listening player tries again.
  for (int attempt = 0; attempt < kHandOffAttempts; ++attempt) {
    if (steps.Send()) return true;
    steps.Wait(kHandOffSpacingMs);
    if (!steps.PlayerStillRuns()) return false;
  }
  return false;
}

}  // namespace tandomo
