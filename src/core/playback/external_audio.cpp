#include "core/playback/external_audio.h"

#include <cmath>

namespace tandomo {

namespace {

constexpr int kStartVolume = 6000;  // the middle of the volume bar

}  // namespace

ExternalAudio::ExternalAudio(MediaEngine& engine, TransportVolume& volume,
                             AudioHandleFactory factory)
    : engine_(engine), volume_(volume), factory_(std::move(factory)) {}

ExternalAudio::~ExternalAudio() { Release(); }

void ExternalAudio::Release() {
  volume_.SetAudioHandle(nullptr);
  renderer_.reset();
}

void ExternalAudio::MarkExternalAudio(const std::string& path) {
  path_ = path;
  pending_ = true;
}

void ExternalAudio::EndExternalAudio() {
  active_ = false;
  // A track that was still to start, or still waiting for its start,
  // belonged to the file that is going: the next file must not inherit it.
  pending_ = false;
  waiting_ = false;
  if (path_.empty()) return;
  Release();
  volume_.AttachVideo();
  path_.clear();
}

void ExternalAudio::StopWithVideo() {
  active_ = false;
  pending_ = false;
  waiting_ = false;
  Release();
}

void ExternalAudio::StartExternalAudio() {
  if (!pending_) return;
  Release();
  renderer_ = std::make_unique<TVideoRenderer>(factory_ ? factory_() : nullptr);
  renderer_->OpenAndRun(path_);
  active_ = true;
  pending_ = false;
  volume_.SetAudioHandle(renderer_.get());
  FollowVideoRate();
  ResyncExternalAudio();
  renderer_->SetVolume(kStartVolume);
  volume_.AttachAudio();
  // A track that starts while the video is paused waits paused with it.
  if (VideoPaused() && !waiting_) renderer_->SetPaused(true);
}

void ExternalAudio::ResyncExternalAudio() {
  if (waiting_ || !renderer_) return;
  EngineTime current = 0;
  EngineTime stop = 0;
  engine_.GetPositions(current, stop);
  const EngineTime duration = engine_.GetDuration();
  EngineTime target = current + ShiftTicks();
  if (target > duration) target = duration - 2;
  if (target < 0) {
    waiting_ = true;
    renderer_->StopAudio();
    return;
  }
  renderer_->SeekAudio(target);
}

EngineTime ExternalAudio::Drift() const {
  if (!renderer_) return 0;
  const EngineTime p = engine_.GetCurrentPosition();
  const EngineTime a = renderer_->GetCurrentPosition();
  const EngineTime q = engine_.GetCurrentPosition();
  return (p + q) / 2 + ShiftTicks() - a;
}

void ExternalAudio::AudioDriftCheck() {
  if (!active_ || !renderer_) return;
  FollowVideoRate();
  const EngineTime p = engine_.GetCurrentPosition();
  const EngineTime a = renderer_->GetCurrentPosition();
  const EngineTime q = engine_.GetCurrentPosition();
  const EngineTime expected = (p + q) / 2 + ShiftTicks();
  if (std::llabs(expected - a) < kAudioDriftLimit) return;
  const double rate = engine_.GetRate();
  // The correction is the ratio of where the track should be to where it is,
  // on top of the video's rate; it needs two positions past the start.
  if (a > 0 && expected > 0)
    renderer_->SetRate(rate * static_cast<double>(expected) / static_cast<double>(a));
  ResyncExternalAudio();
  // After the re-seek the track is in step again: back to the video's rate,
  // so that the correction does not turn into a drift the other way.
  renderer_->SetRate(rate);
}

void ExternalAudio::DelayedAudioStart() {
  if (!waiting_ || !renderer_) return;
  if (engine_.GetCurrentPosition() + ShiftTicks() <= 0) return;
  waiting_ = false;
  renderer_->RunAudio();
  ResyncExternalAudio();
}

void ExternalAudio::FollowVideoPause(bool paused) {
  if (!active_ || waiting_ || !renderer_) return;
  // The track takes the video's state rather than toggling its own, so the
  // two can never end up inverted (a track started during a pause).
  renderer_->SetPaused(paused);
}

void ExternalAudio::ResyncAfterSeek() {
  if (active_ && !waiting_) ResyncExternalAudio();
}

void ExternalAudio::FollowVideoRate() {
  if (!renderer_) return;
  const double rate = engine_.GetRate();
  if (renderer_->GetRate() != rate) renderer_->SetRate(rate);
}

void ExternalAudio::ApplyShiftOption(int dialogValue) {
  if (-dialogValue == shiftMs_) return;
  shiftMs_ = -dialogValue;
  ResyncExternalAudio();
}

}  // namespace tandomo
