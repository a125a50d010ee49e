/*
 * Checks the SSA subtitle loader and its text cleaner. CleanSsaText must agree with a table and
 * with a slow reference cleaner on random strings. The loader tests pass in scripts, mostly one or
 * a few event lines at a time, and compare the start, end and text of the cues left in the shared
 * track_. They fix how the time fields and the start of the text are found by their commas, which
 * lines count as events, and how a field that does not convert ends the read.
 */
#include "core/subtitles/ssa_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/subtitle_cues.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using Kind = SubtitleLoadResult::Kind;
using test::Cue;
using test::CuesOf;

// The cleaning steps done the slow way, as they are described: find the first
// match from the start, change it, start again.
size_t FindNoCase(const std::string& text, const std::string& pattern) {
  // The search runs on a lowered copy of equal length, so the position it returns also fits the
  // original text. The pattern has to be in lower case.
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower.find(pattern);
}
// The order of the passes matters because a deletion can bring new matches together. Tabs inside
// the text stay and are trimmed at the ends only. The trim comes last, so a line break at either
// end goes as well: " \t Hi \N" becomes "Hi".
std::string SlowCleanSsaText(std::string text) {
  for (;;) {
    const size_t open = text.find('{');
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    // An opening brace without a closing one after it ends the loop and stays in the text, as in
    // "}a{b".
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  // Must run before the line break pass: "a\&nbsp;Nb" first becomes "a\Nb", and then the "\N"
  // turns into a break.
  for (size_t p; (p = FindNoCase(text, "&nbsp;")) != std::string::npos;) text.erase(p, 6);
  // The pattern is a backslash and an n, two characters, and matches "\N" too. Of two backslashes
  // before an n, the first stays as text.
  for (size_t p; (p = FindNoCase(text, "\\n")) != std::string::npos;) text.replace(p, 2, "\r\n");
  for (size_t p; (p = FindNoCase(text, "&quot;")) != std::string::npos;) text.replace(p, 6, "\"");
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.erase(0, 1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  return text;
}

TEST(CleanSsaText, Substitutions) {
  const struct {
    const char* raw;
    const char* text;
  } cases[] = {
      {"Hello\\Nworld", "Hello\r\nworld"},
      {"a\\nb", "a\r\nb"},
      {"{\\i1}Hi{\\i0}", "Hi"},
      {"}a{b", "}a{b"},
      {"a\\hb", "a\\hb"},  // no other escape is translated
      {"&Quot;x&quot;", "\"x\""},
      {"a&nbsp;b&NBSP;", "ab"},
      {"a\\&nbsp;Nb", "a\r\nb"},  // "&nbsp;" goes before "\N" is looked for
      {"\\\\nx", "\\\r\nx"},
      {"&amp;", "&amp;"},
      {" \t Hi \\N", "Hi"},
      {"\xcf\xf0\xe8 ", "\xcf\xf0\xe8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanSsaText(c.raw), c.text) << c.raw;
    // Checks the reference itself, since the random test below has no other source of right
    // answers.
    EXPECT_EQ(SlowCleanSsaText(c.raw), c.text) << c.raw;
  }
}

TEST(CleanSsaText, AgreesWithTheStepByStepRulesOnRandomText) {
  const std::string alphabet = "{}\\nN&bspqQuot; \t\xcf";
  // The fixed seed repeats the same strings in each run, so a mismatch can be reproduced.
  std::mt19937 random(777);
  for (int round = 0; round < 20000; ++round) {
    std::string raw(random() % 40, ' ');
    for (char& c : raw) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(CleanSsaText(raw), SlowCleanSsaText(raw)) << raw;
  }
}

class SsaReader : public test::SubtitleReaderTest {
 protected:
  SsaReader() : SubtitleReaderTest(LoadSsa, "film.ssa") {}
};

TEST_F(SsaReader, ReadsTheEventsOfAScriptWithCp1251Text) {
  const auto result = LoadSsa(test::DataPath("subtitles/film.ssa"), track_);
  EXPECT_EQ(result.kind, Kind::Completed);
  EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{
                                {1'500, 3'250, "\xcf\xf0\xe8\xe2\xe5\xf2!"},
                                {4'000, 6'000,
                                 "\xcf\xe5\xf0\xe2\xe0\xff \xf1\xf2\xf0\xee\xea\xe0\r\n"
                                 "\xc2\xf2\xee\xf0\xe0\xff \xf1\xf2\xf0\xee\xea\xe0"},
                                {3'723'000, 3'725'500, "- \xc4\xe0."},
                            }));
}

// The text starts after the second ",," or, if there is just one, after that one. An empty Name
// field supplies the first pair, so "a,,b" survives there, while with the name Bob it is cut to
// "b". Without any ",," the text starts two characters after the first comma. Fractions count by
// their place: ".5" is 500 ms and ".05" is 50 ms. An end before the start is kept as it is.
TEST_F(SsaReader, EventLines) {
  const struct {
    const char* line;
    Cue cue;
  } cases[] = {
      {"Dialogue: Marked=0,0:00:20.00,0:00:24.50,Default,,0000,0000,0000,,Hello\\Nworld",
       {20'000, 24'500, "Hello\r\nworld"}},
      {"Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\i1}Hi{\\i0}", {1'000, 3'000, "Hi"}},
      {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,Bob,0000,0000,0000,,Text",
       {1'000, 2'000, "Text"}},
      {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,a,,b",
       {1'000, 2'000, "a,,b"}},
      {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,Bob,0000,0000,0000,,a,,b",
       {1'000, 2'000, "b"}},
      {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,Bob,0000,0000,0000,Fx,Text",
       {1'000, 2'000, ":00:01.00,0:00:02.00,Default,Bob,0000,0000,0000,Fx,Text"}},  // no ",,"
      {"DIALOGUE: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,up", {1'000, 2'000, "up"}},
      {"dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,low", {1'000, 2'000, "low"}},
      {"Dialogue: 0,0:00:20,0:00:21.5,Default,,0,0,0,,x", {20'000, 21'500, "x"}},
      {"Dialogue: 0,0:00:20.5,0:00:20.05,Default,,0,0,0,,x", {20'500, 20'050, "x"}},
      {"Dialogue: 0, 0:00:01.00 , 0:00:02.00 ,Default,,0,0,0,,x", {1'000, 2'000, "x"}},
      {"Dialogue: 0,0:00:01.00,0:00:02.00,x", {1'000, 2'000, ":00:01.00,0:00:02.00,x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto result = Load(std::string("[Events]\n") + c.line + "\n");
    EXPECT_EQ(result.kind, Kind::Completed);
    EXPECT_EQ(CuesOf(track_), std::vector<Cue>{c.cue});
  }
}

TEST_F(SsaReader, FindsTheFieldsWhereverTheirCommasFall) {
  // A first field of every length from 0 to 40 moves each comma and ",," of
  // the line through every place of the sixteen-byte blocks they are looked
  // for in. With an empty Name field the first ",," follows the style and the
  // second stands before the text; with a name, the first stands before the
  // text and the second inside it.
  for (size_t length = 0; length <= 40; ++length) {
    const std::string head = "Dialogue: " + std::string(length, 'M');
    SCOPED_TRACE(head);
    // The three lines differ in what marks the text: the second ",,", the first one, or none at
    // all.
    const auto result = Load(head + ",0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,a,b,,c\n" +
                             head + ",0:00:03.00,0:00:04.00,Default,Bob,0000,0000,0000,,a,b,,c\n" +
                             head + ",0:00:05.00,0:00:06.00,Default,Bob,0000,0000,0000,Fx,t\n");
    EXPECT_EQ(result.kind, Kind::Completed);
    EXPECT_EQ(
        CuesOf(track_),
        (std::vector<Cue>{{1'000, 2'000, "a,b,,c"},
                          {3'000, 4'000, "c"},
                          {5'000, 6'000, ":00:05.00,0:00:06.00,Default,Bob,0000,0000,0000,Fx,t"}}));
  }
}

// The line must begin with "Dialogue:" in its first column; a space before the word or before the
// colon rules it out, while one after the colon is optional. Ctrl+Z ends the input even in the
// middle of a line: the text before it still gives the cue "cut", and the event after it is not
// read.
TEST_F(SsaReader, OnlyDialogueLinesGiveCues) {
  const auto result = Load(
      "[Script Info]\r\nTitle: x\r\n[Events]\r\n"
      "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,no\r\n"
      "Dialogue : 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,no\r\n"
      " Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,no\r\n"
      "Dialogue\r\n"
      "Dialogue:0,0:00:05.00,0:00:06.00,Default,,0,0,0,,yes\r\n"
      "Dialogue: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,cut\x1a\r\n"
      "Dialogue: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,after Ctrl+Z\r\n");
  EXPECT_EQ(result.kind, Kind::Completed);
  EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{{5'000, 6'000, "yes"}, {7'000, 8'000, "cut"}}));

  // A script without events is a complete read, and it clears the two cues of the load before it.
  EXPECT_EQ(Load("[Script Info]\nTitle: x\n").kind, Kind::Completed);
  EXPECT_TRUE(track_.Cues.empty());
}

// The cue is added first, then its start is set, then its end, so what the broken event leaves
// behind shows how far it got. A bad start leaves 0 and 0; a good start with a bad end leaves
// 1'000 and 0. The text stays empty in both cases. A fraction with four digits or with none does
// not convert, nor does a time of 24 hours.
TEST_F(SsaReader, AnEventThatDoesNotConvertEndsTheReadSilently) {
  const struct {
    const char* line;
    Cue failing;
  } cases[] = {
      {"Dialogue: 0,0:0a:01.00,0:00:02.00,Default,,0,0,0,,x", {0, 0, ""}},
      {"Dialogue: 0,0:00:01.00,24:00:00.00,Default,,0,0,0,,x", {1'000, 0, ""}},
      {"Dialogue: 0,0:00:01.00,0:00:02.00", {1'000, 0, ""}},  // fewer than three commas
      {"Dialogue: 0,0:00:01.00", {0, 0, ""}},
      {"Dialogue: no commas", {0, 0, ""}},
      {"Dialogue: 0,0:00:01.1234,0:00:02.00,Default,,0,0,0,,x", {0, 0, ""}},
      {"Dialogue: 0,0:00:01.,0:00:02.00,Default,,0,0,0,,x", {0, 0, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The broken line stands between two good ones: the first must survive, and the last must not
    // appear.
    const auto result = Load(std::string("Dialogue: 0,0:00:00.50,0:00:00.90,Default,,0,0,0,,ok\n") +
                             c.line + "\nDialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,late\n");
    EXPECT_EQ(result.kind, Kind::Reported);
    // The caller is told to show nothing, which is why the message is empty as well.
    EXPECT_TRUE(result.silent);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{{500, 900, "ok"}, c.failing}));
  }
}

TEST_F(SsaReader, SkipsAByteOrderMarkAtTheStart) {
  const auto result = LoadSsa(test::DataPath("subtitles/bom_utf8.ssa"), track_);
  EXPECT_EQ(result.kind, Kind::Completed);
  // The expected text is UTF-8, six letters of two bytes each; the mark does not cause a
  // conversion to code page 1251.
  EXPECT_EQ(CuesOf(track_),
            (std::vector<Cue>{{1'000, 2'000, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"}}));
}

}  // namespace
}  // namespace tandomo
