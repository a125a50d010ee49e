#pragma once
// Names and tag texts as the file-name and tag editors show and write them.
// They are bytes as the file holds them: UTF-8 where valid, else code page
// 1251, the way the playlist shows them. A text the user left as it was is
// written back byte for byte; a changed one in the encoding its name or tag
// already uses.

#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/common/text_encoding.h"
#include "core/tags/avi_tag.h"

namespace tandomo {

// UTF-8 when the bytes are valid UTF-8 (also when empty), else CP1251.
TextEncoding EncodingOfBytes(std::string_view bytes);

// The encoding a tag's changed texts are written in: CP1251 when any of its
// texts is CP1251, else UTF-8 (also for a tag with no texts).
TextEncoding EncodingOfTag(const TAviTag& tag);

// The bytes as UTF-8 text to edit. Every byte keeps a character of its own:
// the one byte CP1251 leaves undefined (0x98) becomes U+0098, so that
// EncodeEditedText gives the same bytes back.
std::string EditableText(std::string_view bytes);

// The UTF-8 text in encoding (UTF-8 or CP1251); nothing when a character has
// no byte in the code page or the text is not valid UTF-8.
std::optional<std::string> EncodeEditedText(std::string_view text, TextEncoding encoding);

// The bytes to write for one text: read as it stands when text is what
// EditableText(read) shows, else text in encoding. InvalidValue with
// MsgTextNotInCodePage and the text when a character has no byte there.
Result<std::string> BytesToWrite(std::string_view read, std::string_view text,
                                 TextEncoding encoding);

// The tag a save writes for the editor's texts (UTF-8): each text as read
// when unchanged, else in the encoding of the tag as read. A given text
// that is not valid UTF-8 is taken as bytes as it stands.
Result<TAviTag> TagToWrite(const TAviTag& read, const TAviTag& texts);

// A text for a new file name in the encoding of the old name (the name's
// own encoding stays); a text that is not valid UTF-8 as it stands.
Result<std::string> NameTextToWrite(std::string_view oldName, std::string_view text);

}  // namespace tandomo
