#pragma once
// Text edits shared by the SAMI and SSA cleaners, made in place. Searches
// compare ASCII letters without regard to case; bytes above 127 (code page
// 1251 letters) match only themselves. Each edit gives the same result as
// repeating "find the first match from the start of the text and change it"
// until no match is left, in one pass over the text.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace tandomo {

inline char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// True when `pattern` (lower-case) stands in `text` at `pos`.
inline bool MatchesAtNoCase(std::string_view text, size_t pos, std::string_view pattern) {
  if (pos > text.size() || text.size() - pos < pattern.size()) return false;
  const char* at = text.data() + pos;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (LowerAscii(at[i]) != pattern.data()[i]) return false;
  }
  return true;
}

// True when the N bytes at `at` (four or eight) are `pattern` (lower-case)
// in any case, compared as one word: `letters` has 0x20 where the pattern has
// a letter, and setting that bit turns an upper-case ASCII letter into its
// lower-case one and no other byte into a letter. (The word is loaded whole:
// filling part of a wider one would stall its load.)
template <size_t N>
bool MatchesWordNoCase(const char* at, const char* pattern, const char* letters) {
  static_assert(N == 4 || N == 8);
  using Word = std::conditional_t<N == 8, uint64_t, uint32_t>;
  const auto load = [](const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  };
  return (load(at) | load(letters)) == load(pattern);
}

// Position of the first `c` at or after `from`, or npos. Eight bytes at a
// time: the fields and cue texts searched are a few dozen bytes long, where a
// library call costs more than the search.
inline size_t FindByte(std::string_view text, char c, size_t from = 0) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  const char* const p = text.data();
  const size_t n = text.size();
  size_t i = from;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    const uint64_t x = word ^ pattern;  // a zero byte where c stands
    // The lowest byte that is zero sets its high bit here (bytes above it
    // may be wrong, which does not matter for the first).
    const uint64_t zero = (x - kOnes) & ~x & kHighs;
    if (zero != 0) return i + static_cast<size_t>(__builtin_ctzll(zero) >> 3);
  }
  for (; i < n; ++i) {
    if (p[i] == c) return i;
  }
  return std::string_view::npos;
}

// Position of the first occurrence of `pattern` (lower-case), or npos.
size_t FindNoCase(std::string_view text, std::string_view pattern);

struct Replacement {
  std::string_view pattern;  // lower-case, starting with a character that is not a letter
  std::string_view by;       // no longer than the pattern
  // A run of patterns in a row is replaced as one ("<br><br>" gives one CR LF).
  bool wholeRun = false;
};

// Replaces every occurrence of the patterns, left to right. The patterns may
// not overlap one another or themselves other than end to end, and no
// replacement text may help to form a new occurrence (true of CR LF and '"').
void ReplaceAllNoCase(std::string& text, std::initializer_list<Replacement> replacements);

// Deletes `pattern` (lower-case, with no prefix that is also its suffix, such
// as "&nbsp;") until none is left, including occurrences that deleting others
// brings together ("&nb&nbsp;sp;" loses both).
void DeleteAllNoCase(std::string& text, std::string_view pattern);

// While the text holds `open` with `close` somewhere after it, deletes the
// characters from the first `open` through the first `close` after it. An
// unmatched `open` or `close` stays.
void RemoveBlocks(std::string& text, char open, char close);

// Removes all characters with a code of 32 or less from both ends.
void TrimControls(std::string& text);

// The text without the characters with a code of 32 or less at either end.
inline std::string_view TrimmedOfControls(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (end > begin && static_cast<unsigned char>(end[-1]) <= 32) --end;
  while (begin < end && static_cast<unsigned char>(*begin) <= 32) ++begin;
  return {begin, static_cast<size_t>(end - begin)};
}

}  // namespace tandomo
