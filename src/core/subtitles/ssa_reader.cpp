#include "core/subtitles/ssa_reader.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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
  const size_t n = text.size();
  if (n < 9 || n > 12) return false;
  const char* t = text.data();
  const size_t hourDigits = t[1] == ':' ? 1 : 2;
  const char* rest = t + hourDigits;  // ":MM:SS.f"
  const size_t fraction = n - hourDigits - 7;
  if (rest[0] != ':' || rest[3] != ':' || rest[6] != '.' || fraction < 1 || fraction > 3) {
    return false;
  }
  // Each digit's value, and whether any byte was no digit: tested once, as
  // times are nearly always well formed.
  bool bad = false;
  const auto digit = [&bad](char c) {
    const unsigned value = static_cast<unsigned char>(c) - unsigned{'0'};
    bad |= value > 9;
    return static_cast<int>(value);
  };
  const int hours = hourDigits == 1 ? digit(t[0]) : digit(t[0]) * 10 + digit(t[1]);
  const int minutes = digit(rest[1]) * 10 + digit(rest[2]);
  const int seconds = digit(rest[4]) * 10 + digit(rest[5]);
  int millis = digit(rest[7]) * 100;
  if (fraction > 1) millis += digit(rest[8]) * 10;
  if (fraction > 2) millis += digit(rest[9]);
  if (bad || hours >= 24 || minutes >= 60 || seconds >= 60) return false;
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

// The first eight letters in one compare: setting the 0x20 bit turns the
// upper-case ASCII letters into lower-case ones and no other byte into a
// letter.
bool IsDialogueLine(std::string_view line) {
  static_assert(kDialogue.size() == 9 && kDialogue[8] == ':');
  if (line.size() < kDialogue.size() || line[8] != ':') return false;
  uint64_t word;
  uint64_t letters;
  std::memcpy(&word, line.data(), 8);
  std::memcpy(&letters, kDialogue.data(), 8);
  return (word | 0x2020202020202020u) == letters;
}

// The commas of a line, first to last, found sixteen bytes at a time: an event
// line has a dozen of them among its first few dozen bytes.
class CommaFinder {
 public:
  explicit CommaFinder(std::string_view line)
      : p_(line.data()), n_(line.size()), bits_(Commas(0)) {}

  // The next comma's position, or npos once there is none.
  size_t Next() {
    while (bits_ == 0) {
      if (n_ - block_ <= 16) return std::string_view::npos;
      block_ += 16;
      bits_ = Commas(block_);
    }
    const size_t at = block_ + static_cast<size_t>(std::countr_zero(bits_));
    bits_ &= bits_ - 1;
    return at;
  }

 private:
  // One bit for each comma among the sixteen bytes from `from`.
  uint32_t Commas(size_t from) const {
    const size_t left = n_ - from;
#if defined(__SSE2__)
    if (n_ >= 16) {
      // Near the end, the sixteen bytes that end the line, less those before
      // `from`.
      const size_t at = left >= 16 ? from : n_ - 16;
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + at));
      const auto bits =
          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(','))));
      return bits >> (from - at);
    }
#endif
    uint32_t bits = 0;
    for (size_t i = 0; i < left && i < 16; ++i) {
      bits |= static_cast<uint32_t>(p_[from + i] == ',') << i;
    }
    return bits;
  }

  const char* p_;
  size_t n_;
  size_t block_ = 0;
  uint32_t bits_;
};

// TextField of a line with at least three commas, from its first three
// (`commas` stands after the third): the ",," looked for are two commas in a
// row, one after another among all the commas of the line.
std::string_view TextField(std::string_view line, size_t first, size_t second, size_t third,
                           CommaFinder& commas) {
  size_t pair = std::string_view::npos;
  for (size_t previous = second, comma = third; comma != std::string_view::npos;
       previous = comma, comma = commas.Next()) {
    if (comma == previous + 1) {
      pair = previous;
      break;
    }
  }
  if (pair == std::string_view::npos) {
    // No ",," after the start time, and so none in what the text keeps.
    return TextField(line.substr(first + 1), second - first - 1);
  }
  size_t start = pair + kEmptyField.size();
  size_t previous = commas.Next();
  for (size_t comma = previous == std::string_view::npos ? previous : commas.Next();
       comma != std::string_view::npos; previous = comma, comma = commas.Next()) {
    if (comma == previous + 1) {
      start = comma + 1;
      break;
    }
  }
  return line.substr(start);
}

}  // namespace

