#include "core/subtitles/ssa_reader.h"

#include <algorithm>
#include <cstddef>

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/subtitle_text_edit.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

namespace {

constexpr std::string_view kDialogue = "dialogue:";
constexpr std::string_view kEmptyField = ",,";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between the first and the second comma; empty when the line has
// fewer than two commas (an empty time never converts).
std::string_view SecondField(std::string_view line) {
  const size_t first = line.find(',');
  if (first == std::string_view::npos) return {};
  const size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos) return {};
  return line.substr(first + 1, second - first - 1);
}

// "H:MM:SS.hh": the first '.' becomes ',' and the digits after it, a decimal
// fraction of a second, are made three digits long with zeros on the right.
Result<TimeValue> ParseSsaTime(std::string_view text) {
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
// more after the first ",," of that, if any.
std::string_view TextField(std::string_view shortened) {
  std::string_view text;
  if (const size_t pair = shortened.find(kEmptyField); pair != std::string_view::npos) {
    text = shortened.substr(pair + kEmptyField.size());
  } else {
    text = shortened.empty() ? shortened : shortened.substr(1);
  }
  if (const size_t pair = text.find(kEmptyField); pair != std::string_view::npos) {
    text = text.substr(pair + kEmptyField.size());
  }
  return text;
}

bool IsDialogueLine(std::string_view line) {
  return line.size() >= kDialogue.size() && MatchesAtNoCase(line, 0, kDialogue);
}

}  // namespace

std::string CleanSsaText(std::string_view raw) {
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

    const auto start = ParseSsaTime(SecondField(line));
    if (!start) return failed();
    cue.StartTime = *start;

    // Everything up to and including the first comma goes; the end time is
    // then the second field of what is left.
    const size_t firstComma = line.find(',');
    const std::string_view shortened =
        firstComma == std::string_view::npos ? line : line.substr(firstComma + 1);
    const auto end = ParseSsaTime(SecondField(shortened));
    if (!end) return failed();
    cue.EndTime = *end;

    cue.Text = CleanSsaText(TextField(shortened));
  }
  if (!in.status().ok()) return RaisedBy(in.status().error());
  return {};
}

}  // namespace

SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSsa(path, track); });
}

}  // namespace tandomo
