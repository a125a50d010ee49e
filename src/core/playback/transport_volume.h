#pragma once
// The volume bar (0..8000) and its two targets: the main engine or the
// external audio track. An engine's volume is always bar + 2000, so bar 0 is
// -80 dB and bar 8000 full volume. Exactly one change handler is attached to
// the bar at a time; a change of the bar by the user runs it.

#include "core/playback/audio_track.h"
#include "core/playback/media_engine.h"
#include "core/playback/transport_overlay.h"
#include "core/playback/transport_view.h"

namespace tandomo {

constexpr int kVolumeBarMax = 8000;
constexpr int kVolumeBarOffset = 2000;  // engine volume = bar + 2000

class TransportVolume {
 public:
  TransportVolume(MediaEngine& engine, TransportView& view, TransportOsd& osd)
      : engine_(engine), view_(view), osd_(osd) {}

  // The handle of the external audio track while one plays, else null.
  void SetAudioHandle(TVideoRenderer* audio) { audio_ = audio; }

  // The handler now attached to the bar.
  VolumeTarget Attached() const { return attached_; }
  // The user moved the bar: runs the attached handler.
  void VolumeBarChanged();

  // The main engine gets the bar; the volume picture is shown.
  void VideoVolumeChanged();
  // The external audio track gets the bar; the volume picture is shown.
  void AudioVolumeChanged();

  // Clicks on the two target buttons.
  void SelectVideoVolume();
  void SelectAudioVolume();

  // The bar takes the engine's (or the track's) volume, the handler of that
  // target is attached and run once, and its button is pressed.
  void AttachVideo();
  void AttachAudio();

 private:
  MediaEngine& engine_;
  TransportView& view_;
  TransportOsd& osd_;
  TVideoRenderer* audio_ = nullptr;
  VolumeTarget attached_ = VolumeTarget::Video;
};

}  // namespace tandomo
