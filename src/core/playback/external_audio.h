#pragma once
// A separate audio file (.mp3, .wav or .wma beside the video, or chosen in
// the options dialog) played in a second handle beside the main engine,
// shifted by AudioShiftMs and kept in step with the video: started late when
// the shift puts its start ahead of the video, re-seeked after every seek and
// whenever it drifts 100 ms away, paused with the video, given the volume bar,
// and played at the video's speed.
//
// none -> pending (MarkExternalAudio) -> active (StartExternalAudio, the
// 400 ms tick) -> active and waiting (start ahead) <-> active and running ->
// none (EndExternalAudio at the next open, StopWithVideo at a stop).

#include <functional>
#include <memory>
#include <string>

#include "core/playback/audio_drift.h"
#include "core/playback/audio_track.h"
#include "core/playback/media_engine.h"
#include "core/playback/transport_volume.h"

namespace tandomo {

// 100 ms in engine units: the drift that makes the track re-seek.
constexpr EngineTime kAudioDriftLimit = 1'000'000;

class ExternalAudio {
 public:
  ExternalAudio(MediaEngine& engine, TransportVolume& volume, AudioHandleFactory factory);
  ~ExternalAudio();
  ExternalAudio(const ExternalAudio&) = delete;
  ExternalAudio& operator=(const ExternalAudio&) = delete;

  // Whether the video is paused now (PlaybackState::Paused); a track started
  // during a pause waits paused for the video.
  void SetVideoPausedSource(std::function<bool()> paused) { videoPaused_ = std::move(paused); }

  // path is to start with the video at the next 400 ms tick.
  void MarkExternalAudio(const std::string& path);
  // The first step of every open: the track of the previous file ends and
  // the volume bar goes back to the video.
  void EndExternalAudio();
  // The third step of the 400 ms tick: starts a pending track.
  void StartExternalAudio();
  // Seeks the track to the video position plus the shift, or lets it wait
  // when that lies before its start.
  void ResyncExternalAudio();

  // The position tick's two steps (100 ms, while the video plays).
  // Re-seeks when 100 ms or more apart; below that, the mean drift of a few
  // ticks nudges the track's speed (AudioDriftControl).
  void AudioDriftCheck();
  void DelayedAudioStart();  // a waiting track starts once the video is there
  void AudioTickDuties() {
    AudioDriftCheck();
    DelayedAudioStart();
  }

  // Interplay with the transport.
  // The video paused (true) or went on (false).
  void FollowVideoPause(bool paused);
  // After a seek of the video.
  void ResyncAfterSeek();
  // Stop: the track ends; its file stays marked for the next open to end.
  void StopWithVideo();
  // The main engine's rate changed: the track plays at the same rate (times
  // the drift control's nudge).
  void FollowVideoRate();

  // The options dialog's "Ext Audio Shift" value v: the shift becomes -v
  // and the track is placed anew when that changes it.
  void ApplyShiftOption(int dialogValue);
  void SetAudioShiftMs(int shiftMs) { shiftMs_ = shiftMs; }

  const std::string& ExternalAudioPath() const { return path_; }
  bool ExternalAudioPending() const { return pending_; }
  bool ExternalAudioActive() const { return active_; }
  bool AudioWaiting() const { return waiting_; }
  int AudioShiftMs() const { return shiftMs_; }
  // The handle while a track plays (also while it waits), else null.
  TVideoRenderer* Renderer() const { return renderer_.get(); }

  // The track was placed a moment ago: its output is still filling its first
  // buffer, and the position it reports jumps ahead once that is full (by
  // some 20 ms, 150 to 300 ms after the seek). Its drift then says nothing:
  // the nudges wait (a re-seek at 100 ms does not).
  bool AudioSettling() const { return settleTicks_ > 0; }
  // Drift checks held after each placing.
  static constexpr int kSettleTicks = 3;

  // Where the track should be now minus where it is (engine units), read as
  // the drift check reads it; 0 without a track.
  EngineTime Drift() const;

 private:
  void Release();
  void Place(bool learn);
  EngineTime ShiftTicks() const { return MsToEngineTime(shiftMs_); }
  bool VideoPaused() const { return videoPaused_ && videoPaused_(); }

  MediaEngine& engine_;
  TransportVolume& volume_;
  AudioHandleFactory factory_;
  std::function<bool()> videoPaused_;
  std::unique_ptr<TVideoRenderer> renderer_;
  AudioDriftControl drift_;

  std::string path_;      // ExternalAudioPath; "" when none
  bool pending_ = false;  // ExternalAudioPending
  bool active_ = false;   // ExternalAudioActive
  bool waiting_ = false;  // AudioWaiting
  int shiftMs_ = 0;       // AudioShiftMs: track position = video position + shift
  int settleTicks_ = 0;   // drift checks still to hold (AudioSettling)
};

}  // namespace tandomo
