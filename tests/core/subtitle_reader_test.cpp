/*
 * Checks the SubRip, SAMI and SSA readers from the choice by extension to the printed output of
 * the subs dump tool. A reader fills the track it is given and returns a kind and a message; the
 * track's cues are compared even when the load fails. Parameterised tests hold all three readers
 * to the same rules for unopenable and empty files, and a reload test checks that nothing of a
 * track's former cues remains. The tool tests run the command and compare its output, error text
 * and status.
 */
#include "core/subtitles/subtitle_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/subtitles/subtitle_read_outcome.h"
#include "support/subtitle_cues.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

using Kind = SubtitleLoadResult::Kind;

// Only the last extension counts, so film.avi.Smi is SAMI, and a dot in a directory name does not
// count. A name that is nothing but an extension, such as ".ssa", still picks its reader. No match
// gives nullptr, which callers must check before calling.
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

// Each TEST_P on this fixture runs once per reader listed in INSTANTIATE_TEST_SUITE_P below;
// GetParam() returns the reader as a function pointer.
class EveryReader : public ::testing::TestWithParam<SubtitleReader> {
 protected:
  test::TempDir dir_;
  SubtitleTrack track_{{SubtitleCue{1, 2, "old"}}};
};

TEST_P(EveryReader, AFileThatCannotBeOpenedIsRaisedWithTheTrackEmptied) {
  for (const std::string& path : {dir_.File("missing.srt"), dir_.path()}) {
    // Put back on each turn, since the load before it emptied the track and a reader that forgot
    // to clear would then pass unnoticed.
    track_.Cues.assign(1, SubtitleCue{1, 2, "old"});
    const auto result = GetParam()(path, track_);
    EXPECT_EQ(result.kind, Kind::Raised) << path;
    EXPECT_EQ(result.message, "Cannot open file " + path);
    EXPECT_TRUE(track_.Cues.empty());
  }
}

// Nothing at all, only a byte-order mark, only Ctrl+Z, and only blank lines: none of them is an
// error, but the old cue must still go.
TEST_P(EveryReader, EmptyFilesCompleteWithNoCue) {
  for (const char* bytes : {"", "\xef\xbb\xbf", "\x1a", "\n\n\r\n"}) {
    track_.Cues.assign(1, SubtitleCue{1, 2, "old"});
    const auto result = GetParam()(dir_.Write("empty", bytes), track_);
    EXPECT_EQ(result.kind, Kind::Completed);
    EXPECT_TRUE(track_.Cues.empty());
  }
}