namespace {

// The first '{', '&' or '\\' at or after `from`, or the text's end.
size_t NextSsaSpecial(const char* p, size_t n, size_t from) {
  size_t i = from;
#if defined(__SSE2__)
  if (n >= 16) {
    const auto hits = [p](size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')),
                                                    _mm_cmpeq_epi8(v, _mm_set1_epi8('&'))),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
      return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    for (; i + 16 <= n; i += 16) {
      if (const unsigned bits = hits(i); bits != 0) {
        return i + static_cast<size_t>(std::countr_zero(bits));
      }
    }
    if (i == n) return n;
    // The last few bytes: the sixteen that end the text, less those before i.
    const unsigned bits = hits(n - 16) >> (i - (n - 16));
    return bits != 0 ? i + static_cast<size_t>(std::countr_zero(bits)) : n;
  }
#endif
  while (i < n && p[i] != '{' && p[i] != '&' && p[i] != '\\') ++i;
  return i;
}

// CleanSsaText of a text without override blocks and entities, the usual
// event text: only its line breaks to make, in one pass into `scratch` (which
// only grows, so that one buffer serves every event of a file). False for any
// other text.
bool CleanPlainSsaText(std::string_view raw, std::string& scratch, std::string_view& text) {
  const char* const p = raw.data();
  const size_t n = raw.size();
  if (n == 0) {
    text = {};
    return true;
  }
  if (scratch.size() < n) scratch.resize(n);
  char* const out = scratch.data();  // "\\n" and CR LF are of one length: offsets stay
  size_t from = 0;
  for (size_t at = NextSsaSpecial(p, n, 0); at < n; at = NextSsaSpecial(p, n, from)) {
    if (p[at] != '\\') return false;
    if (at + 1 < n && (p[at + 1] | 0x20) == 'n') {
      std::memcpy(out + from, p + from, at - from);
      out[at] = '\r';
      out[at + 1] = '\n';
      from = at + 2;
    } else {
      std::memcpy(out + from, p + from, at + 1 - from);
      from = at + 1;
    }
  }
  std::memcpy(out + from, p + from, n - from);
  text = TrimmedOfControls(std::string_view(out, n));
  return true;
}

// CleanPlainSsaText made in the cue's own text: the raw text copied once and
// its line breaks made in place. False for any other text (the cue's text is
// then to be set anew).
bool SetPlainSsaText(SubtitleCue& cue, std::string_view raw) {
  std::string& text = cue.Text;
  text.assign(raw);
  char* const p = text.data();
  const size_t n = text.size();
  for (size_t at = NextSsaSpecial(p, n, 0); at < n; at = NextSsaSpecial(p, n, at + 1)) {
    if (p[at] != '\\') return false;
    if (at + 1 < n && (p[at + 1] | 0x20) == 'n') {
      p[at] = '\r';
      p[at + 1] = '\n';
      ++at;
    }
  }
  if (const std::string_view kept = TrimmedOfControls(text); kept.size() != n) {
    const auto from = static_cast<size_t>(kept.data() - p);
    text.erase(from + kept.size());
    text.erase(0, from);
  }
  TrackRefill::FitText(cue);
  return true;
}

// CleanSsaText, the result in `scratch`.
std::string_view CleanSsaTextIn(std::string_view raw, std::string& scratch) {
  if (std::string_view text; CleanPlainSsaText(raw, scratch, text)) return text;
  scratch.assign(raw);
  RemoveBlocks(scratch, '{', '}');
  DeleteAllNoCase(scratch, "&nbsp;");
  // "\n" (or "\N") and "&quot;" cannot meet: one pass does both.
  ReplaceAllNoCase(scratch, {{"\\n", "\r\n"}, {"&quot;", "\""}});
  return TrimmedOfControls(scratch);
}

}  // namespace

std::string CleanSsaText(std::string_view raw) {
  std::string scratch;
  return std::string(CleanSsaTextIn(raw, scratch));
}

namespace {

SubtitleLoadResult ReadSsa(const std::string& path, SubtitleTrack& track) {
  TrackRefill cues(track);
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  const auto failed = [&] {
    return in.status().ok() ? ReportedSilently() : RaisedBy(in.status().error());
  };

  std::string scratch;  // for the cleaning, which then gives each cue an exact copy
  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    if (!IsDialogueLine(line)) continue;
    SubtitleCue& cue = cues.Add();

    // The start time is the second field of the line. Everything up to and
    // including the first comma then goes; the end time is the second field
    // of what is left.
    CommaFinder commas(line);
    const size_t first = commas.Next();
    const size_t second = commas.Next();
    const size_t third = commas.Next();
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
    if (const std::string_view text = field(second, third); !ReadPlainSsaTime(text, cue.EndTime)) {
      const auto end = ParseSsaTime(text);
      if (!end) return failed();
      cue.EndTime = *end;
    }

    std::string_view text;
    if (third != std::string_view::npos) {
      text = TextField(line, first, second, third, commas);
    } else {
      const std::string_view shortened =
          first == std::string_view::npos ? line : line.substr(first + 1);
      const size_t secondInShortened =
          second == std::string_view::npos || first == std::string_view::npos ? second
                                                                              : second - first - 1;
      text = TextField(shortened, secondInShortened);
    }
    if (!SetPlainSsaText(cue, text)) TrackRefill::SetText(cue, CleanSsaTextIn(text, scratch));
  }
  if (!in.status().ok()) return RaisedBy(in.status().error());
  return {};
}

}  // namespace

SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSsa(path, track); });
}

}  // namespace tandomo
