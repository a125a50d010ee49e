#pragma once
// Saving the playlist: as .m4u records, or as an M3U8 list when the chosen
// name ends with ".m3u8" (in any case). The file is replaced whole.

#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

// The name a list is saved under: a name ending with ".m3u8" as it is;
// otherwise WithM4uExtension.
std::string ListNameForSave(const std::string& name);

// Writes entries to path in the form its name tells (see ListNameForSave).
Status SaveListFile(const std::string& path, const std::vector<PlaylistEntry>& entries);

}  // namespace tandomo
