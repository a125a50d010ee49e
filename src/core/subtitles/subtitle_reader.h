#pragma once
// The three subtitle readers behind one signature, and the choice of reader
// by file extension.
//
// How each reader's failures reach the player:
//   LoadSubRip  a time text that does not convert: Reported, `message` is the
//               offending time text (shown as it stands, even when empty).
//   LoadSami    a start time that does not convert (digits beyond 32 bits, 24 h
//               or more): Raised, with the conversion error's message.
//   LoadSsa     any event line that does not convert: Reported and `silent`.
//   all three   the file cannot be opened (missing, a folder, not a regular
//               file) or read, or memory runs out: Raised.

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
  // Reported without any message box (the SSA reader fails silently).
  bool silent = false;
  // SubRip only: the cue count with the prefix of the way the read ended
  // ("1: ", "2: " or "3: "), for the message box shown in debug mode. Empty
  // for the other readers and when the file could not be read.
  std::string debugMessage;
};

// Each reader empties `track` first and then appends the cues it reads; cues
// read before a failure stay in the track.
using SubtitleReader = SubtitleLoadResult (*)(const std::string& path, SubtitleTrack& track);

SubtitleLoadResult LoadSubRip(const std::string& path, SubtitleTrack& track);
SubtitleLoadResult LoadSami(const std::string& path, SubtitleTrack& track);
SubtitleLoadResult LoadSsa(const std::string& path, SubtitleTrack& track);

// The reader for ".srt", ".smi" or ".ssa" (case ignored); nullptr otherwise.
SubtitleReader ReaderForExtension(std::string_view path);

}  // namespace tandomo
