#pragma once
// A second start's side of the hand-off: how often, and how far apart, it
// tries to reach the running player before it plays on its own.

#include <functional>

namespace tandomo {

// Tries to reach the running player this many times, this far apart.
inline constexpr int kHandOffAttempts = 10;
inline constexpr int kHandOffSpacingMs = 500;

struct HandOffAttemptSteps {
  // Sends the text; true when a player accepted the connection (it has the
  // text, or may take it late: it is never sent twice).
  std::function<bool()> Send;
  // Claims the marker again; true while a running player still holds the
  // player's role. A player that ended leaves the role to this start.
  std::function<bool()> PlayerStillRuns;
  std::function<void(int milliseconds)> Wait;
};

// True when the text reached the running player (this start then ends);
// false when this start plays on its own: the player ended meanwhile (this
// start holds the role now), or holds the role but never listens.
bool HandOverToRunningPlayer(const HandOffAttemptSteps& steps);

}  // namespace tandomo
