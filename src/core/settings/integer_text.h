#pragma once
// Integer texts as the settings have always been read: the platform's
// StrToInt. Accepted: any number of leading blanks (spaces only), an optional
// "+" or "-", then either decimal digits or hexadecimal digits after "$",
// "x", "X", "0x" or "0X". Nothing may follow, not even a blank. Decimal values
// must lie in -2147483648..2147483647; hexadecimal ones may use all 32 bits
// ("$FFFFFFFF" is -1) and are negated after the conversion when signed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

std::optional<int32_t> StrToInt(std::string_view text);

// The value, or an InvalidValue error "'<text>' is not a valid integer value".
Result<int32_t> ParseIntegerValue(std::string_view text);

std::string InvalidIntegerMessage(std::string_view text);

}  // namespace tandomo
