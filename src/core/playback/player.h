#pragma once
// Opening a file: the one routine through which every playback starts, the
// sizing of the main window after it, the previous-file record and files
// dropped on the main window; and stopping.

#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/common/result.h"
#include "core/playback/companion_files.h"
#include "core/playback/media_engine.h"
#include "core/playback/playback_state.h"
#include "core/playback/player_view.h"
#include "core/playback/position_bar.h"
#include "core/playlist/playlist.h"

namespace tandomo {

// The parts of other subsystems that an open runs. Each may be left empty.
struct OpenHooks {
  std::function<void()> EndExternalAudio;  // the previous file's audio track ends
  // Stop: the audio track ends with the video. When left empty, a stop runs
  // EndExternalAudio instead.
  std::function<void()> StopExternalAudio;
  std::function<void()> ResetSubtitlesForOpen;  // subtitles off, cues back to the start
  // Loads the subtitle file found beside the media. An Error stops the open.
  std::function<Status(const CompanionSubtitle&)> LoadSubtitle;
  // The audio file found beside the media, marked to start with the video.
  std::function<void(const std::string& audioPath)> MarkExternalAudio;
  // The file plays: its tracks can be chosen. subtitleFileFound tells
  // whether a subtitle file beside the media was loaded for it.
  std::function<void(const std::string& path, bool subtitleFileFound)> AfterPlay;
};

class Player {
 public:
  Player(MediaEngine& engine, Playlist& playlist, PositionBar& positionBar, PlayerView& view,
         Prompter& prompter);

  void SetHooks(OpenHooks hooks) { hooks_ = std::move(hooks); }
  void SetShuffleSource(std::function<bool()> shuffle) { shuffle_ = std::move(shuffle); }
  void SetFileExists(ExistsFn exists) { exists_ = std::move(exists); }

  // Opens path and plays it; displayName becomes the playlist window's
  // caption. A file that cannot be played asks whether to remove its entry.
  // A subtitle file that cannot be read stops the open with its error, which
  // is shown; the previous file stays as it was.
  void OpenMedia(const std::string& path, const std::string& displayName);
  // The same open, but an error that stops it (the subtitle file's) is
  // returned instead of shown: the resume step shows its own message then.
  // A file that cannot be played is handled as above and is not an error.
  Status TryOpenMedia(const std::string& path, const std::string& displayName);

  // Sizes the main window to the video (or keeps its size with K on).
  void ResizeAfterOpen();

  // "Last File and Posi": reopens the previous file at its position.
  void OpenPreviousFile();

  // Files dropped on the main window: the first is added and played, the
  // others are appended.
  void DropOnMainWindow(const std::vector<std::string>& paths);

  // Stop: the audio track ends, the subtitle is cleared, the engine empties.
  void StopPlayback();

  // The engine lost the network stream it played: says so and stops; the
  // playlist stays as it is.
  void OnStreamLost();

  // The row text of entry i ("" for an index outside the list).
  std::string RowText(int index) const;

  PlaybackState& state() { return state_; }
  const PlaybackState& state() const { return state_; }
  WindowSizing& sizing() { return sizing_; }
  MediaEngine& engine() { return engine_; }
  Playlist& playlist() { return playlist_; }
  PositionBar& positionBar() { return positionBar_; }
  Prompter& prompter() { return prompter_; }

 private:
  bool Shuffle() const { return shuffle_ && shuffle_(); }
  Status PlayInEngine(const std::string& path, const std::string& displayName,
                      bool subtitleFileFound);
  void OfferRemoval(const std::string& path, const Status& failure);

  MediaEngine& engine_;
  Playlist& playlist_;
  PositionBar& positionBar_;
  PlayerView& view_;
  Prompter& prompter_;
  OpenHooks hooks_;
  std::function<bool()> shuffle_;
  ExistsFn exists_ = RegularFileExists;
  PlaybackState state_;
  WindowSizing sizing_;
};

}  // namespace tandomo
