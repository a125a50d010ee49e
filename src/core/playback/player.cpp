/*
 * Takes a path from the playlist, a drop or the previous-file record and turns it into running
 * playback. The outer routine ends what belonged to the old file and looks for companion files,
 * then PlayInEngine rebuilds the engine and updates the windows, and a failure there goes to
 * OfferRemoval, which ends in a stop. The steps share state_ and sizing_, and their order matters
 * because loading the new file overwrites the old file's path and bar position.
 */
#include "core/playback/player.h"

#include "core/playlist/stream_address.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

Player::Player(MediaEngine& engine, Playlist& playlist, PositionBar& positionBar, PlayerView& view,
               Prompter& prompter)
    : engine_(engine),
      playlist_(playlist),
      positionBar_(positionBar),
      view_(view),
      prompter_(prompter) {}

std::string Player::RowText(int index) const {
  return playlist_.IsValidIndex(index) ? playlist_.At(index).DisplayName : std::string();
}

void Player::OpenMedia(const std::string& path, const std::string& displayName) {
  if (Status opened = TryOpenMedia(path, displayName); !opened.ok())
    prompter_.ShowMessage(opened.message());
}

Status Player::TryOpenMedia(const std::string& path, const std::string& displayName) {
  // The snapshot is let go before PlayInEngine recreates the graph, and the window is filled again
  // at the end, when the new graph stands.
  if (view_.FiltersWindowVisible()) view_.ReleaseFilterSnapshot();
  if (hooks_.EndExternalAudio) hooks_.EndExternalAudio();
  if (hooks_.ResetSubtitlesForOpen) hooks_.ResetSubtitlesForOpen();

  // An address has no folder to look for companion files in.
  const bool address = IsStreamAddress(path);
  const CompanionSubtitle subtitle =
      address ? CompanionSubtitle{} : FindCompanionSubtitle(path, exists_);
  if (subtitle.Kind != SubtitleKind::None && hooks_.LoadSubtitle) {
    // An error stops the open; the previous file plays on.
    if (Status loaded = hooks_.LoadSubtitle(subtitle); !loaded.ok()) return loaded;
  }
  const std::string audio = address ? std::string() : FindCompanionAudio(path, exists_);
  if (!audio.empty() && hooks_.MarkExternalAudio) hooks_.MarkExternalAudio(audio);

  // A failure to play is dealt with here and not passed on, so the resize handling and the names
  // overlay below run in both cases and the caller gets Ok.
  if (Status played = PlayInEngine(path, displayName, subtitle.Kind != SubtitleKind::None);
      !played.ok())
    OfferRemoval(path, played);

  view_.RunResizeHandling();
  state_.NameOverlayTicks = 1;
  if (view_.FiltersWindowVisible()) view_.FillFiltersWindow();
  return Status::Ok();
}

Status Player::PlayInEngine(const std::string& path, const std::string& displayName,
                            bool subtitleFileFound) {
  // This must come before the bar is reset and CurrentFilePath is replaced, or the record would
  // hold position 0 and the new path. Leaving a file at 120 s stores 1200, as the bar counts in
  // units of 100 ms.
  if (state_.CapturePreviousFile) {
    state_.PreviousPath = state_.CurrentFilePath;
    state_.PreviousDisplayName = state_.CurrentDisplayName;
    state_.PreviousPosition = positionBar_.Position();
    state_.CapturePreviousFile = false;
  }
  engine_.UnloadMedia();
  engine_.RecreateGraph();
  positionBar_.Reset();
  // Set before the load, so after a failed load it names the file that failed until OfferRemoval
  // reaches StopPlayback, which clears it.
  state_.CurrentFilePath = path;
  if (Status loaded = engine_.LoadMedia(path); !loaded.ok()) return loaded;
  // The bar's 0..8000 becomes 2000..10000 for the engine.
  engine_.SetVolume(view_.VolumeBarPosition() + 2000);
  if (Status started = engine_.StartPlayback(); !started.ok()) return started;
  state_.Paused = false;
  // The locals start from the stored size, and the members change only when the engine reports
  // one. A file without video therefore keeps the last video's size, which ResizeAfterOpen uses.
  int width = state_.VideoWidth;
  int height = state_.VideoHeight;
  if (engine_.GetNativeVideoSize(width, height)) {
    state_.VideoWidth = width;
    state_.VideoHeight = height;
  }
  std::string shown = displayName;
  if (IsStreamAddress(path)) {
    // A stream that names itself shows by its title, in the row and caption.
    if (const std::string title = engine_.StreamTitle(); !title.empty()) {
      const int index = playlist_.CurrentIndex();
      // The row is renamed only if the current row still holds this path; otherwise, or when
      // renaming fails, the caption keeps displayName.
      if (playlist_.FilePathAt(index) == path && playlist_.SetDisplayName(index, title).ok())
        shown = playlist_.At(index).DisplayName;
    }
  }
  // The caption goes first because ResetTitle restarts the scrolling title from it.
  view_.SetPlaylistCaption(shown);
  state_.CurrentDisplayName = shown;
  view_.ResetTitle();
  ResizeAfterOpen();
  view_.SelectOnlyRow(playlist_.CurrentIndex());
  if (hooks_.AfterPlay) hooks_.AfterPlay(path, subtitleFileFound);
  return Status::Ok();
}

