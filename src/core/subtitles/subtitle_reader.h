#pragma once
// The three subtitle readers behind one signature, and the choice of reader
// by file extension.

#include <string>
#include <string_view>

#include "core/subtitles/subtitle_cue.h"

namespace tandomo {

struct SubtitleLoadResult {
  enum class Kind { Completed, Reported, Raised } kind = Kind::Completed;
  // Completed: read to the end. Reported: the reader reports its own failure
  // (the message is what the player shows in a message box, and the open goes
  // on). Raised: an error that reaches the caller (stops the media open; shown
  // by the application's error report).
  std::string message;
};

// Each reader clears `track` and appends the cues it reads; cues read before
// a failure stay in the track.
using SubtitleReader = SubtitleLoadResult (*)(const std::string& path, SubtitleTrack& track);

SubtitleLoadResult LoadSubRip(const std::string& path, SubtitleTrack& track);
SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track);
SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track);

// The reader for ".srt", ".smi" or ".ssa" (case ignored); nullptr otherwise.
SubtitleReader ReaderForExtension(std::string_view path);

}  // namespace tandomo
