#pragma once
// What the "go to a time" box takes: "h:mm:ss", "m:ss" or plain seconds,
// each with an optional fraction of a second after "." or ",", blanks around
// it ignored. Minutes and seconds after a colon are below 60.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandomo {

// Milliseconds of the text, or nothing when it is not a time.
std::optional<int64_t> ParseGoToTime(std::string_view text);

}  // namespace tandomo
