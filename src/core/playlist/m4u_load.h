#pragma once
// The entries of an .m4u file, each built from its file (BuildEntry) in file
// order. Kept apart from the Playlist so that a window can build them on a
// worker thread while it keeps painting, and append them when done.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

// Appends to *entries the entry of each record's FilePath (the whole path
// where the file beside the playlist keeps it, ReadM4uLongPaths; an address,
// as another player's list gives one, is kept without being opened). Stops at the first
// record whose file cannot be opened, at a partial last record, or, between
// two records, once *cancel is true (Cancelled), with that error; the
// entries built before stay. *built (when given) follows the count of
// entries appended, for a progress display on another thread.
Status BuildM4uEntries(const std::string& path, std::vector<PlaylistEntry>* entries,
                       const std::atomic<bool>* cancel = nullptr,
                       std::atomic<std::size_t>* built = nullptr);

}  // namespace tandomo
