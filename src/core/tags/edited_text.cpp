/*
 * Converts between the bytes a file holds and the UTF-8 text an editor shows, in both directions.
 * Reading tests the bytes for valid UTF-8 and otherwise maps them one by one through a table of
 * 256 characters; writing searches the same table backwards, so the two directions agree. The save
 * functions first compare a text with what its old bytes would show, and encode it anew only when
 * it differs. A character without a byte in the target encoding ends the whole conversion with an
 * error, so nothing is replaced silently.
 */
#include "core/tags/edited_text.h"

#include <array>

#include "core/common/text_codec.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The UTF-8 form of every byte of CP1251; undefined bytes as the C1 control
// of the same number.
const std::array<std::string, 256>& Cp1251Characters() {
  // Built once, on the first call, and shared afterwards; callers get a reference that stays
  // valid.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> made;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      std::string utf8 = DecodeText(std::string_view(&byte, 1), TextEncoding::Cp1251);
      // Without this, an undefined byte would show as the replacement character and could not be
      // turned back. For 0x98, b >> 6 is 2 and b & 0x3F is 0x18, giving the bytes C2 98.
      if (b >= 0x80 && (utf8 == kReplacement || utf8.empty())) {
        utf8 = {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
      }
      made[static_cast<size_t>(b)] = std::move(utf8);
    }
    return made;
  }();
  return table;
}

// The CP1251 byte of one UTF-8 character, nothing when it has none.
std::optional<char> Cp1251ByteOf(std::string_view character) {
  const std::array<std::string, 256>& table = Cp1251Characters();
  // A linear search that compares whole UTF-8 sequences, so character must be exactly one of them.
  for (size_t b = 0; b < table.size(); ++b)
    if (table[b] == character) return static_cast<char>(b);
  return std::nullopt;
}

Result<std::string> Encoded(std::string_view text, TextEncoding encoding) {
  std::optional<std::string> bytes = EncodeEditedText(text, encoding);
  if (!bytes)
    return Error{ErrorCode::InvalidValue,
                 Texts().Text(Msg::MsgTextNotInCodePage) + " " + std::string(text)};
  return std::move(*bytes);
}

}  // namespace

TextEncoding EncodingOfBytes(std::string_view bytes) {
  return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

TextEncoding EncodingOfTag(const TAviTag& tag) {
  // One text that is not valid UTF-8 decides for the whole tag. Plain ASCII passes as UTF-8 and so
  // never forces CP1251.
  for (const std::string* text : {&tag.Artist, &tag.Title, &tag.Album, &tag.Year, &tag.Comment})
    if (EncodingOfBytes(*text) == TextEncoding::Cp1251) return TextEncoding::Cp1251;
  return TextEncoding::Utf8;
}

std::string EditableText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  const std::array<std::string, 256>& table = Cp1251Characters();
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) text += table[static_cast<unsigned char>(c)];
  return text;
}

std::optional<std::string> EncodeEditedText(std::string_view text, TextEncoding encoding) {
  // The loop below relies on this check: each sequence is complete, so i lands on the start of the
  // next character.
  if (!IsValidUtf8(text)) return std::nullopt;
  if (encoding == TextEncoding::Utf8) return std::string(text);
  if (encoding != TextEncoding::Cp1251) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    const std::optional<char> byte = Cp1251ByteOf(text.substr(i, length));
    if (!byte) return std::nullopt;
    bytes += *byte;
    i += length;
  }
  return bytes;
}

Result<std::string> BytesToWrite(std::string_view read, std::string_view text,
                                 TextEncoding encoding) {
  // Keeps an untouched UTF-8 title as it is even when a CP1251 artist makes encoding CP1251 for
  // the tag.
  if (text == EditableText(read)) return std::string(read);
  return Encoded(text, encoding);
}

Result<TAviTag> TagToWrite(const TAviTag& read, const TAviTag& texts) {
  // Taken from the tag as read, because the edited texts arrive as UTF-8 and would hide a CP1251
  // tag.
  const TextEncoding encoding = EncodingOfTag(read);
  TAviTag out;
  std::string TAviTag::*const fields[] = {&TAviTag::Artist, &TAviTag::Title, &TAviTag::Album,
                                          &TAviTag::Year, &TAviTag::Comment};
  for (const auto field : fields) {
    const std::string& text = texts.*field;
    if (!IsValidUtf8(text)) {
      out.*field = text;
      continue;
    }
    Result<std::string> bytes = BytesToWrite(read.*field, text, encoding);
    // The first text that cannot be encoded ends the save, so no partly filled tag is returned.
    if (!bytes) return bytes.error();
    out.*field = std::move(*bytes);
  }
  return out;
}

Result<std::string> NameTextToWrite(std::string_view oldName, std::string_view text) {
  if (!IsValidUtf8(text)) return std::string(text);
  return Encoded(text, EncodingOfBytes(oldName));
}

}  // namespace tandomo
