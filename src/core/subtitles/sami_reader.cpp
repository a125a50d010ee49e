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

}  // namespace

std::string CleanSamiText(std::string_view raw) {
  // "<BR><BR>" loses its first four characters until one "<BR>" of each run is left.
  std::string text = CollapseRunsNoCase(raw, "<br>");
  text = ReplaceAllNoCase(text, "<br>", "\r\n");
  text = ReplaceAllNoCase(text, "&quot;", "\"");
  text = RemoveBlocks(text, '<', '>');
  text = DeleteAllNoCase(text, "&nbsp;");
  std::erase(text, '\t');
  return std::string(TrimControls(text));
}

SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track) {
  track.Cues.clear();
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  auto& cues = track.Cues;

  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    const size_t tag = FindSyncTag(line);
    if (tag == std::string_view::npos) {
      // The file's line break is dropped: the line joins the raw text directly.
      if (!cues.empty()) cues.back().Text += line;
      continue;
    }
    cues.emplace_back();
    cues.back().Text = line.substr(tag);
    const auto start = SyncStartTime(line, tag);
    if (!start) return RaisedBy(start.error());
    cues.back().StartTime = *start;
    if (cues.size() > 1) {
      SubtitleCue& previous = cues[cues.size() - 2];
      previous.EndTime = *start;
      previous.Text += line.substr(0, tag);
      previous.Text = CleanSamiText(previous.Text);
    }
  }
  if (!in.status().ok()) return RaisedBy(in.status().error());
  // The last cue's end is not known yet: 0 until the display gives it the
  // media's duration.
  if (!cues.empty()) {
    cues.back().Text = CleanSamiText(cues.back().Text);
    cues.back().EndTime = 0;
  }
  return {};
}

}  // namespace tandomo
