/*
 * Looks for subtitle and audio files by appending fixed extensions to the path CompanionBase cuts
 * from the media path and asking the exists callback about each in turn. The order of each list is
 * its priority, as the first hit ends the search. No hit gives an empty path.
 */
#include "core/playback/companion_files.h"

#include <sys/stat.h>

namespace tandomo {

std::string CompanionBase(const std::string& mediaPath) {
  const size_t slash = mediaPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : mediaPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? mediaPath : mediaPath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return folder;
  const std::string extension = name.substr(dot);
  // Searches from the left for the last extension's text, which can match inside a longer one:
  // "x.tsa.ts" has extension ".ts", first found at 1, so the base is "x".
  return folder + name.substr(0, name.find(extension));
}

CompanionSubtitle FindCompanionSubtitle(const std::string& mediaPath, const ExistsFn& exists) {
  const std::string base = CompanionBase(mediaPath);
  const std::pair<const char*, SubtitleKind> candidates[] = {{".srt", SubtitleKind::SubRip},
                                                             {".ssa", SubtitleKind::Ssa},
                                                             {".smi", SubtitleKind::Sami},
                                                             {".ass", SubtitleKind::Ass},
                                                             {".vtt", SubtitleKind::WebVtt}};
  for (const auto& [extension, kind] : candidates) {
    const std::string path = base + extension;
    if (exists(path)) return {kind, path};
  }
  return {};
}

std::string FindCompanionAudio(const std::string& mediaPath, const ExistsFn& exists) {
  const std::string base = CompanionBase(mediaPath);
  for (const char* extension : {".mp3", ".wav", ".wma"}) {
    const std::string path = base + extension;
    if (exists(path)) return path;
  }
  return {};
}

bool RegularFileExists(const std::string& path) {
  struct stat st {};
  // A folder, or a path stat fails on, gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tandomo
