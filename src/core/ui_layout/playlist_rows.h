#pragma once
// What the playlist window's list does to the Playlist: deleting the selected
// rows, reordering rows by dragging and deleting a file from the disk.

#include <functional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist.h"

namespace tandomo {

// Removes the given rows (any order, duplicates ignored), last to first; a
// removed current row moves CurrentIndex back by one. PlayedFlags keep their
// positions and values and are sized to the list; CurrentIndex is at least 0
// afterwards.
Status DeleteRows(Playlist& playlist, std::vector<int> rows);

// The drag markers of the list. A double-click (and "Play File") marks the
// list so that the press and move that follow do not drag.
class RowDrag {
 public:
  bool DragActive() const { return dragActive_; }
  int HoverRow() const { return hoverRow_; }
  bool JustPlayed() const { return justPlayed_; }
  bool SkipNextPress() const { return skipNextPress_; }

  // Double-click on the list.
  void DoubleClicked() {
    justPlayed_ = true;
    skipNextPress_ = true;
  }
  // "Play File".
  void Played() { justPlayed_ = true; }
  void Pressed(bool leftButton);
  // The pointer moved over the list to row (-1 when on no row). Swaps the
  // hover row with row while dragging; CurrentIndex follows a moved current
  // row. An error of the swap ends the drag.
  Status Moved(Playlist& playlist, int row);
  void Released() { dragActive_ = false; }
  void Reset() {
    dragActive_ = false;
    hoverRow_ = -1;
    justPlayed_ = false;
    skipNextPress_ = false;
  }

 private:
  bool dragActive_ = false;
  int hoverRow_ = -1;
  bool justPlayed_ = false;
  bool skipNextPress_ = false;
};

// The file operations deleting from the disk needs; tests replace them.
struct DiskOperations {
  // Opens the file for reading and writing and closes it; false on failure.
  std::function<bool(const std::string&)> OpenReadWrite;
  std::function<bool(const std::string&)> Remove;
  // Gives the owner write permission; false when it cannot be set.
  std::function<bool(const std::string&)> ClearReadOnly;
};
DiskOperations RealDiskOperations();

enum class DiskDeleteOutcome {
  Deleted,        // the file is gone
  NoWriteAccess,  // the permission could not be changed
  Failed,         // the file stays for another reason
};

// Deletes path from the disk. releaseFile (stop playback and empty the engine)
// runs first when the file cannot be opened for writing.
DiskDeleteOutcome DeleteFromDisk(const std::string& path, const DiskOperations& ops,
                                 const std::function<void()>& releaseFile);

}  // namespace tandomo
