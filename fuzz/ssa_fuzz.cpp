// The SSA reader and its text cleaner on any bytes.

#include <string>

#include "core/subtitles/ssa_reader.h"
#include "subtitle_fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string clean = CleanSsaText(bytes);
  // Both ends must lie above 32, so a text of blanks alone has to come out empty. The casts keep
  // bytes from 128 up positive.
  fuzz::Check(clean.empty() || (static_cast<unsigned char>(clean.front()) > 32 &&
                                static_cast<unsigned char>(clean.back()) > 32));

  SubtitleTrack track;
  const SubtitleLoadResult result = LoadSsa(fuzz::InputFile(data, size), track);
  fuzz::Check(result.kind != SubtitleLoadResult::Kind::Raised);
  fuzz::Check(result.kind == SubtitleLoadResult::Kind::Completed || result.silent);
  // This loop runs for silent failures as well, so cues that such a load leaves in the track must
  // be in range too.
  for (const SubtitleCue& cue : track.Cues) {
    fuzz::Check(cue.StartTime >= 0 && cue.StartTime < kTimeValueLimit);
    fuzz::Check(cue.EndTime >= 0 && cue.EndTime < kTimeValueLimit);
  }
  return 0;
}
