/*
 * Turns a settings text into a 32-bit integer, or into an error that quotes the text. StrToInt
 * strips blanks, sign and hexadecimal prefix, then hands the remaining digits to ParseHex or
 * ParseDecimal, which refuse an empty rest, a stray character or an overflow. ParseIntegerValue
 * wraps that answer for callers that report the failure.
 */
#include "core/settings/integer_text.h"

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    // Tested before the shift, since a value above 0x0FFFFFFF would lose its top digit.
    // "$0000000001" passes with ten digits; "$100000000" fails at its ninth.
    if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

std::optional<int32_t> ParseDecimal(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Checking the limit after each digit keeps value small enough that this 64-bit step cannot
    // overflow, however long the text is.
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  // The sign is applied in 64 bits because 2147483648 has no positive 32-bit form.
  const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return static_cast<int32_t>(signedValue);
}

}  // namespace

std::optional<int32_t> StrToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // A blank after the sign stays in rest, so "- 5" is refused.
  std::string_view rest = text.substr(i);
  size_t hexPrefix = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    hexPrefix = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    hexPrefix = 2;
  }
  if (hexPrefix == 0) return ParseDecimal(rest, negative);
  const std::optional<uint32_t> bits = ParseHex(rest.substr(hexPrefix));
  if (!bits) return std::nullopt;
  // Two's complement: the 32 bits are the value, negated afterwards when signed.
  const uint32_t result = negative ? 0u - *bits : *bits;
  return static_cast<int32_t>(result);
}

std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + DisplayText(text) + "' is not a valid integer value";
}

Result<int32_t> ParseIntegerValue(std::string_view text) {
  if (const std::optional<int32_t> value = StrToInt(text)) return *value;
  return Error{ErrorCode::InvalidValue, InvalidIntegerMessage(text)};
}

}  // namespace tandomo
