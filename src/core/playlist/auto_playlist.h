#pragma once
// The program's own playlist file, Tmp.m4u in the settings folder: rewritten
// by every save of the settings store, read back at the playlist window's
// first paint.

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace tandomo {

class Playlist;

inline constexpr char kAutoPlaylistFileName[] = "Tmp.m4u";

// settingsFolder + "/Tmp.m4u".
std::string AutoPlaylistPath(const std::string& settingsFolder);

// Writes the playlist file atomically. The auto-save runs every few seconds,
// so a save is skipped when the file still is the one this saver wrote last
// for the same entries (same revision, same path, and the file's inode, size
// and modification time unchanged since).
class AutoPlaylistSaver {
 public:
  Status Save(const Playlist& playlist, const std::string& path);
  // The two halves of Save, for a caller that writes the file itself:
  // whether path must be written for playlist, and, once it was, that it
  // now holds these entries.
  bool NeedsWrite(const Playlist& playlist, const std::string& path) const;
  void Written(const Playlist& playlist, const std::string& path);
  // Whether the last Save found nothing to write.
  bool LastSaveSkipped() const { return lastSkipped_; }
  // Forgets the last save, so that the next one writes.
  void Invalidate() { valid_ = false; }

 private:
  struct Stamp {
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  static bool StampOf(const std::string& path, Stamp* stamp);
  // The file of long paths beside the list (M4uLongPathsFileOf); Stamp{}
  // when there is none.
  static Stamp BesideStampOf(const std::string& path);

  bool valid_ = false;
  bool lastSkipped_ = false;
  std::string path_;
  std::uint64_t revision_ = 0;
  Stamp stamp_;
  Stamp besideStamp_;
};

struct RestoreOutcome {
  Status status;  // an error of loading or adding, to be shown once
  // Set when the resumed file was appended as the current entry: the
  // scrolling title is then reset to the window's caption.
  bool resetScrollingTitle = false;
};

// The first-paint restore: when the file at autoPlaylistPath exists and the
// command line (args, without the program) is empty or starts with "-bs",
// appends its entries; then, unless CurrentIndex already names the open file
// (currentFilePath, "" when none), appends that file when it exists and
// makes it the current entry. Played flags are reset in every case.
RestoreOutcome RestoreAutoPlaylist(Playlist& playlist, const std::string& autoPlaylistPath,
                                   const std::vector<std::string>& args,
                                   const std::string& currentFilePath);

}  // namespace tandomo
