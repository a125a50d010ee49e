/*
 * Returns the cut text as a string independent of text's storage.
 */
#include "core/playlist/playlist_entry.h"

#include "core/common/text_codec.h"

namespace tandomo {

std::string CutToField(std::string_view text, size_t maxBytes) {
  return std::string(CutUtf8(text, maxBytes));
}

}  // namespace tandomo
