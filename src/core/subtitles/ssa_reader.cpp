#include "core/subtitles/ssa_reader.h"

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
  std::string converted(text.substr(0, dot));
  converted += ',';
  converted += text.substr(dot + 1, digits);
  if (digits > 0 && digits < 3) converted.append(3 - digits, '0');
  converted += text.substr(digitsEnd);
  return ParseTimeText(converted);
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
  std::string text = RemoveBlocks(raw, '{', '}');
  text = DeleteAllNoCase(text, "&nbsp;");
  text = ReplaceAllNoCase(text, "\\n", "\r\n");
  text = ReplaceAllNoCase(text, "&quot;", "\"");
  return std::string(TrimControls(text));
}

SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track) {
  track.Cues.clear();
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;

  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    if (!IsDialogueLine(line)) continue;
    track.Cues.emplace_back();
    SubtitleCue& cue = track.Cues.back();

    const auto start = ParseSsaTime(SecondField(line));
    if (!start) return ReportedSilently();
    cue.StartTime = *start;

    // Everything up to and including the first comma goes; the end time is
    // then the second field of what is left.
    const size_t firstComma = line.find(',');
    const std::string_view shortened =
        firstComma == std::string_view::npos ? line : line.substr(firstComma + 1);
    const auto end = ParseSsaTime(SecondField(shortened));
    if (!end) return ReportedSilently();
    cue.EndTime = *end;

    cue.Text = CleanSsaText(TextField(shortened));
  }
  if (!in.status().ok()) return RaisedBy(in.status().error());
  return {};
}

}  // namespace tandomo
