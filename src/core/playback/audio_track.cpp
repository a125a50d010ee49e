/*
 * Drives an engine of its own for a separate audio track and keeps a run state that records what
 * was asked for, not what the engine achieved. Each call tolerates a null engine; volume and rate
 * are then read from the stored fields.
 */
#include "core/playback/audio_track.h"

namespace tandomo {

TVideoRenderer::TVideoRenderer(std::unique_ptr<MediaEngine> engine) : engine_(std::move(engine)) {}

TVideoRenderer::~TVideoRenderer() {
  if (engine_) engine_->UnloadMedia();
}

void TVideoRenderer::OpenAndRun(const std::string& path) {
  // Set before the engine is tried, so the state reads running even without an engine or after a
  // failed load.
  state_ = kRunning;
  if (!engine_) return;
  if (!engine_->LoadMedia(CutUtf8(path, kMaxPathChars)).ok()) return;
  (void)engine_->StartPlayback();
}

// From kCreated this runs too, since only kRunning leads to a pause.
void TVideoRenderer::TogglePause() { SetPaused(state_ == kRunning); }

void TVideoRenderer::SetPaused(bool paused) {
  if (paused) {
    if (engine_) engine_->PausePlayback();
    state_ = kPaused;
  } else {
    if (engine_) (void)engine_->StartPlayback();
    state_ = kRunning;
  }
}

void TVideoRenderer::StopAudio() {
  if (engine_) engine_->PausePlayback();
}

void TVideoRenderer::RunAudio() {
  if (engine_) (void)engine_->StartPlayback();
}

// StopAudio leaves the state at kRunning, so a seek after it starts playback again.
void TVideoRenderer::SeekAudio(EngineTime target) {
  if (!engine_) return;
  engine_->SetCurrentPosition(target);
  // A handle whose file ended stands paused at its end; a running one plays
  // on from the new place.
  if (state_ == kRunning && engine_->State() != EngineState::Playing)
    (void)engine_->StartPlayback();
}

int TVideoRenderer::GetVolume() const { return engine_ ? engine_->GetVolume() : volume_; }

void TVideoRenderer::SetVolume(int volume) {
  volume_ = volume;
  if (engine_) engine_->SetVolume(volume);
}

double TVideoRenderer::GetRate() const { return engine_ ? engine_->GetRate() : rate_; }

void TVideoRenderer::SetRate(double rate) {
  rate_ = rate;
  if (engine_) engine_->SetRate(rate);
}

EngineTime TVideoRenderer::GetCurrentPosition() const {
  return engine_ ? engine_->GetCurrentPosition() : 0;
}

}  // namespace tandomo
