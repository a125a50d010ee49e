/*
 * Saves the playlist to the program's own file only when needed, and reads it back. Save asks
 * NeedsWrite, writes, then calls Written, which records the path, the revision and the stamps of
 * the list and its long-paths file for the next comparison. A caller writing the file itself must
 * keep that order. Restoring shares no state with the saver: it loads the file, then settles the
 * current entry.
 */
#include "core/playlist/auto_playlist.h"

#include <sys/stat.h>

#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/playlist/playlist.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && path.find('\0') == std::string::npos && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string AutoPlaylistPath(const std::string& settingsFolder) {
  if (!settingsFolder.empty() && settingsFolder.back() == '/')
    return settingsFolder + kAutoPlaylistFileName;
  return settingsFolder + "/" + kAutoPlaylistFileName;
}

bool AutoPlaylistSaver::StampOf(const std::string& path, Stamp* stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  stamp->inode = static_cast<std::uint64_t>(info.st_ino);
  stamp->size = static_cast<std::int64_t>(info.st_size);
  stamp->modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                      static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return true;
}

AutoPlaylistSaver::Stamp AutoPlaylistSaver::BesideStampOf(const std::string& path) {
  Stamp stamp;
  // Size -1 fits no real file, so the long-paths file appearing or vanishing changes the stamp.
  if (!StampOf(M4uLongPathsFileOf(path), &stamp)) stamp = Stamp{};  // none there
  return stamp;
}

bool AutoPlaylistSaver::NeedsWrite(const Playlist& playlist, const std::string& path) const {
  Stamp now;
  // The comparisons in memory come first, so the disk is asked only when path and revision match.
  // A failed stat of the list counts as a change and forces a write.
  return !(valid_ && path == path_ && playlist.Revision() == revision_ && StampOf(path, &now) &&
           now == stamp_ && BesideStampOf(path) == besideStamp_);
}

void AutoPlaylistSaver::Written(const Playlist& playlist, const std::string& path) {
  valid_ = StampOf(path, &stamp_);
  besideStamp_ = BesideStampOf(path);
  path_ = path;
  revision_ = playlist.Revision();
}

Status AutoPlaylistSaver::Save(const Playlist& playlist, const std::string& path) {
  lastSkipped_ = !NeedsWrite(playlist, path);
  if (lastSkipped_) return Status::Ok();
  // Cleared before writing: after a failed write the old stamp no longer counts, and the next Save
  // tries again.
  valid_ = false;
  const Status written = WriteM4uFile(path, playlist.Entries());
  if (!written) return written;
  Written(playlist, path);
  return Status::Ok();
}

RestoreOutcome RestoreAutoPlaylist(Playlist& playlist, const std::string& autoPlaylistPath,
                                   const std::vector<std::string>& args,
                                   const std::string& currentFilePath) {
  RestoreOutcome outcome;
  if (!Exists(autoPlaylistPath) || !(args.empty() || args.front() == "-bs")) return outcome;

  outcome.status = playlist.LoadPlaylistFile(autoPlaylistPath);
  if (!outcome.status) return outcome;

  const int current = playlist.CurrentIndex();
  // The index is checked before FilePathAt uses it, as the loaded list may have no current entry.
  if (!playlist.Empty() && playlist.IsValidIndex(current) &&
      playlist.FilePathAt(current) == currentFilePath) {
    outcome.status = playlist.ResetPlayedFlags();
    return outcome;
  }
  // An address has no file for stat to find, so it is accepted by its form.
  if (IsStreamAddress(currentFilePath) || Exists(currentFilePath)) {
    const Result<int> added = playlist.AddFile(currentFilePath);
    if (!added) {
      outcome.status = added.status();
      return outcome;
    }
    playlist.SetCurrentIndex(*added);
    outcome.status = playlist.ResetPlayedFlags();
    if (!outcome.status) return outcome;
    if (playlist.FilePathAt(playlist.CurrentIndex()) == currentFilePath) {
      outcome.resetScrollingTitle = true;
      outcome.status = playlist.ResetPlayedFlags();
    }
    return outcome;
  }
  outcome.status = playlist.ResetPlayedFlags();
  return outcome;
}

}  // namespace tandomo
