#pragma once
// The system's charset detector (libuchardet) behind the core's
// CharsetGuesser.

#include <string>
#include <string_view>

namespace tandomo {

// The detector's name for the charset of `text` ("WINDOWS-1251", "KOI8-R",
// "IBM866", "ASCII", ...), "" when it cannot tell.
std::string GuessCharset(std::string_view text);

}  // namespace tandomo
