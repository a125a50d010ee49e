/*
 * Turns typed text into milliseconds: the fraction is cut off and scaled first, then the rest is
 * split at colons and summed from the left. Digits checks every piece, and one bad piece refuses
 * the whole text.
 */
#include "core/comfort/time_entry.h"

#include <vector>

namespace tandomo {

namespace {

constexpr int64_t kMaxHours = 100000;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Digits only, at most nine of them.
std::optional<int64_t> Digits(std::string_view s) {
  // Nine digits keep the value below 10^9, so neither this loop nor the sums in ParseGoToTime can
  // overflow int64_t.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

std::optional<int64_t> ParseGoToTime(std::string_view text) {
  text = Trim(text);
  // The fraction belongs to the last field.
  int64_t fractionMs = 0;
  if (const size_t dot = text.find_first_of(".,"); dot != std::string_view::npos) {
    std::string_view fraction = text.substr(dot + 1);
    text = text.substr(0, dot);
    // Digits also refuses a second dot or a colon here, so "1.5:30" is no time.
    if (fraction.empty() || fraction.size() > 3 || !Digits(fraction)) return std::nullopt;
    // The first digit counts hundreds of milliseconds: "5" gives 500, "25" gives 200 + 50.
    int64_t scale = 100;
    for (char c : fraction) {
      fractionMs += (c - '0') * scale;
      scale /= 10;
    }
  }
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t colon = text.find(':', start);
    // Empty text still gives one empty field, which Digits refuses; so ".5" needs its leading 0.
    fields.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (fields.size() > 3) return std::nullopt;
  int64_t seconds = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::optional<int64_t> v = Digits(fields[i]);
    if (!v) return std::nullopt;
    // Fields after the first are minutes or seconds: two digits at most.
    if (i > 0 && (*v >= 60 || fields[i].size() > 2)) return std::nullopt;
    // "1:02:03" runs through 1, 62 and 3723 seconds.
    seconds = seconds * 60 + *v;
  }
  if (seconds > kMaxHours * 3600) return std::nullopt;
  return seconds * 1000 + fractionMs;
}

}  // namespace tandomo
