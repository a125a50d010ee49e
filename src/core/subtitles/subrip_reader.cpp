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

// The first " --> ": looked for by its '>', which is rarer than its spaces.
size_t FindArrow(std::string_view line) {
  for (size_t gt = line.find('>'); gt != std::string_view::npos; gt = line.find('>', gt + 1)) {
    if (gt >= 3 && line.substr(gt - 3, kArrow.size()) == kArrow) return gt - 3;
  }
  return std::string_view::npos;
}

SubtitleLoadResult Finish(SubtitleLoadResult result, const char* prefix,
                          const SubtitleTrack& track) {
  result.debugMessage = prefix + std::to_string(track.Cues.size());
  return result;
}

SubtitleLoadResult ReadSubRip(const std::string& path, SubtitleTrack& track) {
  auto opened = OpenForTrack(path, track);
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
  std::string text;
  while (!in.AtEnd()) {
    std::string_view timing;
    while (timing.empty() && !in.AtEnd()) timing = in.ReadLine();
    if (timing.empty()) break;

    // Without " --> " the start text is empty, which never converts.
    const size_t arrow = FindArrow(timing);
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
    // The text grows in `text`, so that the cue gets one exact copy.
    text.assign(in.ReadLine());
    const char* endPrefix = in.AtEnd() ? "1: " : nullptr;
    if (endPrefix == nullptr) {
      // Further lines up to the next counter; empty lines inside a cue vanish.
      std::string_view line = in.ReadLine();
      while (!IsCueNumber(line)) {
        if (!line.empty()) {
          text += "\r\n";
          text += line;
        }
        if (in.AtEnd()) {
          endPrefix = "2: ";
          break;
        }
        line = in.ReadLine();
      }
    }
    cue.Text.assign(text);
    if (endPrefix != nullptr) return done({}, endPrefix);
  }
  return done({}, "3: ");
}

}  // namespace

SubtitleLoadResult LoadSubRip(const std::string& path, SubtitleTrack& track) {
  return GuardedRead(path, [&] { return ReadSubRip(path, track); });
}

}  // namespace tandomo
