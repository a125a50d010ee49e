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

// CleanSamiText on the text where it stands.
void CleanSamiTextInPlace(std::string& text) {
  // Steps that cannot meet share one pass: each run of "<BR>" tags gives one
  // CR LF, and "&quot;" a double quote.
  ReplaceAllNoCase(text, {{"<br>", "\r\n", true}, {"&quot;", "\""}});
  RemoveBlocks(text, '<', '>');
  DeleteAllNoCase(text, "&nbsp;");
  if (text.find('\t') != std::string::npos) std::erase(text, '\t');
  TrimControls(text);
}

}  // namespace

std::string CleanSamiText(std::string_view raw) {
  std::string text(raw);
  CleanSamiTextInPlace(text);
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
      CleanSamiTextInPlace(raw);
      previous.Text.assign(raw);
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
    CleanSamiTextInPlace(raw);
    cues.back().Text.assign(raw);
    cues.back().EndTime = 0;
  }
  return {};
}

}  // namespace

SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSami(path, track); });
}

}  // namespace tandomo
