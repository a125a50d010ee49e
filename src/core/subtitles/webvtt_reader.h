#pragma once
// WebVTT (.vtt) files found beside a video: each cue's timing line
// ("00:01.000 --> 00:04.000", hours optional, settings after it ignored) and
// the text lines after it up to an empty line; tags (<i>, <c.x>, <00:02.000>)
// dropped, &amp; &lt; &gt; &nbsp; undone, lines joined with CR LF. A header,
// NOTE, STYLE and REGION blocks and cue identifiers are skipped; a timing
// line that does not convert drops its cue quietly.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/subtitles/subtitle_reader.h"

namespace tandomo {

SubtitleLoadResult LoadWebVtt(const std::string& path, SubtitleTrack& track);

// "hh:mm:ss.ttt" or "mm:ss.ttt" in milliseconds; nothing when it is not one.
std::optional<int64_t> ParseVttTime(std::string_view text);

}  // namespace tandomo
