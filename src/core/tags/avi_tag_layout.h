#pragma once
// Where the INFO tag lives in a padded AVI header, and the limits of what fits.

#include <cstddef>
#include <cstdint>

namespace tandomo {

// The tag region begins at the first non-zero byte at or after this offset...
inline constexpr int64_t kTagRegionFirst = 8700;
// ...and ends here: the chunk after the region's JUNK chunk starts at 10240.
inline constexpr int64_t kTagRegionEnd = 10240;
// The reader keeps only the low byte of a sub-chunk's size (text + 1).
inline constexpr size_t kMaxTagTextLength = 254;
// The JUNK data must keep at least this many bytes beyond the carried-over
// junk head.
inline constexpr int64_t kMinJunkSlack = 10;
// Sizes of a chunk head (FourCC + size) and of the tag the region can hold:
// the list, the zero run, both chunk heads and the JUNK data share 1540 bytes.
inline constexpr int64_t kChunkHeadSize = 8;
inline constexpr int64_t kTagRegionSpace = kTagRegionEnd - kTagRegionFirst;  // 1540
// How far past the region's end the scan may read while it finishes a
// sub-chunk or a junk head; a scan that needs more gives up.
inline constexpr int64_t kTagScanReadLimit = kTagRegionEnd + 2048;

}  // namespace tandomo
