#include "core/subtitles/subtitle_text_edit.h"

#include <cstring>

namespace tandomo {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

bool MatchesAtNoCase(std::string_view text, size_t pos, std::string_view pattern) {
  if (pos > text.size() || text.size() - pos < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (LowerAscii(text[pos + i]) != pattern[i]) return false;
  }
  return true;
}

size_t FindNoCaseFrom(std::string_view text, std::string_view pattern, size_t from) {
  if (pattern.empty()) return from <= text.size() ? from : std::string_view::npos;
  const char first = pattern[0];
  const bool letter = first >= 'a' && first <= 'z';
  for (size_t pos = from; pos + pattern.size() <= text.size(); ++pos) {
    if (!letter) {
      // Jump to the next candidate; the patterns in use start with '<', '&' or '\\'.
      const void* hit = std::memchr(text.data() + pos, first, text.size() - pos);
      if (hit == nullptr) break;
      pos = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    }
    if (MatchesAtNoCase(text, pos, pattern)) return pos;
  }
  return std::string_view::npos;
}

size_t FindNoCase(std::string_view text, std::string_view pattern) {
  return FindNoCaseFrom(text, pattern, 0);
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view pattern,
                             std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t hit; (hit = FindNoCaseFrom(text, pattern, from)) != std::string_view::npos;
       from = hit + pattern.size()) {
    out.append(text.substr(from, hit - from));
    out.append(replacement);
  }
  out.append(text.substr(from));
  return out;
}

std::string CollapseRunsNoCase(std::string_view text, std::string_view unit) {
  const std::string pair = std::string(unit) + std::string(unit);
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t hit; (hit = FindNoCaseFrom(text, pair, from)) != std::string_view::npos;
       from = hit + unit.size()) {
    out.append(text.substr(from, hit - from));
  }
  out.append(text.substr(from));
  return out;
}

std::string DeleteAllNoCase(std::string_view text, std::string_view pattern) {
  const size_t first = FindNoCase(text, pattern);
  if (first == std::string_view::npos) return std::string(text);
  // Without a border in the pattern, deleting in any order ends in the same
  // text, so the deletions can be made as the output grows.
  std::string out(text.substr(0, first));
  out.reserve(text.size());
  const char last = pattern.back();
  for (const char c : text.substr(first)) {
    out += c;
    if (LowerAscii(c) == last && out.size() >= pattern.size() &&
        MatchesAtNoCase(out, out.size() - pattern.size(), pattern)) {
      out.resize(out.size() - pattern.size());
    }
  }
  return out;
}

std::string RemoveBlocks(std::string_view text, char open, char close) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = text.find(open, i);
    const size_t stop = start == std::string_view::npos ? start : text.find(close, start + 1);
    if (stop == std::string_view::npos) break;
    out.append(text.substr(i, start - i));
    i = stop + 1;
  }
  out.append(text.substr(i));
  return out;
}

std::string_view TrimControls(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsControlOrSpace(text[begin])) ++begin;
  while (end > begin && IsControlOrSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace tandomo
