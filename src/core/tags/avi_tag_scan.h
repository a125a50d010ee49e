#pragma once
// The scan of the tag region: a four-byte window slides from the region start
// towards offset 10240, reading the INFO sub-chunks it meets, until it holds
// "JUNK". It works on bytes already read from the file, so the same scan
// checks a region image before it is written back.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/tags/avi_tag.h"
#include "core/tags/avi_tag_layout.h"

namespace tandomo {

struct TagScan {
  bool found = false;       // a "JUNK" head came into the window in time
  int64_t zeroRun = 0;      // zero bytes from offset 8700 up to the region start
  TAviTag texts;            // the texts met, also when the scan gave up
  std::string junkHead;     // "JUNK" and the bytes after it up to the first
                            // four zero bytes in a row, at least six bytes
  int64_t junkOffset = -1;  // file offset of the "JUNK" that ended the scan
  size_t consumed = 0;      // bytes read from the region start on; the backup
                            // keeps exactly these

  int64_t RegionStart() const { return kTagRegionFirst + zeroRun; }
};

// bytes are the file's bytes from offset 8700 on. When atEof is true they end
// where the file ends, and a scan that needs more fails with Truncated (the
// file ends inside the region); otherwise they end where the reader stopped
// looking, and the scan gives up (found = false).
Result<TagScan> ScanTagRegion(std::string_view bytes, bool atEof);

}  // namespace tandomo
