#pragma once
// The subtitle commands of the playlist menu and the options page, on the
// display state: the time shift as the user sees it (the delay of the
// subtitles, the opposite sign of TimeShiftMs), the font shift, and loading a
// file the user chose.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/playback/media_engine.h"
#include "core/subtitles/subtitle_display.h"
#include "core/subtitles/subtitle_reader.h"

namespace tandomo {

// An integer as cue numbers are read: optional sign, decimal, or hexadecimal
// after '$' (or 'x', '0x'); nothing else.
std::optional<int32_t> CueInteger(std::string_view text);

// The text the shift boxes show: the delay, -TimeShiftMs.
std::string ShownTimeShift(const SubtitleDisplay& display);
// TimeShiftMs = -(text); false, and nothing changed, for a text that is not
// an integer.
bool ApplyShownTimeShift(SubtitleDisplay& display, std::string_view text);
// FontShift = text; false, and nothing changed, for a text that is not an
// integer.
bool ApplyFontShift(SubtitleDisplay& display, std::string_view text);

// The filter of the subtitle file dialog, and the entry selected at start
// (0-based: all three kinds).
inline constexpr const char* kSubtitleDialogFilter =
    "Smi|*.smi|Srt|*.srt|All (*.smi;*.srt;*.ssa)|*.smi;*.srt;*.ssa|Ssa|*.ssa";
inline constexpr int kSubtitleDialogStartFilter = 2;

// Loading the file the user chose: no subtitle file and inactive first; the
// reader of the extension (".smi", ".srt", ".ssa", case ignored; any other
// runs none and the track keeps its cues); the chosen path becomes the
// current subtitle file (also for other extensions) unless the reader raised
// an error; then the cue at the unshifted position is placed. The result is
// the reader's (Completed when none ran).
SubtitleLoadResult LoadChosenSubtitle(SubtitleDisplay& display, const std::string& path,
                                      EngineTime position);

}  // namespace tandomo
