/*
 * Edits cue text inside the string that holds it. The replacing and deleting functions copy kept
 * bytes from a read position down to a write position that never passes it, then cut the leftover
 * tail with one resize, so no second buffer is needed. Matching lowers the text's letters but not
 * the pattern's, so a pattern with a capital letter would never match.
 */
#include "core/subtitles/subtitle_text_edit.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace tandomo {

namespace {

// The cast matters where char is signed: bytes above 127 would be negative there and count as
// spaces.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

size_t FindNoCase(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  const char first = pattern[0];
  const bool letter = first >= 'a' && first <= 'z';
  for (size_t pos = 0; pos + pattern.size() <= text.size(); ++pos) {
    // memchr compares exact bytes, so it can skip ahead only when the first character has no
    // upper-case form to miss.
    if (!letter) {
      const void* hit = std::memchr(text.data() + pos, first, text.size() - pos);
      if (hit == nullptr) break;
      pos = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    }
    if (MatchesAtNoCase(text, pos, pattern)) return pos;
  }
  return std::string_view::npos;
}

void ReplaceAllNoCase(std::string& text, std::initializer_list<Replacement> replacements) {
  // Writing never overtakes reading, since no replacement is longer than its
  // pattern. The text between candidates (a pattern's first character) moves
  // in one piece; each pattern's next candidate is looked up only once it has
  // been passed.
  constexpr size_t kMaxPatterns = 4;
  if (replacements.size() > kMaxPatterns) std::abort();
  char* const data = text.data();
  const size_t size = text.size();
  const std::string_view in(data, size);
  size_t candidate[kMaxPatterns];
  const auto nextCandidate = [&](size_t k, size_t from) {
    const void* hit =
        from < size ? std::memchr(data + from, replacements.begin()[k].pattern[0], size - from)
                    : nullptr;
    // The text's size stands for "no candidate left"; once every pattern has it, the tail is moved
    // and the loop ends.
    candidate[k] = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : size;
  };
  for (size_t k = 0; k < replacements.size(); ++k) nextCandidate(k, 0);

  size_t write = 0;
  size_t read = 0;
  for (;;) {
    size_t next = size;
    for (size_t k = 0; k < replacements.size(); ++k) {
      if (candidate[k] < read) nextCandidate(k, read);
      next = std::min(next, candidate[k]);
    }
    if (write != read) std::memmove(data + write, data + read, next - read);
    write += next - read;
    read = next;
    if (read == size) break;

    const Replacement* found = nullptr;
    for (const Replacement& r : replacements) {
      if (MatchesAtNoCase(in, read, r.pattern)) {
        found = &r;
        break;
      }
    }
    if (found == nullptr) {
      data[write++] = data[read++];
      continue;
    }
    read += found->pattern.size();
    // With "<br>" giving CR LF as a whole run, "a<br><br>b" moves read from 1 to 9 and write from
    // 1 to 3, then b lands at 3 and the length becomes 4.
    if (found->wholeRun) {
      while (MatchesAtNoCase(in, read, found->pattern)) read += found->pattern.size();
    }
    std::memmove(data + write, found->by.data(), found->by.size());
    write += found->by.size();
  }
  text.resize(write);
}

void DeleteAllNoCase(std::string& text, std::string_view pattern) {
  const size_t first = FindNoCase(text, pattern);
  if (first == std::string_view::npos) return;
  // Without a border in the pattern, deleting in any order ends in the same
  // text, so the deletions can be made as the kept text grows.
  const char last = pattern.back();
  size_t write = first;
  for (size_t read = first; read < text.size(); ++read) {
    const char c = text[read];
    text[write++] = c;
    // In "&nb&nbsp;sp;" copying starts at 3; the inner match takes write from 9 back to 3, then
    // "sp;" completes a second match at 0 and nothing is left.
    if (LowerAscii(c) == last && write >= pattern.size() &&
        MatchesAtNoCase(std::string_view(text.data(), write), write - pattern.size(), pattern)) {
      write -= pattern.size();
    }
  }
  text.resize(write);
}

void RemoveBlocks(std::string& text, char open, char close) {
  size_t start = text.find(open);
  // The test for npos is needed because npos + 1 wraps to 0, which would search for a close
  // without any open.
  size_t stop = start == std::string::npos ? start : text.find(close, start + 1);
  if (stop == std::string::npos) return;
  size_t write = start;
  size_t read = stop + 1;
  for (;;) {
    start = text.find(open, read);
    stop = start == std::string::npos ? start : text.find(close, start + 1);
    // With no further pair the whole rest is kept, so "a{b}c{d" becomes "ac{d".
    const size_t keepEnd = stop == std::string::npos ? text.size() : start;
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(read),
              text.begin() + static_cast<std::ptrdiff_t>(keepEnd),
              text.begin() + static_cast<std::ptrdiff_t>(write));
    write += keepEnd - read;
    if (stop == std::string::npos) break;
    read = stop + 1;
  }
  text.resize(write);
}

void TrimControls(std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsControlOrSpace(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsControlOrSpace(text[begin])) ++begin;
  // Cutting the end first keeps begin valid; text made only of such characters ends with both at
  // 0, thus empty.
  text.resize(end);
  text.erase(0, begin);
}

}  // namespace tandomo
