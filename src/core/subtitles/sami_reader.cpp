#include "core/subtitles/sami_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/subtitle_text_edit.h"
#include "core/subtitles/time_text.h"
#include "core/subtitles/track_refill.h"

namespace tandomo {

namespace {

constexpr std::string_view kSyncTag = "<sync start=";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "<sync start=" of the line, letters compared without case.
size_t FindSyncTag(std::string_view line) {
  static_assert(kSyncTag.size() == 12);
  const char* const p = line.data();
  const size_t n = line.size();
  for (size_t i = 0; n - i >= kSyncTag.size();) {
    const void* hit = std::memchr(p + i, '<', n - i - (kSyncTag.size() - 1));
    if (hit == nullptr) break;
    i = static_cast<size_t>(static_cast<const char*>(hit) - p);
    if (MatchesWordNoCase<8>(p + i, "<sync st", "\0\x20\x20\x20\x20\0\x20\x20") &&
        MatchesWordNoCase<4>(p + i + 8, "art=", "\x20\x20\x20\0")) {
      return i;
    }
    ++i;
  }
  return std::string_view::npos;
}

// The start time of a SYNC tag: the first run of digits after `tag` on the
// same line, in milliseconds. A line with no digit after the tag gives 0.
Result<TimeValue> SyncStartTime(std::string_view line, size_t tag) {
  size_t begin = tag + kSyncTag.size();  // the tag itself has no digit
  while (begin < line.size() && !IsDigit(line[begin])) ++begin;
  size_t end = begin;
  while (end < line.size() && IsDigit(line[end])) ++end;
  const std::string_view digits = line.substr(begin, end - begin);
  int64_t ms = 0;
  for (const char c : digits) {
    ms = ms * 10 + (c - '0');
    if (ms > INT32_MAX) {
      return Error{ErrorCode::InvalidValue,
                   "'" + std::string(digits) + "' is not a valid integer value"};
    }
  }
  return PositionToTime(ms);
}

// CleanSamiText, written into `text`: the steps are, in their order, each
// run of "<BR>" tags to one CR LF and "&quot;" to a double quote; every
// "<...>" block removed (an unmatched '<' stays with all that follows it);
// "&nbsp;" deleted until none is left; tabs removed; controls and blanks
// trimmed from both ends. They run as one pass over the raw text, each step
// taking what the step before gives.
// The text is written into `scratch`, which only grows, so that one buffer
// serves every cue of a file.
class SamiCleaner {
 public:
  SamiCleaner(std::string_view raw, std::string& scratch)
      : raw_(raw), p_(raw.data()), n_(raw.size()) {
    if (scratch.size() < n_) scratch.resize(n_);  // no step makes the text longer
    out_ = scratch.data();
  }

  // The cleaned text, in the scratch buffer.
  std::string_view Run() {
    size_t i = 0;
    while (i < n_) {
      // Text outside blocks: runs of ordinary characters go as they are.
      const size_t j = NextSpecial(i);
      std::memcpy(out_ + written_, p_ + i, j - i);
      written_ += j - i;
      i = j;
      if (i == n_) break;
      if (p_[i] == '<' && !AtBreak(i)) {
        const size_t end = BlockEnd(i);
        if (end == std::string_view::npos) {
          Plain(i);  // no '>' closes it: the rest stays
          break;
        }
        i = end + 1;
        continue;
      }
      i = Step(i);
    }
    size_t size = written_;
    if (tabs_) size = static_cast<size_t>(std::remove(out_, out_ + size, '\t') - out_);
    return TrimmedOfControls(std::string_view(out_, size));
  }

 private:
  // The characters each step looks at: '<' (breaks and blocks), '&' ("&quot;"
  // and "&nbsp;"), ';' (the end of "&nbsp;") and the tab.
  size_t NextSpecial(size_t i) const {
    static constexpr std::array<bool, 256> kSpecial = [] {
      std::array<bool, 256> special{};
      for (const unsigned char c : {'<', '&', ';', '\t'}) special[c] = true;
      return special;
    }();
#if defined(__SSE2__)
    // Sixteen bytes at a time: texts run far longer than their few markups.
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i semicolon = _mm_set1_epi8(';');
    const __m128i tab = _mm_set1_epi8('\t');
    const auto hits = [&](size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + at));
      const __m128i hit =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp)),
                       _mm_or_si128(_mm_cmpeq_epi8(v, semicolon), _mm_cmpeq_epi8(v, tab)));
      return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    if (n_ - i >= 16) {
      for (; i + 16 <= n_; i += 16) {
        if (const unsigned bits = hits(i); bits != 0) {
          return i + static_cast<size_t>(std::countr_zero(bits));
        }
      }
      if (i == n_) return n_;
      // The last few bytes: the sixteen that end the text, less those before i.
      const unsigned bits = hits(n_ - 16) >> (i - (n_ - 16));
      return bits != 0 ? i + static_cast<size_t>(std::countr_zero(bits)) : n_;
    }
