#pragma once
// The encodings a text from a file may be shown in. Russian and Ukrainian
// files come in UTF-8 or in one of the Cyrillic single-byte code pages.

#include <optional>
#include <string>
#include <string_view>

namespace tandomo {

enum class TextEncoding {
  Utf8,       // shown as it stands
  Cp1251,     // Windows Cyrillic, the code page of most older files
  Koi8R,      // Russian Unix files
  Koi8U,      // KOI8-R with the Ukrainian letters і ї є ґ
  Cp866,      // DOS Cyrillic
  Iso8859_5,  // ISO Cyrillic, rare
};

// Every encoding, in the order a choice offers them.
inline constexpr TextEncoding kShownEncodings[] = {TextEncoding::Utf8,  TextEncoding::Cp1251,
                                                   TextEncoding::Koi8R, TextEncoding::Koi8U,
                                                   TextEncoding::Cp866, TextEncoding::Iso8859_5};

// The name shown to the user and kept in the store: "UTF-8", "CP1251",
// "KOI8-R", "KOI8-U", "CP866", "ISO-8859-5".
const char* EncodingName(TextEncoding encoding);

// The encoding of one of those names, or of the names charset detectors and
// iconv use for them ("WINDOWS-1251", "IBM866", ...), case ignored; nothing
// for any other name.
std::optional<TextEncoding> EncodingFromName(std::string_view name);

// The bytes decoded to UTF-8. UTF-8 input that is not valid keeps its valid
// sequences; a byte that the encoding leaves undefined becomes U+FFFD.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace tandomo
