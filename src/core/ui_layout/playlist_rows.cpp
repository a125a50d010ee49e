/*
 * Applies list edits to the Playlist and deletes files from the disk. RowDrag keeps the drag state
 * between pointer events: a press arms the drag, each move compares the new row with the
 * remembered one and swaps them. DeleteFromDisk works only through the DiskOperations it is given,
 * so its order of attempts is independent of the real file system.
 */
#include "core/ui_layout/playlist_rows.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tandomo {

Status DeleteRows(Playlist& playlist, std::vector<int> rows) {
  // Duplicates must go, since a repeated index would delete the row that moved into its place.
  // Going from the highest index down keeps the remaining indexes valid.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (!playlist.IsValidIndex(*it)) continue;
    // For a current row 0 this sets -1, which the check after the loop raises to 0.
    if (*it == playlist.CurrentIndex()) playlist.SetCurrentIndex(playlist.CurrentIndex() - 1);
    if (Status removed = playlist.RemoveAt(*it); !removed) return removed;
  }
  Status flags = playlist.ResizePlayedFlags();
  if (playlist.CurrentIndex() < 0) playlist.SetCurrentIndex(0);
  return flags;
}

void RowDrag::Pressed(bool leftButton) {
  // Swallows exactly one press, the one following a double-click, so it cannot arm a drag.
  if (skipNextPress_) {
    skipNextPress_ = false;
    return;
  }
  if (leftButton) dragActive_ = true;
}

Status RowDrag::Moved(Playlist& playlist, int row) {
  // The first move after playing only clears the markers; hoverRow_ keeps its old value.
  if (justPlayed_) {
    justPlayed_ = false;
    dragActive_ = false;
    return Status::Ok();
  }
  Status result;
  if (dragActive_ && row != hoverRow_ && playlist.IsValidIndex(row) &&
      playlist.IsValidIndex(hoverRow_)) {
    // Exchanges just these two rows: a pointer jumping from row 2 to row 5 leaves rows 3 and 4 in
    // place.
    result = playlist.Swap(hoverRow_, row);
    if (result.ok()) {
      if (playlist.CurrentIndex() == hoverRow_) playlist.SetCurrentIndex(row);
    } else {
      dragActive_ = false;
    }
  }
  // Recorded even when no drag is active, so a later press already knows the row it starts from.
  hoverRow_ = row;
  return result;
}

DiskOperations RealDiskOperations() {
  DiskOperations ops;
  ops.OpenReadWrite = [](const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    return file.is_open();
  };
  ops.Remove = [](const std::string& path) { return std::remove(path.c_str()) == 0; };
  ops.ClearReadOnly = [](const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself; chmod would follow it and change the target's permissions.
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (S_ISLNK(info.st_mode)) return true;  // a link has no permissions of its own
    return ::chmod(path.c_str(), info.st_mode | S_IWUSR) == 0;
  };
  return ops;
}

DiskDeleteOutcome DeleteFromDisk(const std::string& path, const DiskOperations& ops,
                                 const std::function<void()>& releaseFile) {
  // The open only probes for access. Removal is tried whatever the result, and permissions are
  // changed only after that first attempt fails.
  if (!ops.OpenReadWrite(path) && releaseFile) releaseFile();
  if (ops.Remove(path)) return DiskDeleteOutcome::Deleted;
  if (!ops.ClearReadOnly(path)) return DiskDeleteOutcome::NoWriteAccess;
  return ops.Remove(path) ? DiskDeleteOutcome::Deleted : DiskDeleteOutcome::Failed;
}

}  // namespace tandomo
