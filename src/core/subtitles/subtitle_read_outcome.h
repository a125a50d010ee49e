#pragma once
// Building the outcomes of the subtitle readers.

#include <new>
#include <stdexcept>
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

// Runs a reader: memory running out on a huge file is an error that reaches
// the caller, never a crash.
template <class Body>
SubtitleLoadResult GuardedRead(const std::string& path, const Body& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return {SubtitleLoadResult::Kind::Raised, "Not enough memory to read " + path};
}

}  // namespace tandomo
