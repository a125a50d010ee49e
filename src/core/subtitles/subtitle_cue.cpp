/*
 * Returns one shared subtitle track, built on the first call.
 */
#include "core/subtitles/subtitle_cue.h"

namespace tandomo {

SubtitleTrack& CurrentSubtitleTrack() {
  static SubtitleTrack track;
  return track;
}

}  // namespace tandomo
