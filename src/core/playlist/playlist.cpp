/*
 * Holds the ordered entries of a playlist and applies edits to them. Edits by row check the index
 * before touching anything, and a change of the entries ends in Changed, which gives the list a
 * new revision. Paths come in through AddPath, which sends each to AddFile, ScanDirectory or
 * LoadPlaylistFile. The played flags go by position and are kept apart from the entries, so
 * removing, swapping or sorting rows leaves them alone until ResizePlayedFlags or ResetPlayedFlags
 * brings them to the list's length.
 */
#include "core/playlist/playlist.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <new>

#include "core/playlist/directory_scan.h"
#include "core/playlist/display_name.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_load.h"
#include "core/playlist/playlist_file_load.h"
#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

namespace {

// Shared by the lists of the whole process and atomic, so that two lists changed on different
// threads still draw different numbers. The increment comes first: the first change gives 1.
std::atomic<std::uint64_t> revisionCounter{0};

Error BadIndexError(int i) {
  return Error{ErrorCode::InvalidValue, "List index out of bounds (" + std::to_string(i) + ")"};
}

}  // namespace

void Playlist::Changed() { revision_ = ++revisionCounter; }

bool Playlist::Played(int i) const {
  return i >= 0 && static_cast<size_t>(i) < playedFlags_.size() &&
         playedFlags_[static_cast<size_t>(i)];
}

void Playlist::MarkPlayed(int i) {
  if (i >= 0 && static_cast<size_t>(i) < playedFlags_.size())
    playedFlags_[static_cast<size_t>(i)] = true;
}

Result<int> Playlist::AddFile(const std::string& path) {
  Result<PlaylistEntry> entry = BuildEntry(path);
  if (!entry) return entry.error();
  entries_.push_back(std::move(*entry));
  Changed();
  return Count() - 1;
}

Result<int> Playlist::AddPath(const std::string& path, const ScanProgress& progress) {
  const int before = Count();
  const int oldCurrent = currentIndex_;
  Status status = Status::Ok();
  // An address is tested first, since one ending in ".pls" would otherwise be taken for a playlist
  // file on disk.
  if (IsStreamAddress(path)) {
    status = AddFile(path).status();
  } else if (path.find('.') == std::string::npos) {
    status = ScanDirectory(*this, path, progress);
  } else if (IsPlaylistFileName(path)) {
    status = LoadPlaylistFile(path);
  } else {
    status = AddFile(path).status();
  }
  if (!status) return status.error();
  // With 5 entries before, a folder of 3 files gives 5, the first new row; a folder that adds
  // nothing gives the old current index.
  return Count() != before ? before : oldCurrent;
}

Status Playlist::RemoveAt(int i) {
  if (!IsValidIndex(i)) return BadIndexError(i);
  entries_.erase(entries_.begin() + i);
  Changed();
  return Status::Ok();
}

std::string Playlist::FilePathAt(int i) const {
  return IsValidIndex(i) ? entries_[static_cast<size_t>(i)].FilePath : std::string();
}

Status Playlist::ReplaceAt(int i, const std::string& path) {
  if (!IsValidIndex(i)) return BadIndexError(i);
  // The entry is built before the row is touched, so a path that fails leaves the old entry in
  // place.
  Result<PlaylistEntry> entry = BuildEntry(path);
  if (!entry) return entry.error();
  entries_[static_cast<size_t>(i)] = std::move(*entry);
  Changed();
  return Status::Ok();
}

Status Playlist::SetDisplayName(int i, const std::string& text) {
  if (!IsValidIndex(i)) return BadIndexError(i);
  std::string cut = CutToField(text, PlaylistEntry::kMaxDisplayName);
  // Compared after the cut, so a long title sent again does not count as a change and the revision
  // stays.
  if (entries_[static_cast<size_t>(i)].DisplayName == cut) return Status::Ok();
  entries_[static_cast<size_t>(i)].DisplayName = std::move(cut);
  Changed();
  return Status::Ok();
}

Status Playlist::Swap(int i, int j) {
  if (!IsValidIndex(i)) return BadIndexError(i);
  if (!IsValidIndex(j)) return BadIndexError(j);
  std::swap(entries_[static_cast<size_t>(i)], entries_[static_cast<size_t>(j)]);
  Changed();
  return Status::Ok();
}

void Playlist::Sort(const std::function<bool(const PlaylistEntry&, const PlaylistEntry&)>& less) {
  std::stable_sort(entries_.begin(), entries_.end(), less);
  Changed();
}

Status Playlist::Reorder(const std::vector<int>& order) {
  if (order.size() != entries_.size())
    return Error{ErrorCode::InvalidValue, "Reorder: wrong number of indices"};
  // The order is checked in full before an entry moves, because the loop below empties entries_ as
  // it goes. With equal sizes, indices in range and none seen twice make a permutation. For
  // entries a, b, c the order 2, 0, 1 gives c, a, b.
  std::vector<bool> seen(entries_.size(), false);
  for (const int i : order) {
    if (!IsValidIndex(i) || seen[static_cast<size_t>(i)])
      return Error{ErrorCode::InvalidValue, "Reorder: not a permutation"};
    seen[static_cast<size_t>(i)] = true;
  }
  std::vector<PlaylistEntry> sorted;
  sorted.reserve(entries_.size());
  for (const int i : order) sorted.push_back(std::move(entries_[static_cast<size_t>(i)]));
  entries_ = std::move(sorted);
  Changed();
  return Status::Ok();
}

void Playlist::Append(std::vector<PlaylistEntry>&& entries) {
  if (entries.empty()) return;
  if (entries_.empty()) {
    entries_ = std::move(entries);
  } else {
    entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
  }
  Changed();
}

void Playlist::Clear() {
  while (!entries_.empty()) entries_.pop_back();
  currentIndex_ = 0;
  Changed();
}

Status Playlist::LoadPlaylistFile(const std::string& path) {
  std::vector<PlaylistEntry> loaded;
  const Status status = BuildPlaylistFileEntries(path, &loaded);
  // Appended before the status is looked at, so the entries built ahead of an error stay in the
  // list. The load's own error is returned ahead of one from the flags.
  Append(std::move(loaded));
  const Status flags = ResizePlayedFlags();
  if (!status) return status;
  return flags;
}

Status Playlist::OpenPlaylistFile(const std::string& path) {
  Clear();
  return LoadPlaylistFile(path);
}

std::string Playlist::EncodedBytes() const { return EncodeM4u(entries_); }

Status Playlist::SavePlaylistFile(const std::string& path) const {
  return WriteM4uFile(path, entries_);
}

Status Playlist::ResetPlayedFlags() {
  try {
    playedFlags_.assign(entries_.size(), false);
  } catch (const std::bad_alloc&) {
    return Error{ErrorCode::Io, "Mirror Error"};
  } catch (const std::length_error&) {
    return Error{ErrorCode::Io, "Mirror Error"};
  }
  return Status::Ok();
}

Status Playlist::ResizePlayedFlags() {
  try {
    playedFlags_.resize(entries_.size(), false);
  } catch (const std::bad_alloc&) {
    return Error{ErrorCode::Io, "Mirror Error"};
  } catch (const std::length_error&) {
    return Error{ErrorCode::Io, "Mirror Error"};
  }
  return Status::Ok();
}

}  // namespace tandomo
