#pragma once
// The player's side of the media keys: the snapshot the bus shows, made from
// what the player, the engine and the volume bar say, and what a Play, Pause
// or PlayPause key does.

#include <cstdint>
#include <string>

#include "core/media_keys/media_keys.h"
#include "core/playback/media_engine.h"

namespace tandomo {

// What the snapshot is made from.
struct MediaKeysFacts {
  std::string CurrentFilePath;     // "" when nothing is open
  std::string CurrentDisplayName;  // bytes as the playlist holds them
  int PlaylistEntries = 0;
  int VolumeBar = 0;  // 0..8000
  EngineState Engine = EngineState::Empty;
  int64_t Duration = 0;  // engine time (100 ns)
  int64_t Position = 0;
  double Rate = 1;
};

// Gives each file opened a track id of its own: the same file keeps its id
// while it stays open, another file (or the same one opened again after
// another) gets the next.
class MediaKeysTracks {
 public:
  MediaKeysSnapshot Snapshot(const MediaKeysFacts& facts);

 private:
  std::string path_;
  uint64_t serial_ = 0;
};

enum class MediaKey { PlayPause, Play, Pause };
enum class MediaKeyStep {
  None,          // nothing to do (Pause while nothing plays)
  TogglePause,   // the pause button's command
  PlaySelected,  // the play button's command: opens the selected entry
};

// fileOpen: the player has a current file; paused: the player's own pause.
MediaKeyStep StepForMediaKey(MediaKey key, bool fileOpen, EngineState engine, bool paused);

}  // namespace tandomo
