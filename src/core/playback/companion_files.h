#pragma once
// Files that go with a media file: a subtitle file and an audio file of the
// same base name in the same folder.

#include <functional>
#include <string>

namespace tandomo {

// The folder (with its trailing separator) followed by the part of the file
// name before the first occurrence of its extension ("a.avi.avi" gives "a").
// Without an extension the base is the folder alone.
std::string CompanionBase(const std::string& mediaPath);

enum class SubtitleKind {
  None,
  SubRip,
  Ssa,
  Sami,
  Ass,  // Advanced SubStation: read as SSA (its events are laid out alike)
  WebVtt,
};

struct CompanionSubtitle {
  SubtitleKind Kind = SubtitleKind::None;
  std::string Path;
};

using ExistsFn = std::function<bool(const std::string&)>;

// base + ".srt", then ".ssa", then ".smi", then ".ass", then ".vtt": the
// first that exists.
CompanionSubtitle FindCompanionSubtitle(const std::string& mediaPath, const ExistsFn& exists);

// base + ".mp3", then ".wav", then ".wma": the first that exists, or empty.
std::string FindCompanionAudio(const std::string& mediaPath, const ExistsFn& exists);

// True for an existing regular file (or a link to one).
bool RegularFileExists(const std::string& path);

}  // namespace tandomo
