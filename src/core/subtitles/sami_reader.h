#pragma once
// SAMI (.smi) files, read without parsing the markup: each line with
// "<sync start=" starts a cue, and everything up to the next such tag is the
// cue's text.

#include <string>
#include <string_view>

#include "core/subtitles/subtitle_reader.h"

namespace tandomo {

// The display text of a cue's raw markup: runs of "<br>" become one CR LF,
// "&quot;" a double quote, tags and "&nbsp;" vanish, tabs go, and spaces and
// control characters are trimmed from both ends. No other entity is decoded.
std::string CleanSamiText(std::string_view raw);

}  // namespace tandomo
