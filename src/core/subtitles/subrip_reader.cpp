#include "core/subtitles/subrip_reader.h"

#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_read_outcome.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

namespace {

constexpr std::string_view kArrow = " --> ";

// The first '.' becomes ',' so that "00:01:02.500" reads like "00:01:02,500".
std::string WithDecimalComma(std::string_view text) {
  std::string out(text);
  if (const size_t dot = out.find('.'); dot != std::string::npos) out[dot] = ',';
  return out;
}

SubtitleLoadResult Finish(SubtitleLoadResult result, const char* prefix,
                          const SubtitleTrack& track) {
  result.debugMessage = prefix + std::to_string(track.Cues.size());
  return result;
}

}  // namespace

SubtitleLoadResult LoadSubRip(const std::string& path, SubtitleTrack& track) {
  track.Cues.clear();
  auto opened = SubtitleLineReader::Open(path);
  if (!opened) return RaisedBy(opened.error());
  SubtitleLineReader& in = *opened;
  const auto done = [&](SubtitleLoadResult result, const char* prefix) {
    if (!in.status().ok()) return RaisedBy(in.status().error());
    return Finish(std::move(result), prefix, track);
  };

  // Everything before the first line that is exactly "1" is ignored.
  bool counterFound = false;
  while (!in.AtEnd()) {
    if (in.ReadLine() == "1") {
      counterFound = true;
      break;
    }
  }
  if (!counterFound) return done({}, "3: ");

  // One pass per cue, entered after its counter line.
  while (!in.AtEnd()) {
    std::string_view timing;
    while (timing.empty() && !in.AtEnd()) timing = in.ReadLine();
    if (timing.empty()) break;

    // Without " --> " the start text is empty, which never converts.
    const size_t arrow = timing.find(kArrow);
    const std::string startText =
        arrow == std::string_view::npos ? std::string() : WithDecimalComma(timing.substr(0, arrow));
    const std::string endText = arrow == std::string_view::npos
                                    ? std::string()
                                    : WithDecimalComma(timing.substr(arrow + kArrow.size()));

    track.Cues.emplace_back();
    SubtitleCue& cue = track.Cues.back();
    const auto start = ParseTimeText(startText);
    if (!start) return done(Reported(startText), "3: ");
    cue.StartTime = *start;
    const auto end = ParseTimeText(endText);
    if (!end) return done(Reported(endText), "3: ");
    cue.EndTime = *end;

    // The first text line is kept as it stands, even empty or all digits.
    cue.Text = in.ReadLine();
    if (in.AtEnd()) return done({}, "1: ");

    // Further lines up to the next counter; empty lines inside a cue vanish.
    std::string_view line = in.ReadLine();
    while (!IsCueNumber(line)) {
      if (!line.empty()) {
        cue.Text += "\r\n";
        cue.Text += line;
      }
      if (in.AtEnd()) return done({}, "2: ");
      line = in.ReadLine();
    }
  }
  return done({}, "3: ");
}

}  // namespace tandomo
