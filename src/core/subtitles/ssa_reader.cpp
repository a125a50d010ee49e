#include "core/subtitles/ssa_reader.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/subtitle_text_edit.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

namespace {

constexpr std::string_view kDialogue = "dialogue:";
constexpr std::string_view kEmptyField = ",,";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Byte loops rather than the library's searches: the fields of an event line
// are a few bytes long, shorter than a search call costs.
size_t FindComma(std::string_view text, size_t from = 0) { return FindByte(text, ',', from); }

// The first ",," at or after `from`.
size_t FindEmptyField(std::string_view text, size_t from = 0) {
  for (size_t comma = FindComma(text, from); comma != std::string_view::npos;
       comma = FindComma(text, comma + 1)) {
    if (comma + 1 < text.size() && text.data()[comma + 1] == ',') return comma;
  }
  return std::string_view::npos;
}

// "H:MM:SS.hh": the first '.' becomes ',' and the digits after it, a decimal
// fraction of a second, are made three digits long with zeros on the right.
// "H:MM:SS.h", with one or two hour digits and one to three digits of the
// fraction, as nearly every script writes its times: read directly.
bool ReadPlainSsaTime(std::string_view text, TimeValue& ms) {
  if (text.size() < 9 || text.size() > 12) return false;
  const size_t hourDigits = text[1] == ':' ? 1 : 2;
  const char* t = text.data();
  const char* rest = t + hourDigits;  // ":MM:SS.f"
  const size_t fraction = text.size() - hourDigits - 7;
  if (rest[0] != ':' || rest[3] != ':' || rest[6] != '.' || fraction < 1 || fraction > 3) {
    return false;
  }
  for (size_t i = 0; i < hourDigits; ++i) {
    if (!IsDigit(t[i])) return false;
  }
  for (const size_t i : {1, 2, 4, 5}) {
    if (!IsDigit(rest[i])) return false;
  }
  int millis = 0;
  for (size_t i = 0; i < 3; ++i) {
    const char c = i < fraction ? rest[7 + i] : '0';
    if (!IsDigit(c)) return false;
    millis = millis * 10 + (c - '0');
  }
  const int hours = hourDigits == 1 ? t[0] - '0' : (t[0] - '0') * 10 + (t[1] - '0');
  const int minutes = (rest[1] - '0') * 10 + (rest[2] - '0');
  const int seconds = (rest[4] - '0') * 10 + (rest[5] - '0');
  if (hours >= 24 || minutes >= 60 || seconds >= 60) return false;
  ms = hours * 3'600'000 + minutes * 60'000 + seconds * 1000 + millis;
  return true;
}

Result<TimeValue> ParseSsaTime(std::string_view text) {
  if (TimeValue ms; ReadPlainSsaTime(text, ms)) return ms;
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return ParseTimeText(text);
  size_t digitsEnd = dot + 1;
  while (digitsEnd < text.size() && IsDigit(text[digitsEnd])) ++digitsEnd;
  const size_t digits = digitsEnd - dot - 1;
  const size_t zeros = digits > 0 && digits < 3 ? 3 - digits : 0;
  // Built on the stack: times are short, and this runs twice per event.
  char small[64];
  std::string large;
  char* out = small;
  if (text.size() + zeros > sizeof small) {
    large.resize(text.size() + zeros);
    out = large.data();
  }
  char* at = std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(digitsEnd), out);
  out[dot] = ',';
  at = std::fill_n(at, zeros, '0');
  at = std::copy(text.begin() + static_cast<std::ptrdiff_t>(digitsEnd), text.end(), at);
  return ParseTimeText(std::string_view(out, static_cast<size_t>(at - out)));
}

// The text field: what follows the first ",," of the line after its first
// comma (or that line less its first character when it has none), and once
// more after the first ",," of that, if any. No comma of `shortened` stands
// before `firstComma` (npos: it has none).
std::string_view TextField(std::string_view shortened, size_t firstComma) {
  std::string_view text;
  if (const size_t pair =
          firstComma == std::string_view::npos ? firstComma : FindEmptyField(shortened, firstComma);
      pair != std::string_view::npos) {
    text = shortened.substr(pair + kEmptyField.size());
  } else {
    text = shortened.empty() ? shortened : shortened.substr(1);
  }
  if (const size_t pair = FindEmptyField(text); pair != std::string_view::npos) {
    text = text.substr(pair + kEmptyField.size());
  }
  return text;
}

