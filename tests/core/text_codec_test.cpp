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

TEST(TextCodec, CutNeverSplitsAUtf8Character) {
  const std::string text = "ab\xd0\x9f\xd1\x80";  // a b П р
  EXPECT_EQ(CutUtf8(text, 3), "ab");
  EXPECT_EQ(CutUtf8(text, 4), "ab\xd0\x9f");
  EXPECT_EQ(CutUtf8(text, 10), text);
  EXPECT_EQ(CutUtf8("\xcf\xf0\xe8", 2), "\xcf\xf0");  // not UTF-8: cut at the limit
}

}  // namespace
}  // namespace tandomo
