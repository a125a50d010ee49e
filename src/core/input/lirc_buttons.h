#pragma once
// The infrared daemon's button presses as remote codes: the daemon sends one
// line "code repeat button remote" per press and per repeat; a text file maps
// button names to the codes of the remote's table.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tandomo {

struct LircPress {
  int Repeat = 0;  // 0 for a fresh press, counting up while held
  std::string Button;
};

// One line of the daemon; nullopt for anything else (its replies to
// commands, broken lines).
std::optional<LircPress> ParseLircLine(std::string_view line);

// "BUTTON code" per line; "#" starts a comment. Names are matched without
// case. Lines that do not read are skipped.
using LircButtonMap = std::map<std::string, int32_t>;
LircButtonMap ParseLircButtonMap(std::string_view text);
// The file written on first use: the common button names of remotes.
std::string DefaultLircButtonMapText();

// The code a poll sees from the presses read since the previous poll: the
// last press read is held; no press means no key (0). A fresh press of the
// key the previous poll saw shows no key for one poll first, so that the
// second press counts as a new one.
class LircCodeTracker {
 public:
  explicit LircCodeTracker(LircButtonMap map) : map_(std::move(map)) {}
  void OnLine(std::string_view line);
  int32_t Poll();

 private:
  LircButtonMap map_;
  std::optional<int32_t> seen_;  // the last mapped press since the poll
  bool fresh_ = false;           // that press was a fresh one
  std::optional<int32_t> owed_;  // a fresh press delayed by one poll
  int32_t last_ = 0;
};

constexpr int32_t kLircNoKey = 0;

}  // namespace tandomo
