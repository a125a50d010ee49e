#pragma once
// Loading a playlist file touches every file it names, which for a long list
// takes a while: the entries are built on a worker thread while the windows
// keep painting, with the add progress (and its Cancel) after half a second.

#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

class QWidget;

namespace tandomo {

// BuildM4uEntries on a worker thread; returns when it is done or the user
// cancelled (Cancelled, the entries built until then in *entries).
Status BuildM4uEntriesWithProgress(QWidget* parent, int progressDelayMs, const std::string& path,
                                   std::vector<PlaylistEntry>* entries);

}  // namespace tandomo
