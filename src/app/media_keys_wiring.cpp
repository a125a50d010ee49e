#include "app/media_keys_wiring.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/common/text_codec.h"
#include "core/desktop/media_keys.h"
#include "core/playback/player.h"
#include "core/playback/transport.h"
#include "core/playlist/stream_address.h"
#include "platform/mpris_service.h"
#include "ui/main_window.h"

namespace tandomo {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives each file opened a track id of its own.
struct TrackSerial {
  std::string path;
  uint64_t serial = 0;
};

}  // namespace

std::unique_ptr<MprisService> StartMediaKeys(MediaKeysParts parts) {
  TForm1* main = &parts.Main;
  Transport* transport = &parts.Transport_;
  Player* player = &parts.Player_;
  MediaEngine* engine = &parts.Engine;
  auto track = std::make_shared<TrackSerial>();

  MprisHooks hooks;
  hooks.Snapshot = [=] {
    MediaKeysSnapshot s;
    const PlaybackState& state = player->state();
    const bool open = !state.CurrentFilePath.empty();
    const int entries = player->playlist().Count();
    s.Volume = VolumeOfBar(main->VolumeBarPosition());
    s.CanGoNext = s.CanGoPrevious = entries > 0;
    s.CanPlay = entries > 0 || open;
    if (!open) {
      s.TrackId = kNoTrack;
      return s;
    }
    if (state.CurrentFilePath != track->path) {
      track->path = state.CurrentFilePath;
      ++track->serial;
    }
    switch (engine->State()) {
      case EngineState::Playing:
        s.Status = MediaKeysStatus::Playing;
        break;
      case EngineState::Paused:
        s.Status = MediaKeysStatus::Paused;
        break;
      default:
        s.Status = MediaKeysStatus::Stopped;
    }
    s.TrackId = TrackIdFor(track->serial);
    s.Url = IsStreamAddress(state.CurrentFilePath) ? state.CurrentFilePath
                                                   : FileUrl(state.CurrentFilePath);
    s.Title = DisplayText(state.CurrentDisplayName);
    s.LengthUs = UsOfEngineTime(engine->GetDuration());
    s.PositionUs = UsOfEngineTime(engine->GetCurrentPosition());
    s.Rate = engine->GetRate();
    s.CanPause = true;
    s.CanSeek = s.LengthUs > 0;
    return s;
  };
  auto playing = [=] { return !player->state().CurrentFilePath.empty(); };
  hooks.Raise = [=] {
    main->show();
    main->raise();
    main->activateWindow();
  };
  // The close box's way: the close steps run and the settings are saved.
  hooks.Quit = [=] { main->close(); };
  hooks.PlayPause = [=] {
    if (playing() && engine->State() != EngineState::Stopped)
      transport->TogglePause();
    else
      transport->PlaySelected();
  };
  hooks.Play = [=] {
    if (!playing() || engine->State() == EngineState::Stopped)
      transport->PlaySelected();
    else if (player->state().Paused)
      transport->TogglePause();
  };
  hooks.Pause = [=] {
    if (playing() && !player->state().Paused) transport->TogglePause();
  };
  hooks.Stop = [=] { transport->StopPlayback(); };
  hooks.Next = [=] { transport->NextClip(); };
  hooks.Previous = [=] { transport->PreviousClip(); };
  // As the position bar does.
  hooks.Seek = [=](int64_t offsetUs) {
    const SeekTarget target = SeekTargetFor(UsOfEngineTime(engine->GetCurrentPosition()), offsetUs,
                                            UsOfEngineTime(engine->GetDuration()));
    if (target.Next)
      transport->NextClip();
    else
      transport->SeekTo(SeekMode::Show, BarUnitsOfUs(target.PositionUs));
  };
  hooks.SetPosition = [=](int64_t positionUs) {
    transport->SeekTo(SeekMode::Show, BarUnitsOfUs(positionUs));
  };
  // As a file dropped on the main window.
  hooks.OpenFile = [=, changed = parts.PlaylistChanged](const std::string& path) {
    if (!IsRegularFile(path)) return;
    player->DropOnMainWindow({path});
    if (changed) changed();
  };
  hooks.SetVolume = [=](double volume) {
    main->SetVolumeBar(BarOfVolume(volume));
    transport->VolumeBarChanged();
  };

  auto service = std::make_unique<MprisService>(std::move(hooks));
  if (!service->Register()) return nullptr;
  return service;
}

}  // namespace tandomo
