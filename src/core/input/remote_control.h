#pragma once
// The TV-card remote: a source of remote codes polled every 200 ms
// (Timer5), the code table and the repeat rule.

#include <cstdint>
#include <optional>
#include <span>

#include "core/input/input_actions.h"

namespace tandomo {

constexpr int kRemotePollMs = 200;

// Where remote codes come from.
class RemoteCodeSource {
 public:
  virtual ~RemoteCodeSource() = default;
  // Loads and initialises the device: the initialisation's result (negative:
  // no remote), or nullopt when the source is not there at all.
  virtual std::optional<int32_t> Initialise() = 0;
  // The code of the key held now (the value of no key when none is).
  virtual int32_t CurrentCode() = 0;
};

struct RemoteCodeRow {
  int32_t Code;
  bool Repeats;  // acts again on every poll while held
  void (*Action)(InputActions& actions);
};

std::span<const RemoteCodeRow> RemoteCodeTable();
bool IsRepeatableRemoteCode(int32_t code);

// Codes 3 and 58: the playlist selection one row down or up, wrapping.
void StepPlaylistSelection(InputActions& actions, int delta);

class RemoteControl {
 public:
  explicit RemoteControl(InputActions& actions) : actions_(actions) {}

  // The first paint: the remote is on when source initialises to zero or
  // more. Null or absent sources leave it off.
  void Initialise(RemoteCodeSource* source);
  // Timer5Timer.
  void Poll();

  bool On() const { return on_; }
  int32_t lastRemoteCode() const { return lastCode_; }

 private:
  InputActions& actions_;
  RemoteCodeSource* source_ = nullptr;
  int32_t lastCode_ = -1;  // LastRemoteCode
  // Decided once by the initialisation, so that a negative code read later
  // (a device's value of no key) does not switch the remote off for good.
  bool on_ = false;
};

}  // namespace tandomo
