#pragma once
// The comment written with a tag whose comment is left empty (37 bytes).

#include <string_view>

namespace tandomo {

inline constexpr std::string_view kDefaultTagComment = "Tag is written by QuillonXX's Tandomo";

}  // namespace tandomo
