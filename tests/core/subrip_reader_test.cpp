/*
 * Checks the SubRip reader by the cues it leaves in the track, the kind of result and its debug
 * message. Input comes from data files or from byte strings given to the fixture's Load, and both
 * end up in the same track. The first table holds texts that are read to the end however odd they
 * look; the second holds times that do not convert, where the read stops and reports.
 */
#include "core/subtitles/subrip_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/subtitle_cues.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using Kind = SubtitleLoadResult::Kind;
using test::Cue;
using test::CuesOf;

class SubRipReader : public test::SubtitleReaderTest {
 protected:
  SubRipReader() : SubtitleReaderTest(LoadSubRip, "film.srt") {}
};

TEST_F(SubRipReader, ReadsAFileWithCrLfEndingsAndCp1251Text) {
  const auto result = LoadSubRip(test::DataPath("subtitles/film.srt"), track_);
  EXPECT_EQ(result.kind, Kind::Completed);
  EXPECT_EQ(result.debugMessage, "1: 3");  // the last cue has one text line
  // Text is compared as the file's own CP1251 bytes, and lines of one cue are joined by CR LF. The
  // last start is 01:02:03,004: 3,600,000 + 120,000 + 3,000 + 4 ms.
  EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{
                                {1'500, 3'250, "\xcf\xf0\xe8\xe2\xe5\xf2!"},
                                {4'000, 6'000,
                                 "\xcf\xe5\xf0\xe2\xe0\xff \xf1\xf2\xf0\xee\xea\xe0\r\n"
                                 "\xc2\xf2\xee\xf0\xe0\xff \xf1\xf2\xf0\xee\xea\xe0"},
                                {3'723'004, 3'725'000, "- \xc4\xe0."},
                            }));
}

TEST_F(SubRipReader, CompletedReads) {
  // The place of a line decides its meaning. Right after the timing line digits are text, as with
  // 1984; later a line of digits starts the next cue, as the 7 after A does, even without a blank
  // line before it. The first counter must be exactly "1": " 1" and "1 " are passed over.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Cue> cues;
    // The number after the colon is the cue count. The one before it is 1 if the last cue has one
    // text line or none, 2 in the cases with two lines, and 3 if the file ends after a counter or
    // never reaches a "1" line.
    const char* debug;
  } cases[] = {
      {"points for commas",
       "1\n00:01:02.500 --> 00:01:04.000\nHi\n",
       {{62'500, 64'000, "Hi"}},
       "1: 1"},
      {"two text lines",
       "1\n00:00:01,000 --> 00:00:02,000\nA\nB\n",
       {{1'000, 2'000, "A\r\nB"}},
       "2: 1"},
      {"blank lines inside a cue vanish",
       "1\n00:00:01,000 --> 00:00:02,000\nA\n\n\nB\n\n",
       {{1'000, 2'000, "A\r\nB"}},
       "2: 1"},
      {"blank line after the timing is an empty first line",
       "1\n00:00:01,000 --> 00:00:02,000\n\nA\n",
       {{1'000, 2'000, "\r\nA"}},
       "2: 1"},
      {"a first text line of digits stays text",
       "1\n00:00:01,000 --> 00:00:02,000\n1984\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n",
       {{1'000, 2'000, "1984"}, {3'000, 4'000, "B"}},
       "1: 2"},
      {"counters are not compared",
       "1\n00:00:01,000 --> 00:00:02,000\nA\n7\n00:00:03,000 --> 00:00:04,000\nB\n",
       {{1'000, 2'000, "A"}, {3'000, 4'000, "B"}},
       "1: 2"},
      {"blank lines before the timing line",
       "1\n\n\n00:00:01,000 --> 00:00:02,000\nA",
       {{1'000, 2'000, "A"}},
       "1: 1"},
      {"lines before the first \"1\" are ignored",
       "header\n 1\n1 \n2\n1\n00:00:01,000 --> 00:00:02,000\nA\n",
       {{1'000, 2'000, "A"}},
       "1: 1"},
      {"ends after a counter",
       "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n",
       {{1'000, 2'000, "A"}},
       "3: 1"},
      {"ends after a counter and empty lines",
       "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n\n\n",
       {{1'000, 2'000, "A"}},
       "3: 1"},
      {"ends after the timing line",
       "1\n00:00:01,000 --> 00:00:02,000\n",
       {{1'000, 2'000, ""}},
       "1: 1"},
      {"no line \"1\"", "2\n00:00:01,000 --> 00:00:02,000\nA\n", {}, "3: 0"},
      {"empty file", "", {}, "3: 0"},
      {"Ctrl+Z ends the file",
       "1\n00:00:01,000 --> 00:00:02,000\nA\n\x1a\n2\n00:00:03,000 --> 00:00:04,000\nB\n",
       {{1'000, 2'000, "A"}},
       "1: 1"},
      {"a line's text stops at a CR",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\rjunk\r\nB\r\n",
       {{1'000, 2'000, "A\r\nB"}},
       "2: 1"},
      {"spaces around the times", "1\n 0:0:1,0  -->  0:0:2 \nA\n", {{1'000, 2'000, "A"}}, "1: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Load(c.bytes);
    EXPECT_EQ(result.kind, Kind::Completed) << result.message;
    EXPECT_EQ(CuesOf(track_), c.cues);
    EXPECT_EQ(result.debugMessage, c.debug);
  }
}

