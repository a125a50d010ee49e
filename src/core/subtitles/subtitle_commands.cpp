/*
 * Applies the user's subtitle choices to a display: shifts typed as text, and a chosen file. Both
 * shift setters parse through CueInteger and write only after it succeeds, so rejected text leaves
 * the old value. A load deactivates the display first, lets the reader fill the track, then picks
 * the current cue from the playback position.
 */
#include "core/subtitles/subtitle_commands.h"

#include <cstdint>

#include "core/settings/integer_text.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

std::optional<int32_t> CueInteger(std::string_view text) {
  if (!IsCueNumber(text)) return std::nullopt;
  return StrToInt(text);
}

std::string ShownTimeShift(const SubtitleDisplay& display) {
  // Widened before negating, because the opposite of -2147483648 does not fit in 32 bits.
  return std::to_string(-static_cast<int64_t>(display.TimeShiftMs));
}

bool ApplyShownTimeShift(SubtitleDisplay& display, std::string_view text) {
  const std::optional<int32_t> value = CueInteger(text);
  if (!value) return false;
  // A delay of -2147483648 has no opposite: it is taken as the largest one.
  display.TimeShiftMs = *value == INT32_MIN ? INT32_MAX : -*value;
  return true;
}

bool ApplyFontShift(SubtitleDisplay& display, std::string_view text) {
  const std::optional<int32_t> value = CueInteger(text);
  if (!value) return false;
  display.FontShift = *value;
  return true;
}

SubtitleLoadResult LoadChosenSubtitle(SubtitleDisplay& display, const std::string& path,
                                      EngineTime position) {
  display.CurrentSubtitleFile.clear();
  display.Active = false;
  SubtitleLoadResult result;
  if (const SubtitleReader reader = ReaderForExtension(path)) {
    result = display.LoadSubtitleFile(path, reader);
    // On this return CurrentSubtitleFile stays empty and no cue is placed.
    if (result.kind == SubtitleLoadResult::Kind::Raised) return result;
  }
  display.CurrentSubtitleFile = path;

  const TimeValue now = CueTimeOf(EngineTimeToMs(position));
  const auto& cues = display.Track().Cues;
  display.CurrentCueIndex = 0;
  // With end times 2000 and 5000 and now at 2000, index 1 is chosen: a cue ending exactly now is
  // over.
  for (size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].EndTime > now) {
      display.CurrentCueIndex = static_cast<int>(i);
      return result;
    }
  }
  if (!cues.empty()) display.Active = false;
  return result;
}

}  // namespace tandomo