// The readers reuse the old cues of the track they fill: a file loaded over
// the cues of another must give what it gives in a track without cues, when
// it has fewer cues or more, shorter texts or longer, and when it fails.
TEST(SubtitleReload, GivesWhatALoadIntoAnEmptyTrackGives) {
  // Long enough that the short texts loaded afterwards would show any leftover tail.
  const std::string longText(300, 'L');
  const struct {
    const char* name;
    std::string before;
    std::vector<std::string> files;
  } cases[] = {
      {"film.smi",
       "<SYNC Start=1000>" + longText + "\n<SYNC Start=2000>" + longText +
           "\n<SYNC Start=3000>x\n<SYNC Start=4000>" + longText + "\n",
       {"<SYNC Start=10>a\n<SYNC Start=20>b\n", "<SYNC Start=10>&nbsp;\n",
        "<SYNC Start=10>a\n<SYNC Start=20>b\n<SYNC Start=30>c\n<SYNC Start=40>d\n<SYNC "
        "Start=50>e\n",
        "<SYNC Start=10>a\n<SYNC Start=99999999999>y\n", "no cue\n"}},
      {"film.ssa",
       "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + longText +
           "\nDialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,," + longText +
           "\nDialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,x\n",
       {"Dialogue: 0,0:00:00.10,0:00:00.20,Default,,0,0,0,,a\n",
        "Dialogue: 0,0:00:00.10,0:00:00.20,Default,,0,0,0,,{\\i1}\n"
        "Dialogue: 0,0:00:00.30,0:00:00.40,Default,,0,0,0,,b\n"
        "Dialogue: 0,0:00:00.50,0:00:00.60,Default,,0,0,0,,c\n"
        "Dialogue: 0,0:00:00.70,0:00:00.80,Default,,0,0,0,,d\n",
        "Dialogue: 0,0:00:00.10,0:00:00.20,Default,,0,0,0,,a\nDialogue: 0,0:00:00.30,x,,0,0,0,,b\n",
        "Dialogue: 0,0:0x:00.10,0:00:00.20,Default,,0,0,0,,a\n", "[Events]\n"}},
      {"film.srt",
       "1\n00:00:01,000 --> 00:00:02,000\n" + longText + "\n",
       {"1\n00:00:00,100 --> 00:00:00,200\na\n", "1\n00:00:00,100 --> 99:00:00,000\na\n"}},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    // The name serves both to pick the reader and to write the file, so each case needs an
    // extension that ReaderForExtension knows.
    const SubtitleReader reader = ReaderForExtension(c.name);
    for (const std::string& bytes : c.files) {
      SCOPED_TRACE(c.name + (": " + bytes));
      SubtitleTrack used;
      // The first load must succeed, or there would be no old cues to reuse and the comparison
      // would prove nothing.
      ASSERT_EQ(reader(dir.Write(c.name, c.before), used).kind, Kind::Completed);
      // Overwrites the first file under the same name. Both loads below read this one path, so
      // messages that contain it can be compared directly.
      const std::string path = dir.Write(c.name, bytes);
      const SubtitleLoadResult reloaded = reader(path, used);
      SubtitleTrack empty;
      const SubtitleLoadResult loaded = reader(path, empty);
      EXPECT_EQ(reloaded.kind, loaded.kind);
      EXPECT_EQ(reloaded.message, loaded.message);
      // Compared after failed loads as well: the cues read before the error stay in the track, and
      // they too must not depend on what was there before.
      EXPECT_EQ(test::CuesOf(used), test::CuesOf(empty));
    }
  }
}

// GuardedRead turns bad_alloc into a Raised result that names the path, and hands back the result
// of a read that does not throw unchanged.
TEST(GuardedRead, RunningOutOfMemoryIsRaisedNotACrash) {
  const auto result =
      GuardedRead("/films/huge.srt", []() -> SubtitleLoadResult { throw std::bad_alloc(); });
  EXPECT_EQ(result.kind, Kind::Raised);
  EXPECT_EQ(result.message, "Not enough memory to read /films/huge.srt");

  const auto passed = GuardedRead("/films/a.srt", [] {
    return SubtitleLoadResult{Kind::Reported, "x"};
  });
  EXPECT_EQ(passed.kind, Kind::Reported);
  EXPECT_EQ(passed.message, "x");
}

// A new reader has to be added here to be held to the EveryReader tests.
INSTANTIATE_TEST_SUITE_P(Readers, EveryReader, ::testing::Values(&LoadSubRip, &LoadSami, &LoadSsa));

using test::ToolRun;

ToolRun RunSubsDump(const test::TempDir& dir, const std::string& file, bool shown = false) {
  if (shown) return test::RunTool(dir, {"subs", "dump", "--shown", file});
  return test::RunTool(dir, {"subs", "dump", file});
}