TEST_F(SubRipReader, ATimeThatDoesNotConvertStopsTheReadWithTheTimeText) {
  // A complete cue put before the faulty part, to show that cues read earlier stay in the track.
  const std::string first = "1\n00:00:01,000 --> 00:00:02,000\nA\n";
  const struct {
    const char* name;
    std::string bytes;
    // The time text that failed, after its first point became a comma. It is empty where the line
    // yields no time text, as with "World" or an arrow without spaces.
    std::string message;
    // The unfinished cue stays too, with the times converted so far: 3'000 and 0 if the end time
    // fails, 0 and 0 if the start time does.
    std::vector<Cue> cues;
  } cases[] = {
      {"digits-only later line taken as the next counter",
       first + "1984\nWorld\n",
       "",
       {{1'000, 2'000, "A"}, {0, 0, ""}}},
      {"coordinates after the end time",
       first + "\n2\n00:00:03,000 --> 00:00:04,000 X1:10\nB\n",
       "00:00:04,000 X1:10",
       {{1'000, 2'000, "A"}, {3'000, 0, ""}}},
      {"hours of 24", "1\n24:00:00,000 --> 24:00:01,000\nA\n", "24:00:00,000", {{0, 0, ""}}},
      {"only the first point becomes a comma",
       "1\n00:00:01.000.5 --> 00:00:02,000\nA\n",
       "00:00:01,000.5",
       {{0, 0, ""}}},
      {"a comma in the wrong place", "1\n00,00:01 --> 00:00:02,000\nA\n", "00,00:01", {{0, 0, ""}}},
      {"no space around the arrow", "1\n00:00:01,000-->00:00:02,000\nA\n", "", {{0, 0, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Load(c.bytes);
    EXPECT_EQ(result.kind, Kind::Reported);
    EXPECT_FALSE(result.silent);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(CuesOf(track_), c.cues);
    EXPECT_EQ(result.debugMessage, "3: " + std::to_string(c.cues.size()));
  }
}

TEST_F(SubRipReader, SkipsAByteOrderMarkAtTheStart) {
  // With the mark left in place the first line would not equal "1", and the cue below it would be
  // passed over.
  const auto result = LoadSubRip(test::DataPath("subtitles/bom_utf8.srt"), track_);
  EXPECT_EQ(result.kind, Kind::Completed);
  EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{
                                {1'000, 2'000, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
                                {3'000, 4'000, "ok"},
                            }));
  // Only at the start: elsewhere the mark is text like any other bytes.
  Load("1\n00:00:01,000 --> 00:00:02,000\n\xef\xbb\xbfHi\n");
  ASSERT_EQ(track_.Cues.size(), 1u);
  EXPECT_EQ(track_.Cues[0].Text, "\xef\xbb\xbfHi");
}

}  // namespace
}  // namespace tandomo
