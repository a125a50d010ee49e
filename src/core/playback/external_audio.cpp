#include "core/playback/external_audio.h"

#include <algorithm>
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
  Place(false);
  renderer_->SetVolume(kStartVolume);
  volume_.AttachAudio();
  // A track that starts while the video is paused waits paused with it.
  if (VideoPaused() && !waiting_) renderer_->SetPaused(true);
}

void ExternalAudio::ResyncExternalAudio() { Place(true); }

// learn: a playing track is placed anew, and the drift after it teaches the
// lead of later seeks.
void ExternalAudio::Place(bool learn) {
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
  drift_.Restart(learn);
  settleTicks_ = kSettleTicks;
  // A track just opened starts from the seek target; a playing one lags.
  const EngineTime lead = learn ? drift_.SeekLead(engine_.GetRate()) : 0;
  renderer_->SeekAudio(std::min(duration - 2, std::max<EngineTime>(0, target + lead)));
  FollowVideoRate();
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
  if (waiting_) return;
  const EngineTime p = engine_.GetCurrentPosition();
  const EngineTime a = renderer_->GetCurrentPosition();
  const EngineTime q = engine_.GetCurrentPosition();
  const EngineTime drift = (p + q) / 2 + ShiftTicks() - a;
  if (std::llabs(drift) >= kAudioDriftLimit) {
    // Far apart: the track is placed anew. (No rate ratio on top: it would
    // act for one tick at most; the nudges below do the fine work.)
    ResyncExternalAudio();
    return;
  }
  if (settleTicks_ > 0) {
    --settleTicks_;
    return;
  }
  drift_.Observe(drift, engine_.GetRate());
  FollowVideoRate();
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
  // Going on, the two start again from where they stood together: a seek
  // here would only add its own landing error (tens of ms at 150 %).
}

void ExternalAudio::ResyncAfterSeek() {
  if (active_ && !waiting_) ResyncExternalAudio();
}

void ExternalAudio::FollowVideoRate() {
  if (!renderer_) return;
  const double rate = engine_.GetRate() * drift_.Factor();
  if (renderer_->GetRate() != rate) renderer_->SetRate(rate);
}

void ExternalAudio::ApplyShiftOption(int dialogValue) {
  if (-dialogValue == shiftMs_) return;
  shiftMs_ = -dialogValue;
  ResyncExternalAudio();
}

}  // namespace tandomo
