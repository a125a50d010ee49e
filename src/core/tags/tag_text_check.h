#pragma once
// Tag texts that the tag scan could not read back.

#include "core/common/result.h"
#include "core/tags/avi_tag.h"

namespace tandomo {

// A text that the tag scan would take for a chunk of its own, so that the
// tag could no longer be read back (and a further write would misplace the
// region): the title is met again, byte by byte, in its "ISBJ" copy. Ok, or
// InvalidValue with a message naming the word.
Status CheckTagTexts(const TAviTag& tag);

}  // namespace tandomo
