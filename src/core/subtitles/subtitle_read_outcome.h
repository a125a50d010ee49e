#pragma once
// Building the outcomes of the subtitle readers.

#include <string>

#include "core/common/result.h"
#include "core/subtitles/subtitle_reader.h"

namespace tandomo {

inline SubtitleLoadResult RaisedBy(const Error& error) {
  return {SubtitleLoadResult::Kind::Raised, error.message};
}

inline SubtitleLoadResult Reported(std::string message) {
  return {SubtitleLoadResult::Kind::Reported, std::move(message)};
}

inline SubtitleLoadResult ReportedSilently() {
  SubtitleLoadResult result{SubtitleLoadResult::Kind::Reported, {}};
  result.silent = true;
  return result;
}

}  // namespace tandomo
