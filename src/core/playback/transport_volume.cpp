/*
 * Carries the volume between the bar and the target it drives. Selecting a target loads the bar
 * from that target's volume, switches attached_, then runs the handler, which writes the volume
 * back and shows the picture.
 */
#include "core/playback/transport_volume.h"

#include <algorithm>

namespace tandomo {

namespace {

int BarFor(int engineVolume) {
  // An engine volume of 500 gives bar 0, and the handler run by a selection then sets the engine
  // to 2000.
  return std::clamp(engineVolume - kVolumeBarOffset, 0, kVolumeBarMax);
}

}  // namespace

void TransportVolume::VolumeBarChanged() {
  if (attached_ == VolumeTarget::Audio)
    AudioVolumeChanged();
  else
    VideoVolumeChanged();
}

void TransportVolume::VideoVolumeChanged() {
  const int bar = view_.VolumeBarPosition();
  engine_.SetVolume(bar + kVolumeBarOffset);
  osd_.DrawVolumePicture(bar);
}

void TransportVolume::AudioVolumeChanged() {
  const int bar = view_.VolumeBarPosition();
  if (audio_ != nullptr) audio_->SetVolume(bar + kVolumeBarOffset);
  osd_.DrawVolumePicture(bar);
}

void TransportVolume::SelectVideoVolume() {
  view_.SetVolumeBarPosition(BarFor(engine_.GetVolume()));
  attached_ = VolumeTarget::Video;
  VideoVolumeChanged();
}

void TransportVolume::SelectAudioVolume() {
  if (audio_ == nullptr) {
    // No track plays: the video's button goes down again.
    view_.SetVolumeTargetButton(VolumeTarget::Video);
    return;
  }
  view_.SetVolumeBarPosition(BarFor(audio_->GetVolume()));
  attached_ = VolumeTarget::Audio;
  AudioVolumeChanged();
}

void TransportVolume::AttachVideo() {
  SelectVideoVolume();
  view_.SetVolumeTargetButton(VolumeTarget::Video);
}

void TransportVolume::AttachAudio() {
  // SelectAudioVolume returns without attaching when there is no track, so going on would press
  // the audio button while the video handler is attached.
  if (audio_ == nullptr) return;
  SelectAudioVolume();
  view_.SetVolumeTargetButton(VolumeTarget::Audio);
}

}  // namespace tandomo
