#pragma once
// The ordered files the player walks through. Row i of the playlist window is
// entry i. CurrentIndex names the entry playing or last played; PlayedFlags
// mark the entries shuffle play has used. Paths are compared exactly, byte by
// byte.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/folder_scan.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

class Playlist {
 public:
  const std::vector<PlaylistEntry>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  bool IsValidIndex(int i) const { return i >= 0 && i < Count(); }
  // Entry i; i must be valid.
  const PlaylistEntry& At(int i) const { return entries_.at(static_cast<size_t>(i)); }

  int CurrentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = index; }

  const std::vector<bool>& PlayedFlags() const { return playedFlags_; }
  // Flag i (false for an index past the flags).
  bool Played(int i) const;
  void MarkPlayed(int i);

  // Builds the entry for path (BuildEntry) and appends it; its index. On an
  // error the list is unchanged.
  Result<int> AddFile(const std::string& path);

  // Adds one dropped or passed path: a path without any "." is scanned as a
  // folder, a path containing ".m4u" (exactly so) or ending in another
  // player's list extension is appended as a playlist file, anything else
  // goes to AddFile. The index of the first entry added
  // when the count changed, else the CurrentIndex from before the call. On an
  // error the entries added before it stay. progress is used by a folder scan.
  Result<int> AddPath(const std::string& path, const ScanProgress& progress = nullptr);

  // Removes entry i. PlayedFlags and CurrentIndex are left to the caller.
  Status RemoveAt(int i);
  // The FilePath of entry i; "" when i is not an index of the list.
  std::string FilePathAt(int i) const;
  // Builds a new entry for path in place of entry i.
  Status ReplaceAt(int i, const std::string& path);
  // Swaps two entries (dragging rows). PlayedFlags stay with positions.
  Status Swap(int i, int j);
  // Stable sort of the entries by less (the window sorts by row text).
  void Sort(const std::function<bool(const PlaylistEntry&, const PlaylistEntry&)>& less);
  // Puts the entries in the given order: entry order[i] becomes entry i.
  // order must name each index once; otherwise the list is unchanged and an
  // error tells so. PlayedFlags and CurrentIndex stay as they are, as in
  // Sort.
  Status Reorder(const std::vector<int>& order);
  // Removes all entries; CurrentIndex becomes 0.
  void Clear();
  // The row text of entry i becomes text (cut to its field): a stream's own
  // title, once the engine knows it.
  Status SetDisplayName(int i, const std::string& text);
  // Appends entries built before (BuildM4uEntries), in their order.
  void Append(std::vector<PlaylistEntry>&& entries);

  // Appends the entries of an .m4u file: AddFile for the FilePath of each
  // record, in file order. Stops at the first record whose file cannot be
  // opened, or at a partial last record, with that error; the entries added
  // before stay, and PlayedFlags are resized to the list. Another player's
  // list is read as BuildPlaylistFileEntries tells.
  Status LoadPlaylistFile(const std::string& path);
  // Clear, then LoadPlaylistFile.
  Status OpenPlaylistFile(const std::string& path);
  // Writes every entry's record in playlist order. The file is replaced
  // whole: a failed save leaves the old file as it was.
  Status SavePlaylistFile(const std::string& path) const;
  // The file's bytes as SavePlaylistFile writes them.
  std::string EncodedBytes() const;

  // PlayedFlags as long as the list, all false. "Mirror Error" when the flags
  // cannot be sized.
  Status ResetPlayedFlags();
  // PlayedFlags as long as the list; the flags keep their positions and
  // values (after rows were removed).
  Status ResizePlayedFlags();

  // Changes with every change of the entries; revisions are unique across
  // all playlists of the process, so an equal revision means equal entries.
  std::uint64_t Revision() const { return revision_; }

 private:
  void Changed();

  std::vector<PlaylistEntry> entries_;
  std::vector<bool> playedFlags_;
  int currentIndex_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace tandomo
