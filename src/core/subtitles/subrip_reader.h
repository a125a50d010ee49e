#pragma once
// SubRip (.srt) files: numbered cues, a "start --> end" timing line, text lines.

#include "core/subtitles/subtitle_reader.h"
