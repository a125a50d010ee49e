/*
 * Checks the SAMI subtitle loader and its text cleaner. CleanSamiText is compared with expected
 * strings and with a slow reference cleaner, first on a table and then on random text from a fixed
 * seed. The loader tests feed in whole files, mostly as byte strings, and read the cues back from
 * the shared track_. Times are in milliseconds; a cue ends where the next one starts, and the last
 * one keeps an end of 0. A start time that does not convert gives Raised instead of Completed.
 */
#include "core/subtitles/sami_reader.h"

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
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}
// The position comes from a lowered copy but is used on the original text. That works because
// lowering ASCII letters keeps the length. The pattern must be in lower case already.
size_t Find(const std::string& text, const std::string& pattern) {
  return Lower(text).find(pattern);
}
// The order of the passes decides the result: break pairs shrink before breaks become CR LF, and
// tags go before "&nbsp;" is looked for. The final trim compares bytes as unsigned values; as
// signed char, a code page 1251 letter such as 0xCF would be negative and be trimmed like a space.
std::string SlowCleanSamiText(std::string text) {
  // Erasing four characters drops one "<br>" of the pair, and the search starts again, so a run of
  // three shrinks to two and then to one.
  for (size_t p; (p = Find(text, "<br><br>")) != std::string::npos;) text.erase(p, 4);
  for (size_t p; (p = Find(text, "<br>")) != std::string::npos;) text.replace(p, 4, "\r\n");
  for (size_t p; (p = Find(text, "&quot;")) != std::string::npos;) text.replace(p, 6, "\"");
  for (;;) {
    const size_t open = text.find('<');
    // The '>' is looked for from the '<' onwards, so the one in "a > b" stays. When the first '<'
    // has no '>' after it, no later one can have either, and the loop may stop: "a <b" is kept
    // whole.
    const size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  for (size_t p; (p = Find(text, "&nbsp;")) != std::string::npos;) text.erase(p, 6);
  // Tabs go from the middle of the text too, not just from its ends: "Hi\tthere" becomes
  // "Hithere".
  for (size_t p; (p = text.find('\t')) != std::string::npos;) text.erase(p, 1);
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.erase(0, 1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  return text;
}

TEST(CleanSamiText, Substitutions) {
  const struct {
    const char* raw;
    const char* text;
  } cases[] = {
      {"<SYNC Start=1000><P Class=ENCC>Hello<br>world", "Hello\r\nworld"},
      {"a<br><BR>b", "a\r\nb"},
      {"a<Br><bR><BR>b", "a\r\nb"},
      {"Tom &amp; Jerry", "Tom &amp; Jerry"},
      {"a > b <i>c</i>", "a > b c"},
      {"a <b", "a <b"},
      {"&QUOT;Hi&quot;", "\"Hi\""},
      {"a<br/>b<br />c", "abc"},
      {"<P Class=ENCC>&nbsp;", ""},
      {"x&NbSp;y", "xy"},
      {"&nb&nbsp;sp;x", "x"},  // a deletion that brings a new "&nbsp;" together
      {"&&quot;nbsp;", "&\"nbsp;"},
      {" \tHi\tthere\r\n ", "Hithere"},
      {"<br>Hi<br>", "Hi"},
      {" \xcf\xf0\xe8 ", "\xcf\xf0\xe8"},  // code page 1251 letters are not spaces
      {"\xa0Hi\xa0", "\xa0Hi\xa0"},
  };
  // Running both cleaners on the table ties the slow one to known answers before the random test
  // relies on it.
  for (const auto& c : cases) {
    EXPECT_EQ(CleanSamiText(c.raw), c.text) << c.raw;
    EXPECT_EQ(SlowCleanSamiText(c.raw), c.text) << c.raw;
  }
}

TEST(CleanSamiText, AgreesWithTheStepByStepRulesOnRandomText) {
  // The alphabet holds the letters of "<br>", "&nbsp;" and "&quot;", so that short random strings
  // often form whole or broken tags and entities.
  const std::string alphabet = "<>bBrR&nspqQuot;\t x\r\xcf";
  std::mt19937 random(4242);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 39, so the empty string is tried as well.
    std::string raw(random() % 40, ' ');
    for (char& c : raw) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(CleanSamiText(raw), SlowCleanSamiText(raw)) << raw;
  }
}

class SamiReader : public test::SubtitleReaderTest {
 protected:
  SamiReader() : SubtitleReaderTest(LoadSami, "film.smi") {}
};

TEST_F(SamiReader, ReadsAFileWithHeaderStylesAndCp1251Text) {
  const auto result = LoadSami(test::DataPath("subtitles/film.smi"), track_);
  EXPECT_EQ(result.kind, Kind::Completed);
  EXPECT_EQ(CuesOf(track_), (std::vector<Cue>{
                                {1'500, 3'250, "\xcf\xf0\xe8\xe2\xe5\xf2!"},
                                {3'250, 4'000, ""},
                                {4'000, 6'000,
                                 "\xcf\xe5\xf0\xe2\xe0\xff \xf1\xf2\xf0\xee\xea\xe0\r\n"
                                 "\xc2\xf2\xee\xf0\xe0\xff \xf1\xf2\xf0\xee\xea\xe0"},
                                {6'000, 0, "\"\xc4\xe0\""},
                            }));
}

// A line can start one cue at most. In "A<SYNC Start=2000>B" the second tag is stripped like other
// markup and the text is "AB". When a tag stands later in a line and is its first, the text before
// it still goes to the cue that is open.
TEST_F(SamiReader, CompletedReads) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Cue> cues;
  } cases[] = {
      {"cues end where the next starts; the last ends at 0",
       "<SYNC Start=1000><P Class=ENCC>Hello<br>\nworld\n<SYNC Start=3500><P "
       "Class=ENCC>&nbsp;\n",
       {{1'000, 3'500, "Hello\r\nworld"}, {3'500, 0, ""}}},
      {"lines join with nothing between",
       "<SYNC Start=1000>Hello\r\nworld\r\n",
       {{1'000, 0, "Helloworld"}}},
      {"start forms",
       "<sync start=1>a\n<SYNC Start= 2>b\n<SYNC Start=\"3\">c\n<SyNc StArT=  \"4\" >d\n",
       {{1, 2, "a"}, {2, 3, "b"}, {3, 4, "c"}, {4, 0, "d"}}},
      {"only the exact tag starts a cue",
       "<SYNC Start=1000>a\n<SYNC  Start=2000>b\n<SYNC Start =3000>c\n<SYNCStart=4000>d\n",
       {{1'000, 0, "abcd"}}},
      {"header lines have no effect; trailing lines vanish",
       "<SAMI><HEAD>\n<STYLE>P {x: 1}</STYLE></HEAD><BODY>\n<SYNC Start=10>x\n</BODY>\n</SAMI>\n",
       {{10, 0, "x"}}},
      {"text before a SYNC tag belongs to the previous cue",
       "<SYNC Start=1000>A\nB<SYNC Start=2000>C\n",
       {{1'000, 2'000, "AB"}, {2'000, 0, "C"}}},
      {"a second tag on a line stays in the first cue",
       "<SYNC Start=1000>A<SYNC Start=2000>B\n",
       {{1'000, 0, "AB"}}},
      {"leading zeros", "<SYNC Start=0000000000001000>x\n", {{1'000, 0, "x"}}},
      {"the last millisecond of the day", "<SYNC Start=86399999>x\n", {{86'399'999, 0, "x"}}},
      {"no digit after the tag on its line gives 0, the next line is not read",
       "<SYNC Start=>A\n5 apples\n<SYNC Start=7000>B\n",
       {{0, 7'000, "A5 apples"}, {7'000, 0, "B"}}},
      {"no SYNC line", "<SAMI>\n<BODY>\n</BODY>\n</SAMI>\n", {}},
      {"empty file", "", {}},
      {"Ctrl+Z ends the file", "<SYNC Start=1000>A\n\x1a<SYNC Start=2000>B\n", {{1'000, 0, "A"}}},
      {"a byte-order mark at the start", "\xef\xbb\xbf<SYNC Start=1000>A\n", {{1'000, 0, "A"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // track_ is shared by the rows, while each expected list holds that row's cues alone, so a
    // load must leave nothing of the one before.
    const auto result = Load(c.bytes);
    EXPECT_EQ(result.kind, Kind::Completed) << result.message;
    EXPECT_EQ(CuesOf(track_), c.cues);
  }
}

// Two checks follow each other: the digits must fit a signed 32-bit integer, then the time must
// lie below 24 hours. 2147483647 passes the first and fails the second, being 596 h 31 min 23 s
// 647 ms.
TEST_F(SamiReader, AStartTimeThatDoesNotConvertIsRaised) {
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"beyond 32 bits", "<SYNC Start=2147483648>B\n", "'2147483648' is not a valid integer value"},
      {"far beyond 32 bits", "<SYNC Start=99999999999999999999999>B\n",
       "'99999999999999999999999' is not a valid integer value"},
      {"a day or more", "<SYNC Start=86400000>B\n", "'24:00:00,000' is not a valid time"},
      {"the largest integer", "<SYNC Start=2147483647>B\n", "'596:31:23,647' is not a valid time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Load("<SYNC Start=1000>A\n" + c.bytes + "<SYNC Start=9000>C\n");
    EXPECT_EQ(result.kind, Kind::Raised);
    EXPECT_EQ(result.message, c.message);
    // The read stops at that line; what was read stays, the later line is not read.
    ASSERT_EQ(track_.Cues.size(), 2u);
    EXPECT_EQ(track_.Cues[0].StartTime, 1'000);
    // The failing line has already added its cue when the conversion fails, which is why there are
    // two cues and the second still starts at 0.
    EXPECT_EQ(track_.Cues[1].StartTime, 0);
  }
}

}  // namespace
}  // namespace tandomo
