#include "core/subtitles/subtitle_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

using Kind = SubtitleLoadResult::Kind;

TEST(ReaderForExtension, PicksTheReaderByExtensionWithCaseIgnored) {
  const struct {
    const char* path;
    SubtitleReader reader;
  } cases[] = {
      {"/films/film.srt", &LoadSubRip},
      {"/films/film.SRT", &LoadSubRip},
      {"/films/film.avi.Smi", &LoadSami},
      {"film.ssa", &LoadSsa},
      {"/films/.ssa", &LoadSsa},
      {"/films/notes.txt", nullptr},
      {"/films/film.ass", nullptr},
      {"/films/film.srtx", nullptr},
      {"/films/film", nullptr},
      {"/films.srt/film", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(ReaderForExtension(c.path), c.reader) << c.path;
}

class EveryReader : public ::testing::TestWithParam<SubtitleReader> {
 protected:
  test::TempDir dir_;
  SubtitleTrack track_{{SubtitleCue{1, 2, "old"}}};
};

TEST_P(EveryReader, AFileThatCannotBeOpenedIsRaisedWithTheTrackEmptied) {
  for (const std::string& path : {dir_.File("missing.srt"), dir_.path()}) {
    track_.Cues.assign(1, SubtitleCue{1, 2, "old"});
    const auto result = GetParam()(path, track_);
    EXPECT_EQ(result.kind, Kind::Raised) << path;
    EXPECT_EQ(result.message, "Cannot open file " + path);
    EXPECT_TRUE(track_.Cues.empty());
  }
}

TEST_P(EveryReader, EmptyFilesCompleteWithNoCue) {
  for (const char* bytes : {"", "\xef\xbb\xbf", "\x1a", "\n\n\r\n"}) {
    track_.Cues.assign(1, SubtitleCue{1, 2, "old"});
    const auto result = GetParam()(dir_.Write("empty", bytes), track_);
    EXPECT_EQ(result.kind, Kind::Completed);
    EXPECT_TRUE(track_.Cues.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, EveryReader, ::testing::Values(&LoadSubRip, &LoadSami, &LoadSsa));

}  // namespace
}  // namespace tandomo
