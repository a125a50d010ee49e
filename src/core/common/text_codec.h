#pragma once
// Texts from files (names, tags, subtitles, playlists) stay bytes as the files
// hold them. They are decoded only to be shown: as UTF-8 when the bytes are
// valid UTF-8, otherwise as code page 1251.

#include <string>
#include <string_view>

namespace tandomo {

bool IsValidUtf8(std::string_view bytes);

// Length of the valid UTF-8 sequence that starts at bytes[i], or 0 when the
// bytes there are not one.
size_t Utf8SequenceLength(std::string_view bytes, size_t i);

// Decodes code page 1251 bytes to UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

// The bytes as UTF-8 text for display.
std::string DisplayText(std::string_view bytes);

// Longest prefix of at most maxBytes bytes that does not split a UTF-8
// sequence (bytes that are not UTF-8 are cut at maxBytes).
std::string_view CutUtf8(std::string_view bytes, size_t maxBytes);

}  // namespace tandomo
