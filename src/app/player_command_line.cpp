// What the command line names reaches the playlist: at the start, and the
// saved list restored at the playlist window's first paint.

#include "app/player_app_internal.h"

namespace tandomo::app_internal {

void PlayerApp::OpenEntry(int index) {
  if (!playlist_.IsValidIndex(index)) return;
  const PlaylistEntry& entry = playlist_.At(index);
  player_->OpenMedia(entry.FilePath, entry.DisplayName);
}

// The file ProcessCommandLine opens first when the command line names media
// files (not a folder, nor a playlist file); empty otherwise.
std::string PlayerApp::CommandLineFirstFile() const {
  if (start_.DesktopStart()) return {};
  return FirstFileToOpen(args_, WorkingFolder());
}

// Files, a folder or one playlist file named on the command line. What an
// argument is, is told from it as given; the playlist gets absolute paths, so
// that Tmp.m4u and LastFile still name the files from another folder.
void PlayerApp::ProcessCommandLine() {
  if (args_.empty() || start_.DesktopStart()) return;
  const std::string folder = WorkingFolder();
  const std::string& first = args_.front();
  auto report = [this](const Status& status) {
    if (!status.ok() && status.code() != ErrorCode::Cancelled)
      prompter_.ShowMessage(status.message());
  };
  const ArgumentKind kind = KindOfArgument(first);
  if (kind == ArgumentKind::Folder) {
    report(ScanDirectory(playlist_, AbsoluteFrom(folder, first)));
    playlistWindow_->PlaylistChanged();
    if (!playlist_.Empty()) {
      playlist_.SetCurrentIndex(0);
      OpenEntry(0);
    }
    return;
  }
  if (kind == ArgumentKind::PlaylistFile) {
    report(playlist_.OpenPlaylistFile(AbsoluteFrom(folder, first)));
    report(playlist_.ResetPlayedFlags());
    playlist_.SetCurrentIndex(0);
    playlistWindow_->PlaylistChanged();
    if (!playlist_.Empty()) OpenEntry(0);
    return;
  }
  for (const std::string& entry : EntriesToAdd(args_, folder)) {
    if (Result<int> added = playlist_.AddFile(entry); !added.ok()) report(added.status());
  }
  report(playlist_.ResetPlayedFlags());
  playlistWindow_->PlaylistChanged();
  OpenEntry(0);
  playlist_.SetCurrentIndex(0);
}

void PlayerApp::OnPlaylistFirstPaint() {
  // The first start of a new version starts with an empty list, as a
  // "-reboot" run does; one whose store was damaged keeps the user's.
  const bool freshList = start_.resetSettings && !keepAutoPlaylist_;
  const RestoreOutcome outcome = freshList
                                     ? RestoreOutcome{}
                                     : RestoreAutoPlaylist(playlist_, store_->PlaylistFilePath(),
                                                           args_, player_->state().CurrentFilePath);
  store_->PlaylistLoaded();
  StartupMark("playlist restored");
  playlistWindow_->PlaylistChanged();
  if (!outcome.status.ok()) prompter_.ShowMessage(outcome.status.message());
  if (outcome.resetScrollingTitle) desktop_->ResetTitle(playlistWindow_->CaptionText());
}

}  // namespace tandomo::app_internal