void Player::OnStreamLost() {
  // A copy, since StopPlayback clears CurrentFilePath and the message still needs the address.
  const std::string address = state_.CurrentFilePath;
  if (!IsStreamAddress(address)) return;
  if (view_.IsFullScreen()) view_.ToggleFullScreen();
  StopPlayback();
  prompter_.ShowMessage(FillText(Texts().Text(Msg::MsgStreamLost), {address}));
}

void Player::OfferRemoval(const std::string& path, const Status& failure) {
  if (view_.IsFullScreen()) view_.ToggleFullScreen();
  if (IsStreamAddress(path) && failure.code() == ErrorCode::Format) {
    // A page of a site without yt-dlp: nothing the entry could do better.
    StopPlayback();
    prompter_.ShowMessage(FillText(Texts().Text(Msg::MsgPageNeedsYtDlp), {path}));
    return;
  }
  const std::string question = IsStreamAddress(path)
                                   ? FillText(Texts().Text(Msg::MsgAddressCannotPlayRemove), {path})
                                   : Texts().Text(Msg::MsgCannotPlayRemove);
  if (prompter_.AskYesNo(question)) {
    // With row 3 removed, the old row 4 becomes row 3 and the current index is set to 2, so a step
    // forward lands on 3. With shuffle on, the index is left alone.
    const int index = playlist_.CurrentIndex();
    if (playlist_.IsValidIndex(index) && playlist_.RemoveAt(index).ok()) {
      (void)playlist_.ResizePlayedFlags();
      // "Next" then goes on with the entry that moved into the freed row.
      if (!Shuffle()) playlist_.SetCurrentIndex(index - 1);
    }
  }
  StopPlayback();
}

void Player::ResizeAfterOpen() {
  if (view_.DesktopModeActive()) return;
  view_.FitSubtitlePanelWidth();
  if (!sizing_.KeepSize) {
    // The height is 0 only until some file has had video; until then the window gets 400 x 300.
    if (state_.VideoHeight != 0)
      view_.SizeMainWindow(state_.VideoWidth, state_.VideoHeight);
    else
      view_.SizeMainWindow(400, 300);
    return;
  }
  // A size from the settings file is used once: 640 x 480 is applied, becomes the tracked size and
  // is then dropped, so later opens with K on go by the tracked size.
  if (sizing_.PendingSize) {
    const auto [width, height] = *sizing_.PendingSize;
    view_.SetClientSize(width, height);
    sizing_.TrackedWidth = width;
    sizing_.TrackedHeight = height;
    sizing_.PendingSize.reset();
  } else {
    view_.SetClientSize(sizing_.TrackedWidth, sizing_.TrackedHeight);
  }
}

void Player::OpenPreviousFile() {
  if (state_.PreviousPath.empty()) return;
  // Has to be set before the open, which starts playback; if the file cannot be played,
  // StopPlayback puts it back to -1.
  state_.PendingStartPosition = state_.PreviousPosition;
  // Copies: the open may change the record when a capture is pending.
  const std::string path = state_.PreviousPath;
  const std::string name = state_.PreviousDisplayName;
  OpenMedia(path, name);
  playlist_.SetCurrentIndex(state_.PreviousIndex);
}

void Player::DropOnMainWindow(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  Result<int> first = playlist_.AddPath(paths.front());
  // If the first path cannot be added, the whole drop is given up. In the loop below, a failing
  // path only shows its message and the rest are still added, after the first file has been
  // opened.
  if (!first.ok()) {
    prompter_.ShowMessage(first.error().message);
    (void)playlist_.ResetPlayedFlags();
    return;
  }
  playlist_.SetCurrentIndex(*first);
  (void)playlist_.ResetPlayedFlags();
  const int index = playlist_.CurrentIndex();
  if (playlist_.IsValidIndex(index)) OpenMedia(playlist_.FilePathAt(index), RowText(index));
  for (size_t i = 1; i < paths.size(); ++i) {
    if (Result<int> added = playlist_.AddPath(paths[i]); !added.ok())
      prompter_.ShowMessage(added.error().message);
  }
  (void)playlist_.ResetPlayedFlags();
}

void Player::StopPlayback() {
  if (hooks_.StopExternalAudio)
    hooks_.StopExternalAudio();
  else if (hooks_.EndExternalAudio)
    hooks_.EndExternalAudio();
  view_.SetSubtitleText(" ");
  engine_.UnloadMedia();
  positionBar_.Reset();
  state_.CurrentFilePath.clear();
  // Drops a seek that is still waiting, so it cannot be applied to the next file opened.
  state_.PendingStartPosition = -1;
}

}  // namespace tandomo
