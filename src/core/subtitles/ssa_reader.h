#pragma once
// Sub Station Alpha (.ssa) scripts: only the "Dialogue:" event lines are read;
// sections and styles are ignored.

#include <string>
#include <string_view>

#include "core/subtitles/subtitle_reader.h"

namespace tandomo {

// The display text of an event's text field: override blocks "{...}" and
// "&nbsp;" vanish, "\n" and "\N" become CR LF, "&quot;" a double quote, and
// spaces and control characters are trimmed from both ends. No other escape
// ("\h") or entity is translated.
std::string CleanSsaText(std::string_view raw);

}  // namespace tandomo
