/*
 * Follows UTF-16 and UTF-32 subtitles on their way to UTF-8. Detection picks the form and the
 * mark's length from the first bytes, and a converter that keeps state between calls turns pieces
 * of any size into UTF-8. Both are tried alone on byte strings, then the line reader and the
 * SubRip loader run over temporary files. Damaged units become U+FFFD and set the converter's
 * flag, but a load still completes. Byte strings with zeros need the s suffix, since a plain
 * literal would end at the first one.
 */
#include "core/subtitles/wide_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/subtitles/subtitle_line_reader.h"
#include "support/subtitle_cues.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using namespace std::string_literals;

// The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark, so the longer one has to
// win. Literals are split where an escape would swallow the next character: "\0" followed by "1"
// would be read as one octal escape.
TEST(WideText, FormFromTheFirstBytes) {
  const struct {
    const char* name;
    std::string head;
    WideForm form;
    // Length of the mark in bytes; a UTF-8 mark counts as 0 because its form is None.
    size_t mark;
  } cases[] = {
      {"UTF-16 LE mark",
       "\xff\xfe"
       "1\0\r\0"s,
       WideForm::Utf16Le, 2},
      {"UTF-16 BE mark",
       "\xfe\xff\0"
       "1\0\r"s,
       WideForm::Utf16Be, 2},
      {"UTF-32 LE mark",
       "\xff\xfe\0\0"
       "1\0\0\0"s,
       WideForm::Utf32Le, 4},
      {"UTF-32 BE mark",
       "\0\0\xfe\xff\0\0\0"
       "1"s,
       WideForm::Utf32Be, 4},
      {"UTF-16 LE without a mark",
       "1\0\r\0\n\0"
       "0\0"
       "0\0:\0"s,
       WideForm::Utf16Le, 0},
      {"UTF-16 BE without a mark",
       "\0"
       "1\0\r\0\n\0"
       "0\0"
       "0\0:"s,
       WideForm::Utf16Be, 0},
      {"Cyrillic UTF-16 LE without a mark",
       "\x1f\x04@\x04\x38\x04!\0 \0"
       "1\0"s,
       WideForm::Utf16Le, 0},
      {"UTF-8 mark",
       "\xef\xbb\xbf"
       "1\r\n"s,
       WideForm::None, 0},
      {"plain text", "1\r\n00:00:01,500 --> 00:00:03,250\r\n"s, WideForm::None, 0},
      {"CP1251 text", "\xcf\xf0\xe8\xe2\xe5\xf2!\r\n"s, WideForm::None, 0},
      {"too short to tell", "1\0"s, WideForm::None, 0},
      {"a stray zero byte in text", "abc\0def\r\nghi\r\n"s, WideForm::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a mark the zero bytes have to tell. The Cyrillic row has them only in "!", the space
    // and "1", which is enough, while a single zero among plain letters is not.
    const WideDetection found = DetectWideText(c.head);
    EXPECT_EQ(found.form, c.form);
    EXPECT_EQ(found.markLength, c.mark);
  }
}

TEST(WideText, CharactersCutBetweenPiecesAreJoined) {
  WideToUtf8 converter(WideForm::Utf16Le);
  const std::string wide = "\x1f\x04@\x04\x3d\xd8\x00\xde"s;  // "Пр" and U+1F600 (a surrogate pair)
  std::string out;
  // One byte per call cuts every code unit in two and parts the surrogate pair, so the converter
  // has to hold bytes over.
  for (char c : wide) converter.Convert(std::string(1, c), out, false);
  // Brings no bytes, only the end. Nothing is held over by then, so no replacement character is
  // added.
  converter.Convert({}, out, true);
  EXPECT_EQ(out, "Пр\xf0\x9f\x98\x80");
  EXPECT_FALSE(converter.damaged());
}

// Each bad unit gives one U+FFFD and the text goes on after it. D83D followed by "b" is replaced
// and the "b" kept; 00 00 11 00 reads as 0x110000, one past the last code point. The odd zero byte
// in the second row is damage only because the input ends there.
TEST(WideText, CodeUnitsThatAreNotTextShowAsReplacementCharacters) {
  const struct {
    const char* name;
    WideForm form;
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"a lone high surrogate", WideForm::Utf16Le,
       "a\0\x3d\xd8"
       "b\0"s,
       "a\xef\xbf\xbd"
       "b"},
      {"a cut character at the end", WideForm::Utf16Be, "\0a\0"s, "a\xef\xbf\xbd"},
      {"beyond U+10FFFF", WideForm::Utf32Le,
       "\0\0\x11\0"
       "c\0\0\0"s,
       "\xef\xbf\xbd"
       "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WideToUtf8 converter(c.form);
    std::string out;
    converter.Convert(c.bytes, out, true);
    EXPECT_EQ(out, c.shown);
    EXPECT_TRUE(converter.damaged());
  }
  WideToUtf8 clean(WideForm::Utf16Le);
  std::string out;
  clean.Convert("a\0"s, out, true);
  EXPECT_FALSE(clean.damaged());
}

TEST(WideText, LineReaderReadsAWideFileAsUtf8) {
  test::TempDir dir;
  // UTF-16 BE with a mark; a Ctrl+Z ends the text as in any other file.
  const std::string path = dir.Write("film.srt",
                                     "\xfe\xff\0"
                                     "1\0\r\0\n\x04\x1f\x04@\0\n\0\x1a\0x"s);
  Result<SubtitleLineReader> reader = SubtitleLineReader::Open(path, 16);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(reader->ReadLine(), "1");
  EXPECT_EQ(reader->ReadLine(), "Пр");
  // An "x" still follows the Ctrl+Z in the file, so the end comes from the text and not from the
  // file's size.
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_TRUE(reader->status().ok());
}

TEST(WideText, LongWideFileIsReadPieceByPiece) {
  test::TempDir dir;
  std::string wide = "\xff\xfe"s;
  std::string expected;
  for (int i = 0; i < 40'000; ++i) {
    wide +=
        "\x1f\x04"
        "1\0\n\0"s;  // "П1" and a new line: 120,002 bytes in all
    // ReadLine leaves out the line feeds, so none are expected; a character lost or doubled where
    // two pieces meet would make the strings differ.
    expected += "П1";
  }
  const std::string path = dir.Write("long.srt", wide);
  Result<SubtitleLineReader> reader = SubtitleLineReader::Open(path, 1024);
  ASSERT_TRUE(reader.ok());
  std::string read;
  while (!reader->AtEnd()) read += reader->ReadLine();
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(reader->status().ok());
}

TEST(WideText, ReadersGoOnPastADamagedCodeUnit) {
  test::TempDir dir;
  // A lone surrogate in the first cue's text.
  const std::string srt =
      "\xff\xfe"
      "1\0\n\0"
      "0\0:\0"
      "0\0:\0"
      "0\0"
      "1\0,\0"
      "0\0"
      "0\0"
      "0\0 \0-\0-\0>\0 \0"
      "0\0:\0"
      "0\0:\0"
      "0\0"
      "2\0,\0"
      "0\0"
      "0\0"
      "0\0\n\0"
      "a\0\x3d\xd8\n\0"s;
  const std::string path = dir.Write("film.srt", srt);
  SubtitleTrack track;
  const SubtitleLoadResult result = LoadSubRip(path, track);
  // The lone surrogate stands right before a line feed, which must survive to end the cue's line.
  // The times 0:0:01,000 and 0:0:02,000 become 1,000 and 2,000 ms.
  EXPECT_EQ(result.kind, SubtitleLoadResult::Kind::Completed);
  EXPECT_EQ(test::CuesOf(track), (std::vector<test::Cue>{{1'000, 2'000, "a\xef\xbf\xbd"}}));
}

}  // namespace
}  // namespace tandomo
