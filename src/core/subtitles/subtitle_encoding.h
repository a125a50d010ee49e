#pragma once
// The encoding a subtitle file's cues are shown in, decided once per file:
// UTF-8 when every cue text is valid UTF-8, else the Cyrillic single-byte
// code page a charset detector names (CP1251, KOI8-R, KOI8-U, CP866,
// ISO-8859-5), else CP1251. The cue bytes themselves stay as the file holds
// them; only what is shown is decoded.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/text_encoding.h"
#include "core/subtitles/subtitle_cue.h"
#include "core/subtitles/wide_text.h"

namespace tandomo {

// Names the charset of a text (the detector's own name, "" when it cannot
// tell).
using CharsetGuesser = std::function<std::string(std::string_view text)>;

// The cue texts the detector is shown: at most this many bytes.
inline constexpr size_t kEncodingSampleBytes = 8 * 1024;

// `forced`, when set, wins. Without a guesser every text that is not UTF-8
// is CP1251.
TextEncoding DecideSubtitleEncoding(const SubtitleTrack& track, const CharsetGuesser& guess,
                                    std::optional<TextEncoding> forced = std::nullopt);

// The name the subtitle page gives the loaded file's encoding: the wide form
// its text has on disk ("UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"),
// else the name of the encoding its cues are shown in.
std::string ShownEncodingName(WideForm fileForm, TextEncoding shown);

// The store's value (under the program's key of the class root) that forces
// one encoding for every subtitle file.
inline constexpr const char* kSubtitleEncodingValue = "SubtitleEncoding";

// The forced encoding kept in the store as a name ("" or an unknown name:
// decided per file).
std::optional<TextEncoding> ForcedEncodingFromSetting(std::string_view value);

}  // namespace tandomo
