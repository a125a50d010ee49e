// The SubRip reader on any bytes, and the line reader with a tiny buffer
// against the same file read with the usual one.

#include <string>
#include <vector>

#include "core/subtitles/subrip_reader.h"
#include "core/subtitles/subtitle_line_reader.h"
#include "subtitle_fuzz_file.h"

namespace {

// Opens a reader of its own on each call, so the same file can be read with two buffer sizes and
// compared. A reader that did not open stops the run before the loop dereferences it.
std::vector<std::string> Lines(const std::string& path, size_t bufferSize) {
  auto reader = tandomo::SubtitleLineReader::Open(path, bufferSize);
  tandomo::fuzz::Check(reader.ok());
  std::vector<std::string> lines;
  while (!reader->AtEnd()) lines.emplace_back(reader->ReadLine());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string& path = fuzz::InputFile(data, size);
  SubtitleTrack track;
  const SubtitleLoadResult result = LoadSubRip(path, track);
  fuzz::Check(result.kind != SubtitleLoadResult::Kind::Raised);
  // The count must close the message whatever the outcome kind, so a load that leaves no cues has
  // to end in ": 0".
  fuzz::Check(result.debugMessage.ends_with(": " + std::to_string(track.Cues.size())));
  for (const SubtitleCue& cue : track.Cues) {
    fuzz::Check(cue.StartTime >= 0 && cue.StartTime < kTimeValueLimit);
    fuzz::Check(cue.EndTime >= 0 && cue.EndTime < kTimeValueLimit);
  }
  const auto lines = Lines(path, SubtitleLineReader::kDefaultBufferSize);
  for (const std::string& line : lines) {
    fuzz::Check(line.find_first_of("\r\n\x1a") == std::string::npos);
  }
  // With a size of 16, longer lines cannot fit the buffer whole, yet the lines must come out the
  // same.
  fuzz::Check(Lines(path, 16) == lines);
  return 0;
}
