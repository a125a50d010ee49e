#include "core/subtitles/wide_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tandomo {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// How many of the first lines' code units look like UTF-16 of the given byte
// order: the high byte zero and the low byte not.
bool LooksLikeUtf16(std::string_view head, bool littleEndian) {
  const size_t units = std::min<size_t>(head.size(), kWideHeadBytes) / 2;
  if (units < 4) return false;
  size_t plain = 0;
  size_t zeroLow = 0;
  for (size_t u = 0; u < units; ++u) {
    const char a = head[2 * u];
    const char b = head[2 * u + 1];
    const char low = littleEndian ? a : b;
    const char high = littleEndian ? b : a;
    if (high == 0 && low != 0) ++plain;
    if (low == 0) ++zeroLow;
  }
  // Subtitle lines are mostly digits, punctuation and blanks (all below
  // U+0100) even in Cyrillic text, whose letters have a non-zero high byte.
  return zeroLow == 0 && plain * 2 >= units;
}

}  // namespace

WideDetection DetectWideText(std::string_view head) {
  if (head.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return {WideForm::Utf32Le, 4};
  if (head.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return {WideForm::Utf32Be, 4};
  if (head.starts_with("\xFF\xFE")) return {WideForm::Utf16Le, 2};
  if (head.starts_with("\xFE\xFF")) return {WideForm::Utf16Be, 2};
  if (LooksLikeUtf16(head, true)) return {WideForm::Utf16Le, 0};
  if (LooksLikeUtf16(head, false)) return {WideForm::Utf16Be, 0};
  return {};
}

const char* WideFormName(WideForm form) {
  switch (form) {
    case WideForm::Utf16Le:
      return "UTF-16LE";
    case WideForm::Utf16Be:
      return "UTF-16BE";
    case WideForm::Utf32Le:
      return "UTF-32LE";
    case WideForm::Utf32Be:
      return "UTF-32BE";
    case WideForm::None:
      break;
  }
  return "UTF-8";
}

WideForm WideFormOfFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return WideForm::None;
  char head[kWideHeadBytes];
  ssize_t got = 0;
  do {
    got = ::pread(fd, head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  return DetectWideText(std::string_view(head, got > 0 ? static_cast<size_t>(got) : 0)).form;
}

WideToUtf8::WideToUtf8(WideForm form)
    : cd_(::iconv_open("UTF-8", WideFormName(form))),
      unit_(form == WideForm::Utf32Le || form == WideForm::Utf32Be ? 4 : 2) {}

WideToUtf8::~WideToUtf8() {
  if (cd_ != kNoConverter) ::iconv_close(cd_);
}

void WideToUtf8::Convert(std::string_view piece, std::string& out, bool last) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string in = std::move(carry_);
  carry_.clear();
  in.append(piece);
  if (cd_ == kNoConverter) {
    damaged_ = damaged_ || !in.empty();
    return;
  }
  char* inPtr = in.data();
  size_t inLeft = in.size();
  while (inLeft > 0) {
    const size_t start = out.size();
    // A code unit of two or four bytes gives at most four bytes of UTF-8.
    out.resize(start + inLeft * 2 + 8);
    char* outPtr = out.data() + start;
    size_t outLeft = out.size() - start;
    const size_t done = ::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (errno == EINVAL && !last) {
      carry_.assign(inPtr, inLeft);  // a character cut by the end of the piece
      return;
    }
    // Not text of the form, or a character cut by the end of the file: the
    // code unit is shown as the replacement character and reading goes on.
    damaged_ = true;
    out += kReplacement;
    const size_t skip = std::min(inLeft, unit_);
    inPtr += skip;
    inLeft -= skip;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace tandomo