bool IsDialogueLine(std::string_view line) {
  return line.size() >= kDialogue.size() && MatchesAtNoCase(line, 0, kDialogue);
}

}  // namespace

namespace {

// The first '{', '&' or '\\' at or after `from`, or the text's end.
size_t NextSsaSpecial(const char* p, size_t n, size_t from) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i brace = _mm_set1_epi8('{');
  const __m128i amp = _mm_set1_epi8('&');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, brace), _mm_cmpeq_epi8(v, amp)),
                                     _mm_cmpeq_epi8(v, backslash));
    if (const int bits = _mm_movemask_epi8(hit); bits != 0) {
      return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(bits)));
    }
  }
#endif
  while (i < n && p[i] != '{' && p[i] != '&' && p[i] != '\\') ++i;
  return i;
}

// CleanSsaText of a text without override blocks and entities, the usual
// event text: only its line breaks to make, in one pass. False (and `text`
// left unfinished) for any other text.
bool CleanPlainSsaText(std::string_view raw, std::string& text) {
  const char* const p = raw.data();
  const size_t n = raw.size();
  text.clear();
  text.reserve(n);  // "\\n" and CR LF are of one length
  size_t from = 0;
  for (size_t at = NextSsaSpecial(p, n, 0); at < n; at = NextSsaSpecial(p, n, from)) {
    if (p[at] != '\\') return false;
    if (at + 1 < n && (p[at + 1] | 0x20) == 'n') {
      text.append(p + from, at - from).append("\r\n");
      from = at + 2;
    } else {
      text.append(p + from, at + 1 - from);
      from = at + 1;
    }
  }
  text.append(p + from, n - from);
  TrimControls(text);
  return true;
}

}  // namespace

std::string CleanSsaText(std::string_view raw) {
  if (std::string text; CleanPlainSsaText(raw, text)) return text;
  std::string text(raw);
  RemoveBlocks(text, '{', '}');
  DeleteAllNoCase(text, "&nbsp;");
  // "\n" (or "\N") and "&quot;" cannot meet: one pass does both.
  ReplaceAllNoCase(text, {{"\\n", "\r\n"}, {"&quot;", "\""}});
  TrimControls(text);
  return text;
}

namespace {

SubtitleLoadResult ReadSsa(const std::string& path, SubtitleTrack& track) {
  track.Cues.clear();
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  const auto failed = [&] {
    return in.status().ok() ? ReportedSilently() : RaisedBy(in.status().error());
  };

  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    if (!IsDialogueLine(line)) continue;
    track.Cues.emplace_back();
    SubtitleCue& cue = track.Cues.back();

    // The start time is the second field of the line. Everything up to and
    // including the first comma then goes; the end time is the second field
    // of what is left.
    const size_t first = FindComma(line);
    const size_t second = first == std::string_view::npos ? first : FindComma(line, first + 1);
    const size_t third = second == std::string_view::npos ? second : FindComma(line, second + 1);
    const auto field = [&](size_t from, size_t to) {
      return to == std::string_view::npos ? std::string_view()
                                          : line.substr(from + 1, to - from - 1);
    };
    // Plain times are read without building a result first.
    if (const std::string_view text = field(first, second);
        !ReadPlainSsaTime(text, cue.StartTime)) {
      const auto start = ParseSsaTime(text);
      if (!start) return failed();
      cue.StartTime = *start;
    }

    const std::string_view shortened =
        first == std::string_view::npos ? line : line.substr(first + 1);
    if (const std::string_view text = field(second, third); !ReadPlainSsaTime(text, cue.EndTime)) {
      const auto end = ParseSsaTime(text);
      if (!end) return failed();
      cue.EndTime = *end;
    }

    const size_t secondInShortened =
        second == std::string_view::npos || first == std::string_view::npos ? second
                                                                            : second - first - 1;
    cue.Text = CleanSsaText(TextField(shortened, secondInShortened));
  }
  if (!in.status().ok()) return RaisedBy(in.status().error());
  return {};
}

}  // namespace

SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSsa(path, track); });
}

}  // namespace tandomo