#endif
    while (i < n_ && !kSpecial[static_cast<unsigned char>(p_[i])]) ++i;
    return i;
  }

  bool AtBreak(size_t i) const {
    return i <= n_ && n_ - i >= 4 && MatchesWordNoCase<4>(p_ + i, "<br>", "\0\x20\x20\0");
  }

  // The '>' that closes the block opened at `open`: the '>' of a break tag
  // inside the block does not, since the breaks are replaced first.
  size_t BlockEnd(size_t open) const {
    for (size_t from = open + 1; from < n_;) {
      const void* hit = std::memchr(p_ + from, '>', n_ - from);
      if (hit == nullptr) break;
      const size_t close = static_cast<size_t>(static_cast<const char*>(hit) - p_);
      if (close < open + 4 || !AtBreak(close - 3)) return close;
      from = close + 1;
    }
    return std::string_view::npos;
  }

  size_t SkipBreaks(size_t i) const {
    while (AtBreak(i)) i += 4;
    return i;
  }

  // The "&nbsp;" step and the tab flag, for one character let through.
  void Keep(char c) {
    out_[written_++] = c;
    tabs_ |= c == '\t';
    if (c == ';' && written_ >= 6 &&
        MatchesAtNoCase(std::string_view(out_, written_), written_ - 6, "&nbsp;")) {
      written_ -= 6;
    }
  }

  // One character (or break run, or "&quot;") of the replacement step at i,
  // outside blocks; returns the position after it.
  size_t Step(size_t i) {
    if (p_[i] == '<' && AtBreak(i)) {
      Keep('\r');
      Keep('\n');
      return SkipBreaks(i);
    }
    if (p_[i] == '&' && MatchesAtNoCase(raw_, i, "&quot;")) {
      Keep('"');
      return i + 6;
    }
    Keep(p_[i]);
    return i + 1;
  }

  // From i to the end with no block removed.
  void Plain(size_t i) {
    while (i < n_) i = Step(i);
  }

  std::string_view raw_;
  const char* p_;
  size_t n_;
  char* out_ = nullptr;
  size_t written_ = 0;
  bool tabs_ = false;
};

std::string_view CleanSamiTextIn(std::string_view raw, std::string& scratch) {
  return SamiCleaner(raw, scratch).Run();
}

}  // namespace

std::string CleanSamiText(std::string_view raw) {
  std::string scratch;
  return std::string(CleanSamiTextIn(raw, scratch));
}

namespace {

SubtitleLoadResult ReadSami(const std::string& path, SubtitleTrack& track) {
  TrackRefill cues(track);
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;

  // The raw text of the last cue grows here and goes into the cue once it is
  // cleaned (on a failure, as it stands).
  std::string raw;
  std::string scratch;  // for the cleaning, which then gives each cue an exact copy
  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    const size_t tag = FindSyncTag(line);
    if (tag == std::string_view::npos) {
      // The file's line break is dropped: the line joins the raw text directly.
      if (!cues.empty()) raw += line;
      continue;
    }
    const auto start = SyncStartTime(line, tag);
    if (!start) {
      // The new cue is in the track already, with no time and its raw text.
      if (!cues.empty()) TrackRefill::SetText(cues.back(), raw);
      TrackRefill::SetText(cues.Add(), line.substr(tag));
      return RaisedBy(start.error());
    }
    if (!cues.empty()) {
      SubtitleCue& previous = cues.back();
      previous.EndTime = *start;
      raw += line.substr(0, tag);
      TrackRefill::SetText(previous, CleanSamiTextIn(raw, scratch));
    }
    cues.Add().StartTime = *start;
    raw.assign(line.substr(tag));
  }
  if (!in.status().ok()) {
    if (!cues.empty()) TrackRefill::SetText(cues.back(), raw);
    return RaisedBy(in.status().error());
  }
  // The last cue's end is not known yet: 0 until the display gives it the
  // media's duration.
  if (!cues.empty()) {
    TrackRefill::SetText(cues.back(), CleanSamiTextIn(raw, scratch));
    cues.back().EndTime = 0;
  }
  return {};
}

}  // namespace

SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSami(path, track); });
}

}  // namespace tandomo
