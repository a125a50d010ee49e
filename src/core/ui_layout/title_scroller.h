#pragma once
// The scrolling title: a text that moves one character to the left every
// 400 ms while the video plays, shown in the main window's bottom label and,
// when TaskbarScroll is on, as the main window's title. Texts are bytes as
// the playlist holds them; a character is one UTF-8 sequence when the text is
// valid UTF-8, else one byte.

#include <cstdint>
#include <optional>
#include <string>

namespace tandomo {

// The title while the scrolling title stays out of the taskbar.
inline constexpr const char* kPlainApplicationTitle = "Tandomo v6.175";

// What one tick shows; a field without a value is left as it is.
struct TitleTickOutput {
  std::optional<std::string> ApplicationTitle;
  std::optional<std::string> Label;
};

class TitleScroller {
 public:
  // The text followed by three spaces, no rotation yet.
  void ResetTitle(const std::string& text);
  // The caption with the program's name, rotated as far as the old text was.
  void RebuildTitle(const std::string& caption);
  // One 400 ms step; applicationTitle is the title shown now.
  TitleTickOutput TitleTick(bool paused, bool taskbarScroll, const std::string& applicationTitle);

  const std::string& TitleText() const { return text_; }
  int64_t TitleRotations() const { return rotations_; }

 private:
  std::string text_;
  int64_t rotations_ = 0;
};

// The text with its first n characters moved to its end.
std::string RotateLeft(const std::string& text, int64_t n);

}  // namespace tandomo
