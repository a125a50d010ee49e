#include "core/common/text_codec.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

TEST(TextCodec, DecodesUtf8AsItStandsAndOtherBytesAsCp1251) {
  EXPECT_EQ(DisplayText("plain"), "plain");
  EXPECT_EQ(DisplayText("\xd0\x9f\xd1\x80\xd0\xb8"), "При");  // UTF-8 stays
  EXPECT_EQ(DisplayText("\xcf\xf0\xe8"), "При");              // CP1251 "При"
  EXPECT_EQ(DisplayText("\xa8\xb8\xb2\xb3\xaa\xba\xaf\xbf"), "ЁёІіЄєЇї");
  EXPECT_EQ(DisplayText("\xb9"), "№");
}

TEST(TextCodec, RejectsMalformedUtf8) {
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));         // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));     // surrogate
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));         // cut short
  EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x8e\xac"));  // 4-byte sequence
}

// Each sequence alone, then at every offset across the 16-byte blocks the
// validator reads, after ASCII or two-byte letters and before ASCII, a
// two-byte letter or nothing: its padding never changes the answer.
TEST(TextCodec, Utf8SequencesJudgedTheSameAtEveryOffset) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"a", true},
      {"\x7f", true},
      {"\xc2\x80", true},          // U+0080, the smallest two-byte
      {"\xd0\x9f", true},          // П
      {"\xdf\xbf", true},          // U+07FF, the largest two-byte
      {"\xe0\xa0\x80", true},      // U+0800, the smallest three-byte
      {"\xe2\x80\x94", true},      // em dash
      {"\xed\x9f\xbf", true},      // U+D7FF, just below the surrogates
      {"\xee\x80\x80", true},      // U+E000, just above them
      {"\xef\xbf\xbf", true},      // U+FFFF
      {"\xf0\x90\x80\x80", true},  // U+10000, the smallest four-byte
      {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF, the largest
      {"\x80", false},             // a continuation with no lead
      {"\xbf", false},
      {"\xd0\x9f\x80", false},      // one continuation too many
      {"\xc0\x80", false},          // overlong NUL
      {"\xc1\xbf", false},          // overlong U+007F
      {"\xe0\x9f\xbf", false},      // overlong U+07FF
      {"\xf0\x8f\xbf\xbf", false},  // overlong U+FFFF
      {"\xed\xa0\x80", false},      // U+D800, a surrogate
      {"\xed\xbf\xbf", false},      // U+DFFF
      {"\xf4\x90\x80\x80", false},  // U+110000, beyond the last
      {"\xf5\x80\x80\x80", false},
      {"\xff", false},
      {"\xfe", false},
      {"\xd0", false},  // cut short
      {"\xe2\x80", false},
      {"\xf0\x9f\x8e", false},
      {"\xd0"
       "a",
       false},  // a lead byte followed by ASCII
      {"\xe2"
       "a"
       "\x94",
       false},
  };
  const std::string letter = "\xd0\xb4";  // д
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    for (size_t offset = 0; offset < 40; ++offset) {
      for (const std::string& before : {std::string(offset, 'a'), [&] {
                                          // Letters last, so that a lead byte also ends a block.
                                          std::string letters(offset % 2, 'a');
                                          while (letters.size() < offset) letters += letter;
                                          return letters;
                                        }()}) {
        for (const std::string& after :
             {std::string(), std::string("b"), letter, std::string(20, 'b')}) {
          const std::string text = before + c.bytes + after;
          EXPECT_EQ(IsValidUtf8(text), c.valid)
              << testing::PrintToString(c.bytes) << " at " << offset << " followed by "
              << after.size() << " bytes";
        }
      }
    }
  }
}

// Long texts of two-byte letters with one fault placed at each position.
TEST(TextCodec, OneFaultFoundAnywhereInALongText) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\xd0\x9f\xd1\x80 ";  // "Пр "
  ASSERT_TRUE(IsValidUtf8(text));
  for (size_t at = 0; at < text.size(); ++at) {
    std::string broken = text;
    broken[at] = '\xff';
    EXPECT_FALSE(IsValidUtf8(broken)) << "0xFF at " << at;
    std::string cut = text.substr(0, at);
    // A text cut inside "П" or "р" ends with a lone lead byte.
    const bool inside = (at % 5 == 1) || (at % 5 == 3);
    EXPECT_EQ(IsValidUtf8(cut), !inside) << "cut at " << at;
  }
}

TEST(TextCodec, CutNeverSplitsAUtf8Character) {
  const std::string text = "ab\xd0\x9f\xd1\x80";  // a b П р
  EXPECT_EQ(CutUtf8(text, 3), "ab");
  EXPECT_EQ(CutUtf8(text, 4), "ab\xd0\x9f");
  EXPECT_EQ(CutUtf8(text, 10), text);
  EXPECT_EQ(CutUtf8("\xcf\xf0\xe8", 2), "\xcf\xf0");  // not UTF-8: cut at the limit
}

}  // namespace
}  // namespace tandomo
