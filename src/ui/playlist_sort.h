#pragma once
// The order of the Sort command: the rows' texts as shown, case folded, by
// the user's locale. Each row's collation key is computed once, so that a
// list of 100,000 rows sorts without a collator call per comparison.

#include <vector>

#include "core/playlist/playlist_entry.h"

namespace tandomo {

// The indices of entries in sorted order; rows with equal texts keep their
// order.
std::vector<int> SortedRowOrder(const std::vector<PlaylistEntry>& entries);

}  // namespace tandomo
