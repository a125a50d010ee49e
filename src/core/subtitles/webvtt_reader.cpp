/*
 * Turns a WebVTT file into cues of a track in one forward pass. LoadWebVtt runs ReadWebVtt inside
 * GuardedRead; the loop there looks for a line holding an arrow, has ParseVttTime convert both of
 * its times, then gathers cleaned text lines up to a blank one. Lines without an arrow outside a
 * cue are passed over, which is how headers and identifiers drop out.
 */
#include "core/subtitles/webvtt_reader.h"

#include <optional>
#include <string>

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/track_refill.h"

namespace tandomo {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The length must match exactly, so "5" is no two-digit field. Callers keep the count at nine or
// less, so the value cannot overflow.
std::optional<int64_t> Digits(std::string_view text, size_t count) {
  if (text.size() != count) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The cue text: tags dropped, the common entities undone.
std::string CleanVttLine(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<') {
      const size_t end = line.find('>', i);
      // A tag left open drops the rest of its line; the next line starts afresh.
      if (end == std::string_view::npos) break;
      i = end;
      continue;
    }
    if (line[i] == '&') {
      static const std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&nbsp;", ' '}, {"&quot;", '"'}};
      bool done = false;
      for (const auto& [name, c] : kEntities) {
        // Output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<". An unlisted
        // entity stays as written.
        if (line.substr(i, name.size()) == name) {
          out += c;
          i += name.size() - 1;
          done = true;
          break;
        }
      }
      if (done) continue;
    }
    out += line[i];
  }
  return out;
}

SubtitleLoadResult ReadWebVtt(const std::string& path, SubtitleTrack& track) {
  // Made before the file is opened, so a failed open still leaves the track without its old cues.
  TrackRefill cues(track);
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  while (!in.AtEnd()) {
    const std::string_view line = Trim(in.ReadLine());
    const size_t arrow = line.find("-->");
    if (arrow == std::string_view::npos) continue;
    const std::optional<int64_t> start = ParseVttTime(Trim(line.substr(0, arrow)));
    std::string_view rest = Trim(line.substr(arrow + 3));
    rest = rest.substr(0, rest.find_first_of(" \t"));
    const std::optional<int64_t> end = ParseVttTime(rest);
    std::string text;
    while (!in.AtEnd()) {
      const std::string_view textLine = in.ReadLine();
      if (Trim(textLine).empty()) break;
      if (!text.empty()) text += "\r\n";
      text += CleanVttLine(textLine);
    }
    // Checked only after the text has been consumed, so the lines of a dropped cue are not
    // searched for an arrow.
    if (!start || !end || *start >= kTimeValueLimit || *end >= kTimeValueLimit) continue;
    SubtitleCue& cue = cues.Add();
    cue.StartTime = static_cast<TimeValue>(*start);
    cue.EndTime = static_cast<TimeValue>(*end);
    cue.Text = std::move(text);
  }
  // Cues added before a read error stay in the track.
  if (!in.status().ok()) return RaisedBy(in.status().error());
  return {};
}

}  // namespace

// "01:02:03.500" gives hours 1 and leaves "02:03", so ((1 * 60 + 2) * 60 + 3) * 1000 + 500 =
// 3723500.
std::optional<int64_t> ParseVttTime(std::string_view text) {
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> millis = Digits(text.substr(dot + 1), 3);
  std::string_view clock = text.substr(0, dot);
  int64_t hours = 0;
  const size_t first = clock.find(':');
  const size_t last = clock.rfind(':');
  if (first == std::string_view::npos) return std::nullopt;
  // Two different colons mean an hours field of one to nine digits. A fourth field fails later, as
  // the seconds would then contain a colon.
  if (first != last) {
    if (first == 0 || first > 9) return std::nullopt;
    const std::optional<int64_t> h = Digits(clock.substr(0, first), first);
    if (!h) return std::nullopt;
    hours = *h;
    clock = clock.substr(first + 1);
  }
  const size_t colon = clock.find(':');
  const std::optional<int64_t> minutes = Digits(clock.substr(0, colon), 2);
  const std::optional<int64_t> seconds = Digits(clock.substr(colon + 1), 2);
  if (!millis || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  return ((hours * 60 + *minutes) * 60 + *seconds) * 1000 + *millis;
}

SubtitleLoadResult LoadWebVtt(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadWebVtt(path, track); });
}

}  // namespace tandomo
