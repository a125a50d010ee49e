// Names and tag texts as the editors show and write them.

#include "core/tags/edited_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tandomo {
namespace {

// Byte 0 is left out. Each of the other 255 bytes has to decode to a character of its own, because
// a replacement character would lose the byte for the way back.
TEST(EditedText, EveryCp1251ByteComesBackFromItsText) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string text = EditableText(bytes);
  EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);  // no U+FFFD
  EXPECT_NE(text.find("\xC2\x98"), std::string::npos);      // 0x98 as U+0098
  EXPECT_NE(text.find("АБВ"), std::string::npos);
  EXPECT_EQ(EncodeEditedText(text, TextEncoding::Cp1251), bytes);
  // The text still equals what the bytes show, so they are kept as read although UTF-8 is asked
  // for.
  EXPECT_EQ(BytesToWrite(bytes, text, TextEncoding::Utf8).value(), bytes);
}

TEST(EditedText, ChangedTextsTakeTheEncodingOfTheTagOrName) {
  struct Case {
    const char* what;
    std::string read;
    const char* text;
    TextEncoding encoding;
    std::string written;
  };
  const Case cases[] = {
      {"unchanged CP1251", "\xCA\xE8\xED\xEE", "Кино", TextEncoding::Utf8, "\xCA\xE8\xED\xEE"},
      {"unchanged UTF-8", "Кино", "Кино", TextEncoding::Cp1251, "Кино"},
      {"changed into CP1251", "", "Їжак і ґанок", TextEncoding::Cp1251,
       "\xAF\xE6\xE0\xEA \xB3 \xB4\xE0\xED\xEE\xEA"},
      {"changed into UTF-8", "\xCA\xE8\xED\xEE", "Кіно", TextEncoding::Utf8, "Кіно"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::string> bytes = BytesToWrite(c.read, c.text, c.encoding);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, c.written);
  }
  // CP1251 has no code for these two characters, so the text is refused instead of being written
  // with substitutes.
  const Result<std::string> refused = BytesToWrite("", "東京", TextEncoding::Cp1251);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, ErrorCode::InvalidValue);
}

// ASCII, empty and valid UTF-8 texts leave a tag at UTF-8. The lone byte EA opens a three-byte
// UTF-8 sequence that never follows, which decides for CP1251.
TEST(EditedText, ATagIsCp1251WhenAnyOfItsTextsIs) {
  EXPECT_EQ(EncodingOfTag({}), TextEncoding::Utf8);
  EXPECT_EQ(EncodingOfTag({"Band", "Кино", "", "1989", "c"}), TextEncoding::Utf8);
  EXPECT_EQ(EncodingOfTag({"Band", "", "", "1989", "\xEA"}), TextEncoding::Cp1251);
  // The old name's bytes choose the encoding: six letters become six bytes here, while the UTF-8
  // name below keeps the new text unchanged.
  EXPECT_EQ(NameTextToWrite("\xCA\xE8\xED\xEE.avi", "Звезда").value(), "\xC7\xE2\xE5\xE7\xE4\xE0");
  EXPECT_EQ(NameTextToWrite("Кино.avi", "Звезда").value(), "Звезда");
}

}  // namespace
}  // namespace tandomo
