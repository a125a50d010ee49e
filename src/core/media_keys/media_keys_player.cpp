/*
 * Turns the player's state into what the bus shows, and a media key into a player command.
 * Snapshot fills in the volume and what the playlist allows first, and stops there when no file is
 * open; otherwise it adds the track's details in bus units. The track id rests on a path and a
 * counter kept between calls, whereas StepForMediaKey uses its arguments alone.
 */
#include "core/media_keys/media_keys_player.h"

#include "core/common/text_codec.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

MediaKeysSnapshot MediaKeysTracks::Snapshot(const MediaKeysFacts& facts) {
  MediaKeysSnapshot s;
  const bool open = !facts.CurrentFilePath.empty();
  s.Volume = VolumeOfBar(facts.VolumeBar);
  s.CanGoNext = s.CanGoPrevious = facts.PlaylistEntries > 0;
  s.CanPlay = facts.PlaylistEntries > 0 || open;
  if (!open) {
    s.TrackId = kNoTrack;
    return s;
  }
  // The counter moves before the id is made, so the first file gets 1. With nothing open path_
  // stays, so reopening the same file next keeps its id.
  if (facts.CurrentFilePath != path_) {
    path_ = facts.CurrentFilePath;
    ++serial_;
  }
  switch (facts.Engine) {
    case EngineState::Playing:
      s.Status = MediaKeysStatus::Playing;
      break;
    case EngineState::Paused:
      s.Status = MediaKeysStatus::Paused;
      break;
    case EngineState::Empty:
    case EngineState::Stopped:
      s.Status = MediaKeysStatus::Stopped;
      break;
  }
  s.TrackId = TrackIdFor(serial_);
  s.Url = IsStreamAddress(facts.CurrentFilePath) ? facts.CurrentFilePath
                                                 : FileUrl(facts.CurrentFilePath);
  s.Title = DisplayText(facts.CurrentDisplayName);
  s.LengthUs = UsOfEngineTime(facts.Duration);
  s.PositionUs = UsOfEngineTime(facts.Position);
  s.Rate = facts.Rate;
  s.CanPause = true;
  s.CanSeek = s.LengthUs > 0;
  return s;
}

MediaKeyStep StepForMediaKey(MediaKey key, bool fileOpen, EngineState engine, bool paused) {
  const bool started = fileOpen && engine != EngineState::Stopped;
  switch (key) {
    case MediaKey::PlayPause:
      return started ? MediaKeyStep::TogglePause : MediaKeyStep::PlaySelected;
    case MediaKey::Play:
      if (!started) return MediaKeyStep::PlaySelected;
      // Toggling during play would pause, so Play toggles only out of a pause.
      return paused ? MediaKeyStep::TogglePause : MediaKeyStep::None;
    case MediaKey::Pause:
      return fileOpen && !paused ? MediaKeyStep::TogglePause : MediaKeyStep::None;
  }
  return MediaKeyStep::None;
}

}  // namespace tandomo
