#pragma once
// Filling a track anew in place of its old cues. The old cues' storage is
// reused: reloading subtitles (each media file opened loads its own into the
// one track) then needs no allocation for a text that fits where an old one
// was. Whatever way the reading ends, the track holds the new cues only.

#include <cstddef>
#include <string_view>

#include "core/subtitles/subtitle_cue.h"

namespace tandomo {

class TrackRefill {
 public:
  explicit TrackRefill(SubtitleTrack& track) : cues_(track.Cues) {}
  ~TrackRefill() { cues_.erase(cues_.begin() + static_cast<std::ptrdiff_t>(used_), cues_.end()); }
  TrackRefill(const TrackRefill&) = delete;
  TrackRefill& operator=(const TrackRefill&) = delete;

  // A new cue after the others: no times, an empty text.
  SubtitleCue& Add() {
    if (used_ == cues_.size()) {
      ++used_;
      return cues_.emplace_back();
    }
    SubtitleCue& cue = cues_[used_++];
    cue.StartTime = 0;
    cue.EndTime = 0;
    cue.Text.clear();
    return cue;
  }

  bool empty() const { return used_ == 0; }
  SubtitleCue& back() { return cues_[used_ - 1]; }

  // Sets a cue's text; an old buffer far larger than the text is given back
  // rather than kept.
  static void SetText(SubtitleCue& cue, std::string_view text) {
    cue.Text.assign(text);
    FitText(cue);
  }
  // The same for a text a reader has edited in the cue itself.
  static void FitText(SubtitleCue& cue) {
    if (cue.Text.capacity() > 2 * cue.Text.size() + kKeptSlack) cue.Text.shrink_to_fit();
  }

 private:
  static constexpr size_t kKeptSlack = 256;

  std::vector<SubtitleCue>& cues_;
  size_t used_ = 0;
};

}  // namespace tandomo
