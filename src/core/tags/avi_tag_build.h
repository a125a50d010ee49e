#pragma once
// The bytes a tag write puts at the region start: the INFO list of the tag,
// then the old junk head with the new JUNK size, so that the JUNK chunk ends
// at offset 10240.

#include <string>

#include "core/common/result.h"
#include "core/tags/avi_tag.h"
#include "core/tags/avi_tag_scan.h"

namespace tandomo {

// One sub-chunk: the ID, the byte (text length + 1), three zero bytes, the
// text, a zero byte and one more when the text length is even.
std::string InfoSubChunk(const char* id, const std::string& text);

// The list and the junk head for a region whose old layout the scan found.
// TooLong when a text is longer than 254 bytes or the JUNK data would keep
// fewer than ten bytes beyond the junk head.
Result<std::string> BuildTagBytes(const TAviTag& tag, const TagScan& scan);

}  // namespace tandomo
