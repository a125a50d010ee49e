#pragma once
// A named marker visible to every process of the user, with a reference count:
// each Add increments the count, each Delete decrements it, and the marker is
// gone at 0. The markers are a small table file in the program's runtime
// folder, changed under an exclusive file lock; the folder is cleared with the
// user's session, so a marker left by a process that was killed lasts at most
// until then (or until it is deleted explicitly). Names are matched without
// regard to ASCII case and are at most 255 bytes.
//
// The running player also holds the player's role: an exclusive lock on a
// file beside the table, taken by its claim and given up by its Delete. The
// system drops the lock of a process that ends in any way, so a marker whose
// role nobody holds was left behind by a player that was killed.

#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

inline constexpr const char* kInstanceMarkerName = "VideoM";

// What a start is, decided by InstanceMarker::Claim.
enum class InstanceClaim {
  Player,     // no marker stood: it is added
  TakenOver,  // a marker stood that no running player holds: it is set to one
              // reference, this process's, whatever count it was left with
  HandOff,    // a running player holds the marker: this process takes one
              // reference of its own, given back by its Delete when it ends
};

class InstanceMarker {
 public:
  // The table lives in folder; by default ProgramRuntimeFolder().
  InstanceMarker();
  explicit InstanceMarker(std::string folder);
  ~InstanceMarker();
  InstanceMarker(const InstanceMarker&) = delete;
  InstanceMarker& operator=(const InstanceMarker&) = delete;

  Status Add(std::string_view name);
  // Deleting a marker that does not exist does nothing. A held player's role
  // is given up in the same step.
  Status Delete(std::string_view name);

  // The instance decision for the marker name, in one step under the table's
  // lock, so that of several starts at the same moment one becomes the player
  // and the others hand over to it. A Player or TakenOver start holds the
  // player's role unless another process holds it (a start after "-new" while
  // a player runs: a second player, without the role). Claiming again after
  // a HandOff (the player may have ended meanwhile) takes no second
  // reference.
  Result<InstanceClaim> Claim(std::string_view name);
  bool HoldsRole() const { return roleFd_ >= 0; }
  bool Exists(std::string_view name) const;
  // The reference count; 0 when absent.
  int Count(std::string_view name) const;

 private:
  bool TakeRole();
  void ReleaseRole();

  std::string folder_;
  int roleFd_ = -1;
  bool handOffReference_ = false;  // taken by a HandOff claim
};

}  // namespace tandomo
