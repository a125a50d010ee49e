#include "core/subtitles/sami_reader.h"

#include <cstdint>

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/subtitle_text_edit.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

namespace {

constexpr std::string_view kSyncTag = "<sync start=";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "<sync start=" of the line, letters compared without case.
size_t FindSyncTag(std::string_view line) { return FindNoCase(line, kSyncTag); }

// The start time of a SYNC tag: the first run of digits after `tag` on the
// same line, in milliseconds. A line with no digit after the tag gives 0.
Result<TimeValue> SyncStartTime(std::string_view line, size_t tag) {
  size_t begin = tag;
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
// taking what the step before gives, character by character.
void CleanSamiTextInto(std::string_view raw, std::string& text) {
  const char* const p = raw.data();
  const size_t n = raw.size();
  text.resize(n);  // no step makes the text longer
  char* const out = text.data();
  size_t written = 0;
  bool tabs = false;

  // The "&nbsp;" step, on the text the block step lets through.
  const auto keep = [&](char c) {
    out[written++] = c;
    tabs |= c == '\t';
    if (c == ';' && written >= 6 &&
        MatchesAtNoCase(std::string_view(out, written), written - 6, "&nbsp;")) {
      written -= 6;
    }
  };
  // The replacement step from raw position i: the next character it gives,
  // with i moved past what it read.
  const auto next = [&](size_t& i, char* second) -> char {
    if (p[i] == '<' && MatchesAtNoCase(raw, i, "<br>")) {
      i += 4;
      while (MatchesAtNoCase(raw, i, "<br>")) i += 4;
      *second = '\n';
      return '\r';
    }
    if (p[i] == '&' && MatchesAtNoCase(raw, i, "&quot;")) {
      i += 6;
      return '"';
    }
    return p[i++];
  };

  bool inBlock = false;
  size_t blockStart = 0;  // raw position of the '<' that opened the block
  for (size_t i = 0; i < n;) {
    const size_t at = i;
    char second = 0;
    const char c = next(i, &second);
    if (inBlock) {
      inBlock = c != '>';
    } else if (c == '<') {
      inBlock = true;
      blockStart = at;
    } else {
      keep(c);
      if (second != 0) keep(second);
    }
  }
  if (inBlock) {
    // No '>' closes it: the '<' and everything after it stay as the
    // replacement step gives them.
    for (size_t i = blockStart; i < n;) {
      char second = 0;
      keep(next(i, &second));
      if (second != 0) keep(second);
    }
  }
  text.resize(written);
  if (tabs) std::erase(text, '\t');
  TrimControls(text);
}

}  // namespace

std::string CleanSamiText(std::string_view raw) {
  std::string text;
  CleanSamiTextInto(raw, text);
  return text;
}

namespace {

SubtitleLoadResult ReadSami(const std::string& path, SubtitleTrack& track) {
  track.Cues.clear();
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  auto& cues = track.Cues;

  // The raw text of the last cue grows here and goes into the cue once it is
  // cleaned (on a failure, as it stands).
  std::string raw;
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
      if (!cues.empty()) cues.back().Text = raw;
      cues.emplace_back().Text = line.substr(tag);
      return RaisedBy(start.error());
    }
    if (!cues.empty()) {
      SubtitleCue& previous = cues.back();
      previous.EndTime = *start;
      raw += line.substr(0, tag);
      CleanSamiTextInto(raw, previous.Text);
    }
    cues.emplace_back().StartTime = *start;
    raw.assign(line.substr(tag));
  }
  if (!in.status().ok()) {
    if (!cues.empty()) cues.back().Text = raw;
    return RaisedBy(in.status().error());
  }
  // The last cue's end is not known yet: 0 until the display gives it the
  // media's duration.
  if (!cues.empty()) {
    CleanSamiTextInto(raw, cues.back().Text);
    cues.back().EndTime = 0;
  }
  return {};
}

}  // namespace

SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSami(path, track); });
}

}  // namespace tandomo
