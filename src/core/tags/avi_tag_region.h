#pragma once
// The tag region as bytes in memory (the file's bytes from offset 8700 on),
// the layout test that guards every write, and the clearing of an old tag.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/tags/avi_tag_scan.h"

namespace tandomo {

// Where the JUNK chunk of a region begins when the region is one "JUNK"
// chunk, or a "LIST" chunk whose data stays inside the region followed by a
// "JUNK" chunk, and that JUNK chunk ends exactly at offset 10240; -1 when the
// region is laid out in any other way (it is then never written).
// bytes start at offset 8700; regionStart is a file offset.
int64_t WritableJunkOffset(std::string_view bytes, int64_t regionStart);

// True when the scan found the region's JUNK chunk of WritableJunkOffset:
// such a file has a tag area that may be written.
bool IsWritableTagArea(std::string_view bytes, const TagScan& scan);

// Puts replacement at file offset `at` and clears what is left of the old tag
// after it: byte by byte, until four zero bytes in a row begin at the position
// reached. Nothing at or past offset 10240 is touched, and replacement must
// end before it. Returns the file offset where the changed bytes end.
int64_t OverlayTag(std::string& bytes, int64_t at, std::string_view replacement);

}  // namespace tandomo
