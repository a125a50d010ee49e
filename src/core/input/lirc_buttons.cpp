/*
 * Turns the infrared daemon's text lines into codes that a poller reads one at a time.
 * ParseLircButtonMap supplies the names and codes; OnLine looks up each press and remembers the
 * latest, and Poll hands out a code and forgets the press. The map's names and the daemon's both
 * go through Upper, which is what makes the lookup ignore case.
 */
#include "core/input/lirc_buttons.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace tandomo {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::optional<LircPress> ParseLircLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 4) return std::nullopt;
  // The code is only checked to be hex digits and then dropped; the button name identifies the
  // key.
  for (char c : words[0]) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  unsigned repeat = 0;
  const std::string_view r = words[1];
  const auto [end, error] = std::from_chars(r.data(), r.data() + r.size(), repeat, 16);
  // The end test refuses trailing characters: "0a" reads as 10, while "0x1" stops at the x and
  // fails.
  if (error != std::errc() || end != r.data() + r.size() || repeat > 0xFFFF) return std::nullopt;
  return LircPress{static_cast<int>(repeat), std::string(words[2])};
}

LircButtonMap ParseLircButtonMap(std::string_view text) {
  LircButtonMap map;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The comment goes before the words are counted, so "KEY_OK 26 # select" still has two.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    // Only a line of exactly two words reads: the scan stops at a third.
    std::string_view words[3];
    size_t count = 0;
    size_t i = 0;
    while (count < 3) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i == line.size()) break;
      const size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      words[count++] = line.substr(start, i - start);
    }
    if (count != 2) continue;
    int32_t code = 0;
    const std::string_view c = words[1];
    const auto [last, error] = std::from_chars(c.data(), c.data() + c.size(), code);
    if (error != std::errc() || last != c.data() + c.size()) continue;
    // A name given twice keeps its later code.
    map[Upper(words[0])] = code;
  }
  return map;
}

// Several names may share a code, as KEY_OK and KEY_ENTER do. Each code here has a row in the
// remote's code table; one without a row would do nothing there.
std::string DefaultLircButtonMapText() {
  return "# Buttons of the infrared remote and the player's remote codes.\n"
         "# One \"BUTTON code\" per line; names as the infrared daemon sends them.\n"
         "KEY_DOWN 3\n"
         "KEY_ZOOMIN 10\n"
         "KEY_POWER 18\n"
         "KEY_OK 26\n"
         "KEY_ENTER 26\n"
         "KEY_ZOOMOUT 42\n"
         "KEY_ZOOM 50\n"
         "KEY_UP 58\n"
         "KEY_LEFT 67\n"
         "KEY_REWIND 67\n"
         "KEY_PLAY 90\n"
         "KEY_PAUSE 90\n"
         "KEY_PLAYPAUSE 90\n"
         "KEY_SCREEN 106\n"
         "KEY_VOLUMEDOWN 122\n"
         "KEY_NEXT 131\n"
         "KEY_NEXTSONG 131\n"
         "KEY_FORWARD 138\n"
         "KEY_CAMERA 154\n"
         "KEY_LAST 170\n"
         "KEY_BACK 170\n"
         "KEY_PREVIOUS 186\n"
         "KEY_PREVIOUSSONG 186\n"
         "KEY_RIGHT 195\n"
         "KEY_FASTFORWARD 195\n"
         "KEY_STOP 218\n"
         "KEY_PRINT 234\n"
         "KEY_VOLUMEUP 250\n";
}

void LircCodeTracker::OnLine(std::string_view line) {
  const std::optional<LircPress> press = ParseLircLine(line);
  if (!press) return;
  const auto code = map_.find(Upper(press->Button));
  // An unmapped button leaves an earlier press of the same interval in place.
  if (code == map_.end()) return;
  seen_ = code->second;
  fresh_ = press->Repeat == 0;
}

// After a poll returned 26, a fresh press of 26 makes the next poll return 0 and the one after it
// 26. A repeat line is not fresh and returns 26 at once, so a held key shows no gap.
int32_t LircCodeTracker::Poll() {
  int32_t code = kLircNoKey;
  if (owed_) {
    code = *owed_;
    owed_.reset();
  } else if (seen_) {
    if (fresh_ && *seen_ == last_ && last_ != kLircNoKey) {
      owed_ = *seen_;
      code = kLircNoKey;
    } else {
      code = *seen_;
    }
  }
  seen_.reset();
  fresh_ = false;
  last_ = code;
  return code;
}

}  // namespace tandomo
