#include "core/common/text_codec.h"

#include "core/common/text_encoding.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tandomo {

size_t Utf8SequenceLength(std::string_view bytes, size_t i) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + len > bytes.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return len;
}

namespace {

// From a sequence boundary at `i`, whole sequences checked one at a time until
// `until` is passed; the position after the last one, or npos when a sequence
// is not valid.
size_t CheckSequencesUntil(std::string_view bytes, size_t i, size_t until) {
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  while (i < until && i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      i += 2;  // two-byte letters: Cyrillic, Latin with accents
    } else {
      const size_t len = Utf8SequenceLength(bytes, i);
      if (len == 0) return std::string_view::npos;
      i += len;
    }
  }
  return i;
}

#if defined(__SSE2__)

// Sixteen bytes at a time for text of one- and two-byte sequences (ASCII,
// Cyrillic, Latin with accents): such a block is valid exactly when each
// continuation byte follows a lead byte C2..DF and each such lead byte is
// followed by one. A block with any other byte (a lead of a longer
// sequence, C0, C1, F5..FF) is checked sequence by sequence instead.
struct TwoByteBlock {
  uint32_t continuations;  // bit k: byte k is 80..BF
  uint32_t leads;          // bit k: byte k is C2..DF
  uint32_t others;         // bit k: byte k is of neither kind and not ASCII
};

TwoByteBlock ClassifyBlock(const unsigned char* at) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Signed bytes: 80..BF are -128..-65, C2..DF are -62..-33.
  const __m128i cont = _mm_cmplt_epi8(v, _mm_set1_epi8(-64));
  const __m128i lead =
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)));
  const auto high = static_cast<uint32_t>(_mm_movemask_epi8(v));
  const auto contBits = static_cast<uint32_t>(_mm_movemask_epi8(cont));
  const auto leadBits = static_cast<uint32_t>(_mm_movemask_epi8(lead));
  return {contBits, leadBits, high & ~contBits & ~leadBits};
}

#endif

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const size_t n = bytes.size();
  size_t i = 0;
#if defined(__SSE2__)
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  uint32_t carry = 0;  // 1: the byte before i is a lead byte C2..DF still to be followed
  while (i + 16 <= n) {
    const TwoByteBlock block = ClassifyBlock(p + i);
    if (block.others != 0) {
      // Back to the boundary before a pending lead byte, then sequence by
      // sequence past this block.
      i = CheckSequencesUntil(bytes, i - carry, i + 16);
      if (i == std::string_view::npos) return false;
      carry = 0;
      continue;
    }
    if ((((block.leads << 1) | carry) & 0xFFFFu) != block.continuations) return false;
    carry = (block.leads >> 15) & 1u;
    i += 16;
  }
  if (i == n) return carry == 0;
  if (n >= 16) {
    // The last bytes as the sixteen that end the text, of which those before
    // i are checked already: the byte before i is among them (a pending lead
    // byte, or the end of a sequence, which is no lead byte C2..DF).
    const size_t at = n - 16;
    const TwoByteBlock block = ClassifyBlock(p + at);
    const uint32_t unchecked = (0xFFFFu << (i - at)) & 0xFFFFu;
    if ((block.others & unchecked) == 0) {
      return (((block.leads << 1) ^ block.continuations) & unchecked) == 0 &&
             (block.leads & 0x8000u) == 0;
    }
  }
  // The last bytes sequence by sequence, from the pending lead byte if any.
  return CheckSequencesUntil(bytes, i - carry, n) != std::string_view::npos;
#else
  return CheckSequencesUntil(bytes, i, n) != std::string_view::npos;
#endif
}

std::string Cp1251ToUtf8(std::string_view bytes) { return DecodeText(bytes, TextEncoding::Cp1251); }

std::string DisplayText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp1251ToUtf8(bytes);
}

std::string_view CutUtf8(std::string_view bytes, size_t maxBytes) {
  if (bytes.size() <= maxBytes) return bytes;
  if (!IsValidUtf8(bytes)) return bytes.substr(0, maxBytes);
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return bytes.substr(0, end);
}

}  // namespace tandomo
