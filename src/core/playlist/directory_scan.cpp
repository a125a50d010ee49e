/*
 * Adds the video files of a folder tree to the playlist in two stages. The tree is listed in full
 * before the first file is added, so a cancel during the listing leaves the playlist untouched.
 */
#include "core/playlist/directory_scan.h"

#include "core/common/app_paths.h"
#include "core/playlist/playlist.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

Error CancelledError() { return Error{ErrorCode::Cancelled, "The folder scan was cancelled"}; }

}  // namespace

Status ScanDirectory(Playlist& playlist, const std::string& dir, const ScanProgress& progress) {
  if (dir.empty()) return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgEmptyDirectory)};
  bool cancelled = false;
  const std::vector<std::string> paths =
      FindVideoFiles(WithTrailingSlash(dir), progress, &cancelled);
  if (cancelled) return CancelledError();

  Status outcome = Status::Ok();
  size_t added = 0;
  for (const std::string& path : paths) {
    const Result<int> index = playlist.AddFile(path);
    if (!index) {
      outcome = index.error();
      break;
    }
    ++added;
    if (progress && !progress(paths.size(), added)) {
      outcome = CancelledError();
      break;
    }
  }
  // Runs after a failed or cancelled add too, because the files added before it stay; that earlier
  // error is returned in preference to one from here.
  const Status flags = playlist.ResetPlayedFlags();
  if (outcome.ok()) return flags;
  return outcome;
}

}  // namespace tandomo
