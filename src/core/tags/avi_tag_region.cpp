/*
 * Judges from the chunk sizes whether the region can be rewritten, and patches a tag into its
 * bytes in memory. The layout walk steps over an optional LIST to the JUNK chunk, and the writable
 * test also compares that place with the scan's. Offsets are file offsets throughout, turned into
 * indexes by At.
 */
#include "core/tags/avi_tag_region.h"

#include <cassert>
#include <cstring>

#include "core/tags/avi_tag_layout.h"

namespace tandomo {

namespace {

// Index into bytes of a file offset.
size_t At(int64_t offset) { return static_cast<size_t>(offset - kTagRegionFirst); }

bool HasId(std::string_view bytes, int64_t offset, const char* id) {
  return offset >= kTagRegionFirst && At(offset) + 4 <= bytes.size() &&
         std::memcmp(bytes.data() + At(offset), id, 4) == 0;
}

// Does no bounds check: the caller must know that four bytes stand at offset.
int64_t SizeAt(std::string_view bytes, int64_t offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + At(offset));
  return static_cast<int64_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int64_t WritableJunkOffset(std::string_view bytes, int64_t regionStart) {
  if (regionStart < kTagRegionFirst || regionStart + kChunkHeadSize > kTagRegionEnd) return -1;
  // With the whole region present, the size reads below stay in bounds.
  if (At(kTagRegionEnd) > bytes.size()) return -1;
  int64_t junk = regionStart;
  if (HasId(bytes, regionStart, "LIST")) {
    const int64_t size = SizeAt(bytes, regionStart + 4);
    // An odd size is followed by a pad byte: 15 at 8700 puts the next chunk at 8724.
    junk = regionStart + kChunkHeadSize + size + (size % 2);
    if (junk + kChunkHeadSize > kTagRegionEnd) return -1;
  }
  if (!HasId(bytes, junk, "JUNK")) return -1;
  if (junk + kChunkHeadSize + SizeAt(bytes, junk + 4) != kTagRegionEnd) return -1;
  return junk;
}

bool IsWritableTagArea(std::string_view bytes, const TagScan& scan) {
  if (!scan.found) return false;
  const int64_t junk = WritableJunkOffset(bytes, scan.RegionStart());
  // The scan stops at the first "JUNK" bytes it meets, which may lie inside list data; then the
  // two offsets differ.
  return junk >= 0 && junk == scan.junkOffset;
}

int64_t OverlayTag(std::string& bytes, int64_t at, std::string_view replacement) {
  const int64_t end = at + static_cast<int64_t>(replacement.size());
  assert(at >= kTagRegionFirst && end <= kTagRegionEnd && At(kTagRegionEnd) <= bytes.size());
  std::memcpy(bytes.data() + At(at), replacement.data(), replacement.size());
  auto zeroRunAt = [&](int64_t offset) {
    if (At(offset) + 4 > bytes.size()) return false;
    return std::memcmp(bytes.data() + At(offset), "\0\0\0\0", 4) == 0;
  };
  // Near the end of bytes no full run fits, so clearing goes on to the region's end.
  int64_t pos = end;
  while (pos < kTagRegionEnd && !zeroRunAt(pos)) bytes[At(pos++)] = '\0';
  return pos;
}

}  // namespace tandomo
