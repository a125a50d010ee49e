// The infrared daemon's side on arbitrary bytes: up to the first NUL byte the
// button-name file, after it the daemon's stream of lines, where a line "."
// stands for the player's poll. A button file that reads writes back to one
// that reads to the same names; a line that reads rebuilds to the same press;
// a poll sees no key or a code the file names, and a press seen by one poll is
// not seen again by the next one without a line between them (save the fresh
// press of the held key, delayed by one poll).

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/input/lirc_buttons.h"

namespace {

using namespace tandomo;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasSpaceOrHash(std::string_view word) {
  for (char c : word) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '#') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  const std::string_view fileText = all.substr(0, nul);
  const std::string_view stream =
      nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  const LircButtonMap map = ParseLircButtonMap(fileText);
  std::string written;
  std::set<int32_t> codes;
  for (const auto& [name, code] : map) {
    Check(!name.empty() && !HasSpaceOrHash(name));
    for (char c : name)
      Check(std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c));
    written += name + " " + std::to_string(code) + "\n";
    codes.insert(code);
  }
  Check(ParseLircButtonMap(written) == map);

  LircCodeTracker tracker(map);
  bool linesSincePoll = false;
  int32_t previous = kLircNoKey;
  bool owedMaybe = false;  // the previous poll may have held back a press
  size_t at = 0;
  while (at <= stream.size() && !stream.empty()) {
    size_t end = stream.find('\n', at);
    if (end == std::string_view::npos) end = stream.size();
    const std::string_view line = stream.substr(at, end - at);
    at = end + 1;
    if (line == ".") {
      const int32_t code = tracker.Poll();
      Check(code == kLircNoKey || codes.count(code) != 0);
      if (!linesSincePoll && !owedMaybe) Check(code == kLircNoKey);
      owedMaybe = linesSincePoll && code == kLircNoKey && previous != kLircNoKey;
      previous = code;
      linesSincePoll = false;
      continue;
    }
    if (const std::optional<LircPress> press = ParseLircLine(line)) {
      Check(press->Repeat >= 0 && press->Repeat <= 0xFFFF);
      Check(!press->Button.empty());
      for (char c : press->Button) Check(!std::isspace(static_cast<unsigned char>(c)));
      char repeat[8];
      std::snprintf(repeat, sizeof repeat, "%x", static_cast<unsigned>(press->Repeat));
      const std::optional<LircPress> again = ParseLircLine(
          "0000000000000001 " + std::string(repeat) + " " + press->Button + " remote");
      Check(again && again->Repeat == press->Repeat && again->Button == press->Button);
    }
    tracker.OnLine(line);
    linesSincePoll = true;
  }
  return 0;
}
