#pragma once
// Subtitle files saved as "Unicode" by Windows editors are UTF-16 (sometimes
// UTF-32), with or without a byte-order mark. The readers' grammar is ASCII,
// so such a file is turned into UTF-8 before a reader sees its bytes; every
// reading rule then holds for it as for any other file.

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tandomo {

enum class WideForm { None, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct WideDetection {
  WideForm form = WideForm::None;
  size_t markLength = 0;  // bytes of the byte-order mark to skip
};

// How many of a file's first bytes tell its form.
inline constexpr size_t kWideHeadBytes = 1024;

// The form of a file from its first bytes: a UTF-32 or UTF-16 byte-order mark,
// or, without one, UTF-16 plain to see (in the first lines every other byte
// is zero and the bytes between are not).
WideDetection DetectWideText(std::string_view head);

const char* WideFormName(WideForm form);  // "UTF-16LE", ...

// The form of a file from its first kWideHeadBytes bytes; None when it
// cannot be read.
WideForm WideFormOfFile(const std::string& path);

// Converts a wide text to UTF-8 piece by piece; a character split between
// two pieces is completed by the next one.
class WideToUtf8 {
 public:
  explicit WideToUtf8(WideForm form);
  ~WideToUtf8();
  WideToUtf8(const WideToUtf8&) = delete;
  WideToUtf8& operator=(const WideToUtf8&) = delete;

  // Appends the UTF-8 of `piece` (after any bytes kept from the last piece)
  // to `out`. `last` says no piece follows. A code unit that is not text of
  // the form (a lone surrogate, a value beyond U+10FFFF, a character cut by
  // the end of the file) is shown as U+FFFD, and damaged() turns true.
  void Convert(std::string_view piece, std::string& out, bool last);
  bool damaged() const { return damaged_; }

 private:
  iconv_t cd_;
  size_t unit_;        // bytes of one code unit
  std::string carry_;  // the start of a character cut by the end of a piece
  bool damaged_ = false;
};

}  // namespace tandomo
