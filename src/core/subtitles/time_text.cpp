#include "core/subtitles/time_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tandomo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the time text left to right. Spaces (code 32 only) may stand before
// every number and every separator.
class TimeScanner {
 public:
  explicit TimeScanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  void SkipSpaces() {
    while (at_ != end_ && *at_ == ' ') ++at_;
  }

  // A run of digits, read while the value so far is below 1000; false when no
  // digit stands here.
  bool Number(int& value) {
    SkipSpaces();
    if (at_ == end_ || !IsDigit(*at_)) return false;
    value = 0;
    while (at_ != end_ && IsDigit(*at_) && value < 1000) value = value * 10 + (*at_++ - '0');
    return true;
  }

  // True (and the separator consumed) when `separator` stands here.
  bool Separator(char separator) {
    SkipSpaces();
    if (at_ != end_ && *at_ == separator) {
      ++at_;
      return true;
    }
    return false;
  }

  bool AtEnd() {
    SkipSpaces();
    return at_ == end_;
  }

 private:
  const char* at_;
  const char* end_;
};

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string TimeText(int64_t ms) {
  const long long hours = ms / 3'600'000;
  const int minutes = static_cast<int>((ms % 3'600'000) / 60'000);
  const int seconds = static_cast<int>((ms % 60'000) / 1000);
  const int millis = static_cast<int>(ms % 1000);
  char buffer[48];
  if (ms < 0) {
    const int n = std::snprintf(buffer, sizeof buffer, "%lld:%2.2d:%2.2d,%3.3d", hours, minutes,
                                seconds, millis);
    return std::string(buffer, static_cast<size_t>(n));
  }
  // The same text as that format, without the cost of printf.
  char* out = std::to_chars(buffer, buffer + 24, hours).ptr;
  const auto put = [&out](char c) { *out++ = c; };
  put(':');
  put(static_cast<char>('0' + minutes / 10));
  put(static_cast<char>('0' + minutes % 10));
  put(':');
  put(static_cast<char>('0' + seconds / 10));
  put(static_cast<char>('0' + seconds % 10));
  put(',');
  put(static_cast<char>('0' + millis / 100));
  put(static_cast<char>('0' + millis / 10 % 10));
  put(static_cast<char>('0' + millis % 10));
  return std::string(buffer, out);
}

// "H:MM:SS,mmm" or "HH:MM:SS,mmm" exactly, as subtitle files write their
// times: read directly; any other text goes through the full grammar.
bool ReadPlainTime(std::string_view text, TimeValue& ms) {
  if (text.size() != 11 && text.size() != 12) return false;
  const size_t hourDigits = text.size() - 10;
  const char* t = text.data();
  const char* rest = t + hourDigits;  // ":MM:SS,mmm"
  if (rest[0] != ':' || rest[3] != ':' || rest[6] != ',') return false;
  int hours = 0;
  for (size_t i = 0; i < hourDigits; ++i) {
    if (!IsDigit(t[i])) return false;
    hours = hours * 10 + (t[i] - '0');
  }
  for (const int i : {1, 2, 4, 5, 7, 8, 9}) {
    if (!IsDigit(rest[i])) return false;
  }
  const auto number = [rest](int i, int n) {
    int value = 0;
    for (int k = i; k < i + n; ++k) value = value * 10 + (rest[k] - '0');
    return value;
  };
  const int minutes = number(1, 2);
  const int seconds = number(4, 2);
  if (hours >= 24 || minutes >= 60 || seconds >= 60) return false;
  ms = hours * 3'600'000 + minutes * 60'000 + seconds * 1000 + number(7, 3);
  return true;
}

Result<TimeValue> ParseTimeText(std::string_view text) {
  if (TimeValue ms; ReadPlainTime(text, ms)) return ms;
  TimeScanner scan(text);
  int hours = 0, minutes = 0, seconds = 0, millis = 0;
  bool ok = scan.Number(hours);
  if (ok && scan.Separator(':')) ok = scan.Number(minutes);
  if (ok && scan.Separator(':')) ok = scan.Number(seconds);
  if (ok && scan.Separator(',')) ok = scan.Number(millis);
  ok = ok && scan.AtEnd() && hours < 24 && minutes < 60 && seconds < 60 && millis < 1000;
  if (!ok) {
    return Error{ErrorCode::InvalidValue, "'" + std::string(text) + "' is not a valid time"};
  }
  return TimeValue{hours * 3'600'000 + minutes * 60'000 + seconds * 1000 + millis};
}

Result<TimeValue> PositionToTime(int64_t ms) {
  // The text of a time within one day reads back as that time, and every
  // other text fails; skipping the text for those gives the same results.
  if (ms >= 0 && ms < kTimeValueLimit) return static_cast<TimeValue>(ms);
  return ParseTimeText(TimeText(ms));
}

bool IsCueNumber(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size()) return false;

  size_t hexStart = std::string_view::npos;
  if (line[i] == '$' || line[i] == 'x' || line[i] == 'X') {
    hexStart = i + 1;
  } else if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
    hexStart = i + 2;
  }
  if (hexStart != std::string_view::npos) {
    // The digits give the 32 bits of the number: at most 0xFFFFFFFF.
    if (hexStart == line.size()) return false;
    uint64_t value = 0;
    for (size_t k = hexStart; k < line.size(); ++k) {
      const char c = line[k];
      if (!IsHexDigit(c)) return false;
      const int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      value = value * 16 + static_cast<uint64_t>(digit);
      if (value > 0xFFFF'FFFFu) return false;
    }
    return true;
  }

  bool negative = false;
  if (line[i] == '+' || line[i] == '-') {
    negative = line[i] == '-';
    ++i;
  }
  if (i == line.size()) return false;
  const uint64_t limit = negative ? 2'147'483'648u : 2'147'483'647u;
  uint64_t value = 0;
  for (; i < line.size(); ++i) {
    if (!IsDigit(line[i])) return false;
    value = value * 10 + static_cast<uint64_t>(line[i] - '0');
    if (value > limit) return false;
  }
  return true;
}

}  // namespace tandomo
