#include "core/subtitles/subtitle_reader.h"

#include "core/subtitles/subtitle_text_edit.h"

namespace tandomo {

SubtitleReader ReaderForExtension(std::string_view path) {
  // The extension is the text from the last '.' of the file name.
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return nullptr;
  }
  const std::string_view extension = path.substr(dot);
  if (extension.size() != 4) return nullptr;
  if (MatchesAtNoCase(extension, 0, ".srt")) return &LoadSubRip;
  if (MatchesAtNoCase(extension, 0, ".smi")) return &LoadSami;
  if (MatchesAtNoCase(extension, 0, ".ssa")) return &LoadSsa;
  return nullptr;
}

}  // namespace tandomo