// A line holds start, end and text separated by tabs, with a line break inside the text printed as
// a backslash and an n. After a failure the cues gathered so far are still printed: bad.srt leaves
// its second cue with a start, a zero end and no text. In SAMI a cue ends where the next one
// starts, so the last has a zero end.
TEST(SubsDump, PrintsOneLinePerCueAndTheReadersFailure) {
  test::TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
    const char* out;
    const char* err;
  } cases[] = {
      {"film.SRT", "1\r\n00:00:01,500 --> 00:00:03,250\r\nA\r\nB\r\n", true,
       "0:00:01,500\t0:00:03,250\tA\\nB\n", ""},
      {"film.smi", "<SYNC Start=1000>x<br>y\n<SYNC Start=2000>z\n", true,
       "0:00:01,000\t0:00:02,000\tx\\ny\n0:00:02,000\t0:00:00,000\tz\n", ""},
      {"film.ssa", "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\n", true,
       "0:00:01,000\t0:00:02,000\tx\n", ""},
      {"bad.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 99:00:00,000\nB\n",
       false, "0:00:01,000\t0:00:02,000\tA\n0:00:03,000\t0:00:00,000\t\n",
       "tandomo-tool: 99:00:00,000\n"},
      {"bad.smi", "<SYNC Start=1000>x\n<SYNC Start=99999999999>y\n", false,
       "0:00:01,000\t0:00:00,000\t<SYNC Start=1000>x\n0:00:00,000\t0:00:00,000\t<SYNC "
       "Start=99999999999>y\n",
       "tandomo-tool: '99999999999' is not a valid integer value\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunSubsDump(dir, dir.Write(c.name, c.bytes));
    // Only success or failure is compared, so the exact exit code may change without breaking the
    // test.
    EXPECT_EQ(run.status == 0, c.ok) << run.status;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }

  // With no file there are no cues to print, so standard output stays empty and the reason goes to
  // the error stream.
  const ToolRun missing = RunSubsDump(dir, dir.File("missing.ssa"));
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tandomo-tool: Cannot open file " + dir.File("missing.ssa") + "\n");

  const ToolRun silent =
      RunSubsDump(dir, dir.Write("bad.ssa", "Dialogue: 0,0:00:01.00,x,Default,,0,0,0,,x\n"));
  EXPECT_NE(silent.status, 0);
  EXPECT_EQ(silent.out, "0:00:01,000\t0:00:00,000\t\n");
  // Only the presence of an error text is required here, not its wording.
  EXPECT_NE(silent.err, "");
}

// With --shown the cue text is decoded to UTF-8, and the encoding used is named on the error
// stream, which keeps standard output to cues alone. The UTF-16 fixture is expected to be named
// UTF-8.
TEST(SubsDump, ShownPrintsTheTextAsThePlayerShowsIt) {
  test::TempDir dir;
  const struct {
    const char* fixture;
    const char* encoding;
    const char* out;
  } cases[] = {
      {"uk-koi8u.ssa", "KOI8-U",
       "0:00:01,500\t0:00:03,250\tПривіт! Як справи?\n"
       "0:00:04,000\t0:00:06,000\tПерший рядок тексту\\nДругий рядок: ґанок, їжак, євро\n"
       "1:02:03,000\t1:02:05,500\t- Так, звісно.\n"},
      {"ru-utf16be.srt", "UTF-8",
       "0:00:01,500\t0:00:03,250\tПривет! Как дела?\n"
       "0:00:04,000\t0:00:06,000\tПервая строка текста\\nВторая строка, всё хорошо\n"
       "1:02:03,004\t1:02:05,000\t- Да, конечно.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const ToolRun run =
        RunSubsDump(dir, test::DataPath(std::string("subtitles/encodings/") + c.fixture), true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, std::string("encoding: ") + c.encoding + "\n");
  }
  // The bytes as the file holds them without --shown.
  const ToolRun raw = RunSubsDump(dir, test::DataPath("subtitles/encodings/ru-cp866.srt"));
  EXPECT_EQ(raw.status, 0);
  // The leading tab ties the match to the start of a cue's text, and the bytes are CP866, so any
  // conversion would make the search fail.
  EXPECT_NE(raw.out.find("\t\x8f\xe0\xa8\xa2\xa5\xe2!"), std::string::npos);  // "Привет!"
}

TEST(SubsDump, AWideFileThatIsNotTextSaysSo) {
  test::TempDir dir;
  using namespace std::string_literals;
  // After the little-endian mark come "1", CR and LF, then the unit 0xD83D, a high surrogate that
  // needs a low one after it but is followed by LF. The s suffix keeps the zero bytes, at which a
  // plain C string would end.
  const std::string path = dir.Write("bad.srt",
                                     "\xff\xfe"
                                     "1\0\r\0\n\0\x3d\xd8\n\0"s);
  const ToolRun run = RunSubsDump(dir, path, true);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find(path + " is not valid UTF-16LE text"), std::string::npos);
}

}  // namespace
}  // namespace tandomo
