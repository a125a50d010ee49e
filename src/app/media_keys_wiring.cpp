/*
 * Fills the callbacks of the bus service, so that a request from the desktop runs the same
 * transport, player and window code as the player's own controls. State goes the other way through
 * Snapshot, which gathers it afresh from the player, the engine and the volume bar on each call.
 * The hooks hold plain pointers to these objects, so the returned service must be destroyed before
 * them, as the close steps do.
 */
#include "app/media_keys_wiring.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/media_keys/media_keys.h"
#include "core/media_keys/media_keys_player.h"
#include "core/playback/player.h"
#include "core/playback/transport.h"
#include "core/playback/transport_commands.h"
#include "platform/mpris_service.h"
#include "ui/main_window.h"

namespace tandomo {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes; a folder or a missing path
  // does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::unique_ptr<MprisService> StartMediaKeys(MediaKeysParts parts) {
  // A [=] capture copies the object a reference names; pointers let the hooks reach the caller's
  // own objects after parts is gone.
  TForm1* main = &parts.Main;
  Transport* transport = &parts.Transport_;
  Player* player = &parts.Player_;
  MediaEngine* engine = &parts.Engine;
  // Shared, because the Snapshot hook outlives this function and uses the same object on each
  // call.
  auto tracks = std::make_shared<MediaKeysTracks>();

  MprisHooks hooks;
  hooks.Snapshot = [=] {
    MediaKeysFacts facts;
    facts.CurrentFilePath = player->state().CurrentFilePath;
    facts.CurrentDisplayName = player->state().CurrentDisplayName;
    facts.PlaylistEntries = player->playlist().Count();
    facts.VolumeBar = main->VolumeBarPosition();
    facts.Engine = engine->State();
    facts.Duration = engine->GetDuration();
    facts.Position = engine->GetCurrentPosition();
    facts.Rate = engine->GetRate();
    return tracks->Snapshot(facts);
  };
  // Pausing and resuming are one toggling command, so the current state decides first whether the
  // key needs it, or does nothing.
  auto press = [=](MediaKey key) {
    const PlaybackState& state = player->state();
    switch (StepForMediaKey(key, !state.CurrentFilePath.empty(), engine->State(), state.Paused)) {
      case MediaKeyStep::TogglePause:
        RunTransportCommand(*transport, TransportCommand::Pause);
        break;
      case MediaKeyStep::PlaySelected:
        RunTransportCommand(*transport, TransportCommand::Play);
        break;
      case MediaKeyStep::None:
        break;
    }
  };
  hooks.Raise = [=] {
    main->show();
    main->raise();
    main->activateWindow();
  };
  // The close box's way: the close steps run and the settings are saved.
  hooks.Quit = [=] { main->close(); };
  hooks.PlayPause = [=] { press(MediaKey::PlayPause); };
  hooks.Play = [=] { press(MediaKey::Play); };
  hooks.Pause = [=] { press(MediaKey::Pause); };
  hooks.Stop = [=] { RunTransportCommand(*transport, TransportCommand::Stop); };
  hooks.Next = [=] { RunTransportCommand(*transport, TransportCommand::Next); };
  hooks.Previous = [=] { RunTransportCommand(*transport, TransportCommand::Previous); };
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
    // Calling an empty std::function would throw.
    if (changed) changed();
  };
  hooks.SetVolume = [=](double volume) {
    // The bar moves first: VolumeBarChanged is handed no value.
    main->SetVolumeBar(BarOfVolume(volume));
    transport->VolumeBarChanged();
  };

  auto service = std::make_unique<MprisService>(std::move(hooks));
  if (!service->Register()) return nullptr;
  return service;
}

}  // namespace tandomo
