#pragma once
// What the subtitle reader tests compare: the cues of a track as plain
// values, and a fixture that runs one reader on bytes written to a file.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/subtitles/subtitle_reader.h"
#include "support/temp_dir.h"

namespace tandomo::test {

struct Cue {
  TimeValue start;
  TimeValue end;
  std::string text;
  bool operator==(const Cue&) const = default;
};

inline void PrintTo(const Cue& c, std::ostream* os) {
  *os << "{" << c.start << ", " << c.end << ", \"" << c.text << "\"}";
}

inline std::vector<Cue> CuesOf(const SubtitleTrack& track) {
  std::vector<Cue> cues;
  for (const auto& c : track.Cues) cues.push_back({c.StartTime, c.EndTime, c.Text});
  return cues;
}

// Runs reader on a file named fileName holding the bytes given.
class SubtitleReaderTest : public ::testing::Test {
 protected:
  SubtitleReaderTest(SubtitleReader reader, std::string fileName)
      : reader_(reader), fileName_(std::move(fileName)) {}

  SubtitleLoadResult Load(std::string_view bytes) {
    return reader_(dir_.Write(fileName_, bytes), track_);
  }

  TempDir dir_;
  SubtitleTrack track_;

 private:
  SubtitleReader reader_;
  std::string fileName_;
};

}  // namespace tandomo::test
