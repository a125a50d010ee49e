// The SAMI reader and its text cleaner on any bytes.

#include <string>

#include "core/subtitles/sami_reader.h"
#include "subtitle_fuzz_file.h"

namespace {

bool Trimmed(const std::string& text) {
  // An empty text passes before front() and back() are reached, since both are undefined on an
  // empty string. The casts keep bytes such as 0xE4 from turning negative where char is signed and
  // failing the comparison.
  return text.empty() || (static_cast<unsigned char>(text.front()) > 32 &&
                          static_cast<unsigned char>(text.back()) > 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string clean = CleanSamiText(bytes);
  fuzz::Check(Trimmed(clean) && clean.find('\t') == std::string::npos);
  fuzz::Check(clean.size() <= bytes.size());

  SubtitleTrack track;
  const SubtitleLoadResult result = LoadSami(fuzz::InputFile(data, size), track);
  fuzz::Check(result.kind != SubtitleLoadResult::Kind::Reported);
  if (result.kind == SubtitleLoadResult::Kind::Completed) {
    for (const SubtitleCue& cue : track.Cues) fuzz::Check(Trimmed(cue.Text));
    // No cue follows the last one to give it an end, so its end must be 0. Cues starting at 1000
    // and 4000 must end at 4000 and 0.
    if (!track.Cues.empty()) fuzz::Check(track.Cues.back().EndTime == 0);
    for (size_t i = 1; i < track.Cues.size(); ++i) {
      fuzz::Check(track.Cues[i - 1].EndTime == track.Cues[i].StartTime);
    }
  }
  return 0;
}
