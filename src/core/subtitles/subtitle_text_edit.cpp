#include "core/subtitles/subtitle_text_edit.h"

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

size_t FindNoCase(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  const char first = pattern[0];
  const bool letter = first >= 'a' && first <= 'z';
  for (size_t pos = 0; pos + pattern.size() <= text.size(); ++pos) {
    const char c = text[pos];
    if ((c == first || (letter && LowerAscii(c) == first)) && MatchesAtNoCase(text, pos, pattern)) {
      return pos;
    }
  }
  return std::string_view::npos;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view pattern,
                             std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (MatchesAtNoCase(text, i, pattern)) {
      out += replacement;
      i += pattern.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string DeleteAllNoCase(std::string_view text, std::string_view pattern) {
  // Without a border in the pattern, deleting in any order ends in the same
  // text, so the deletions can be made as the output grows.
  std::string out;
  out.reserve(text.size());
  const char last = pattern.back();
  for (const char c : text) {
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
