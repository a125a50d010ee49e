#include "core/common/text_encoding.h"

#include "core/common/text_codec.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace tandomo {

namespace {

struct EncodingNames {
  TextEncoding encoding;
  const char* shown;   // EncodingName
  const char* iconv;   // the C library's converter
  const char* alias1;  // other names detectors give it
  const char* alias2;
};

constexpr std::array<EncodingNames, 6> kNames = {{
    {TextEncoding::Utf8, "UTF-8", "UTF-8", "UTF8", ""},
    {TextEncoding::Cp1251, "CP1251", "CP1251", "WINDOWS-1251", "WIN-1251"},
    {TextEncoding::Koi8R, "KOI8-R", "KOI8-R", "KOI8R", ""},
    {TextEncoding::Koi8U, "KOI8-U", "KOI8-U", "KOI8U", ""},
    {TextEncoding::Cp866, "CP866", "CP866", "IBM866", "866"},
    {TextEncoding::Iso8859_5, "ISO-8859-5", "ISO-8859-5", "ISO8859-5", "CYRILLIC"},
}};

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The UTF-8 form of each byte of a single-byte code page, taken once from the
// C library's converter (the code pages are stateless, so a byte always
// decodes the same way).
struct ByteTable {
  std::array<std::array<char, 4>, 256> utf8{};  // up to three bytes, then the length
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

ByteTable MakeTable(const char* iconvName) {
  ByteTable table;
  const iconv_t cd = ::iconv_open("UTF-8", iconvName);
  for (int b = 0; b < 256; ++b) {
    auto& entry = table.utf8[static_cast<size_t>(b)];
    char in = static_cast<char>(b);
    char out[8];
    char* inPtr = &in;
    size_t inLeft = 1;
    char* outPtr = out;
    size_t outLeft = sizeof out;
    size_t length = 0;
    if (cd != reinterpret_cast<iconv_t>(-1) &&
        ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0) {
      length = sizeof out - outLeft;
    }
    if (length == 0 || length > 3) {
      // Undefined in this code page (or no converter at all for its upper
      // half): shown as the replacement character; ASCII stays.
      if (b < 0x80) {
        out[0] = static_cast<char>(b);
        length = 1;
      } else {
        kReplacement.copy(out, kReplacement.size());
        length = kReplacement.size();
      }
    }
    for (size_t k = 0; k < length; ++k) entry[k] = out[k];
    entry[3] = static_cast<char>(length);
    if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
  return table;
}

const ByteTable& TableOf(TextEncoding encoding) {
  static const std::array<ByteTable, 6> tables = [] {
    std::array<ByteTable, 6> made;
    for (const EncodingNames& names : kNames) {
      if (names.encoding != TextEncoding::Utf8) {
        made[static_cast<size_t>(names.encoding)] = MakeTable(names.iconv);
      }
    }
    return made;
  }();
  return tables[static_cast<size_t>(encoding)];
}

std::string CleanUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = Utf8SequenceLength(bytes, i);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace

const char* EncodingName(TextEncoding encoding) {
  return kNames[static_cast<size_t>(encoding)].shown;
}

std::optional<TextEncoding> EncodingFromName(std::string_view name) {
  for (const EncodingNames& names : kNames) {
    if (SameNoCase(name, names.shown) || SameNoCase(name, names.alias1) ||
        SameNoCase(name, names.alias2)) {
      return names.encoding;
    }
  }
  return std::nullopt;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return CleanUtf8(bytes);
  const ByteTable& table = TableOf(encoding);
  std::string out;
  out.resize(bytes.size() * 3 + 1);  // room for the last entry's four bytes
  char* to = out.data();
  for (const char c : bytes) {
    // Each entry is written whole and the output moves on by its length.
    const auto& entry = table.utf8[static_cast<unsigned char>(c)];
    std::memcpy(to, entry.data(), 4);
    to += static_cast<unsigned char>(entry[3]);
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

}  // namespace tandomo
