// Subtitle files of today beside a video: .ass and .vtt come after the
// player's .srt, .ssa and .smi; WebVTT cues read; an ASS script read by the
// SSA reader; chapter marks for the position bar.

#include <gtest/gtest.h>

#include <set>

#include "core/playback/companion_files.h"
#include "core/playback/track_choice.h"
#include "core/subtitles/webvtt_reader.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

TEST(TodaySubtitles, AssAndVttAreFoundAfterThePlayersOwnInThatOrder) {
  // The set stands in for the folder: exists captures it by reference, so every erase below shows
  // in the next look-up without any file on disk.
  std::set<std::string> files = {"/v/film.vtt", "/v/film.ass", "/v/film.smi", "/v/film.srt"};
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  const struct {
    const char* removed;  // before the look-up
    const char* found;
    SubtitleKind kind;
  } steps[] = {
      {"", "/v/film.srt", SubtitleKind::SubRip},
      {"/v/film.srt", "/v/film.smi", SubtitleKind::Sami},
      {"/v/film.smi", "/v/film.ass", SubtitleKind::Ass},
      {"/v/film.ass", "/v/film.vtt", SubtitleKind::WebVtt},
      {"/v/film.vtt", "", SubtitleKind::None},
  };
  for (const auto& step : steps) {
    // The first step erases "", which is not in the set, so all four files are still there. From
    // then on each step takes away the winner of the step before, until the empty set gives an
    // empty path and kind None.
    files.erase(step.removed);
    const CompanionSubtitle found = FindCompanionSubtitle("/v/film.mkv", exists);
    EXPECT_EQ(found.Path, step.found);
    EXPECT_EQ(found.Kind, step.kind);
  }
}

TEST(TodaySubtitles, WebVttCues) {
  test::TempDir dir;
  const std::string path = dir.Write(
      "a.vtt",
      "\xEF\xBB\xBFWEBVTT - title\r\n\r\nNOTE a comment\r\nstill the note\r\n\r\n"
      "STYLE\r\n::cue { color: red }\r\n\r\n"
      "intro\r\n00:01.000 --> 00:03.500 align:start\r\n<i>Привіт</i> &amp; <c.x>світ</c>\r\n"
      "second line\r\n\r\n"
      "1:02:03.004 --> 1:02:04.000\r\nlate\r\n\r\n"
      "00:xx.000 --> 00:09.000\r\nbroken\r\n\r\n"
      "00:05.000 --> 00:06.000\r\n<00:05.500>karaoke\r\n");
  SubtitleTrack track;
  const SubtitleLoadResult result = LoadWebVtt(path, track);
  EXPECT_EQ(result.kind, SubtitleLoadResult::Kind::Completed);
  // Four blocks have a timing line, but the one that starts at "00:xx.000" is dropped without
  // failing the load. The NOTE and STYLE blocks give no cue either.
  ASSERT_EQ(track.Cues.size(), 3u);
  EXPECT_EQ(track.Cues[0].StartTime, 1000);
  EXPECT_EQ(track.Cues[0].EndTime, 3500);
  // The cue name and the align setting stay out of the text, tags are removed, &amp; becomes &,
  // and the two lines are joined with CR LF.
  EXPECT_EQ(track.Cues[0].Text, "Привіт & світ\r\nsecond line");
  // 1:02:03.004 is 3,600,000 + 120,000 + 3,000 + 4 ms. Hours may be left out, as in the cue
  // before.
  EXPECT_EQ(track.Cues[1].StartTime, 3'723'004);
  EXPECT_EQ(track.Cues[2].Text, "karaoke");

  EXPECT_EQ(ParseVttTime("00:00.001"), 1);
  EXPECT_EQ(ParseVttTime("10:00:00.000"), 36'000'000);
  // Seconds must stay below 60, and "0:00.00" is refused with its single minute digit and
  // two-digit fraction.
  EXPECT_FALSE(ParseVttTime("00:60.000"));
  EXPECT_FALSE(ParseVttTime("0:00.00"));
  EXPECT_FALSE(ParseVttTime(""));
  EXPECT_EQ(LoadWebVtt(dir.File("missing.vtt"), track).kind, SubtitleLoadResult::Kind::Raised);
}

TEST(TodaySubtitles, AnAssScriptReadsAsSsa) {
  test::TempDir dir;
  const std::string path =
      dir.Write("a.ass",
                "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,{\\b1}Жирный\\Nтекст\n");
  SubtitleTrack track;
  EXPECT_EQ(LoadSsa(path, track).kind, SubtitleLoadResult::Kind::Completed);
  ASSERT_EQ(track.Cues.size(), 1u);
  // The fraction of an ASS time counts hundredths: 0:00:01.00 is 1000 ms and 0:00:02.50 is 2500
  // ms.
  EXPECT_EQ(track.Cues[0].StartTime, 1000);
  EXPECT_EQ(track.Cues[0].EndTime, 2500);
  // The override block in braces is dropped and \N becomes CR LF, the same line break the WebVTT
  // reader gives.
  EXPECT_EQ(track.Cues[0].Text, "Жирный\r\nтекст");
}

TEST(TodaySubtitles, ChapterMarksStandWhereChaptersBegin) {
  const std::vector<MediaChapter> chapters = {{"start", 0},
                                              {"a", MsToEngineTime(2500)},
                                              {"b", MsToEngineTime(7500)},
                                              {"past", MsToEngineTime(12000)}};
  // A mark is the chapter start divided by the duration: 2500 / 10000 = 0.25 and 7500 / 10000 =
  // 0.75. The chapter at 0 and the one at 12 s, past the end, get no mark. A duration of 0 gives
  // none, so nothing is divided by it.
  EXPECT_EQ(ChapterMarks(chapters, MsToEngineTime(10000)), (std::vector<double>{0.25, 0.75}));
  EXPECT_TRUE(ChapterMarks(chapters, 0).empty());
  EXPECT_TRUE(ChapterMarks({}, MsToEngineTime(10000)).empty());
}

}  // namespace
}  // namespace tandomo
