/*
 * Keeps the scrolling title as an already rotated string plus a count of the rotations made. Each
 * tick hands out the current string and then rotates it by one character; the count lets a rebuilt
 * title continue at the same offset.
 */
#include "core/ui_layout/title_scroller.h"

#include <vector>

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

// Byte offsets where the characters of text start.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  const bool utf8 = IsValidUtf8(text);
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // In valid UTF-8, bytes of the form 10xxxxxx continue a character, so cutting there would
    // split it.
    if (!utf8 || (byte & 0xC0) != 0x80) starts.push_back(at);
  }
  return starts;
}

}  // namespace

std::string RotateLeft(const std::string& text, int64_t n) {
  const std::vector<size_t> starts = CharacterStarts(text);
  if (starts.empty() || n <= 0) return text;
  // The remainder handles counts beyond the length: 7 rotations of a 5-character text cut at
  // character 2.
  const size_t cut = starts[static_cast<size_t>(n % static_cast<int64_t>(starts.size()))];
  return text.substr(cut) + text.substr(0, cut);
}

void TitleScroller::ResetTitle(const std::string& text) {
  text_ = text + "   ";
  rotations_ = 0;
}

void TitleScroller::RebuildTitle(const std::string& caption) {
  // rotations_ is kept, unlike in ResetTitle, so the scrolling does not jump back to the start.
  text_ = RotateLeft(caption + "  ***QuillonXX's Tandomo v6.175***  ", rotations_);
}

TitleTickOutput TitleScroller::TitleTick(bool paused, bool taskbarScroll,
                                         const std::string& applicationTitle) {
  TitleTickOutput out;
  if (paused) return out;
  if (taskbarScroll) {
    // With taskbar scrolling off, the plain title is sent only when another one is showing.
    out.ApplicationTitle = text_;
  } else if (applicationTitle != kPlainApplicationTitle) {
    out.ApplicationTitle = kPlainApplicationTitle;
  }
  if (text_.empty()) return out;
  out.Label = text_;
  text_ = RotateLeft(text_, 1);
  ++rotations_;
  return out;
}

}  // namespace tandomo
