#pragma once
// Adding a whole folder tree to the playlist.

#include <string>

#include "core/common/result.h"
#include "core/playlist/folder_scan.h"

namespace tandomo {

class Playlist;

// Adds every video file below dir (FindVideoFiles) with AddFile, in scan
// order, then resets the played flags. dir may end with "/" or not.
// Errors: MsgEmptyDirectory's text for an empty dir (nothing else happens);
// the first AddFile error, which ends the scan (the files added before it
// stay); Cancelled when progress returned false (what was added stays).
// progress (optional) gets (found, added) while the tree is listed and after
// every added file.
Status ScanDirectory(Playlist& playlist, const std::string& dir,
                     const ScanProgress& progress = nullptr);

}  // namespace tandomo
