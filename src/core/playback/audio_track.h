#pragma once
// The second playback handle that plays a separate audio file beside the
// video. It wraps an engine of its own (no picture) and keeps its run state
// itself, as the handle of the old program did. Nothing it does is reported:
// an audio file that cannot be played simply plays nothing.

#include <functional>
#include <memory>
#include <string>

#include "core/playback/media_engine.h"

namespace tandomo {

// Makes the engine of a new audio handle; may return null when no engine can
// be made (the track then plays nothing).
using AudioHandleFactory = std::function<std::unique_ptr<MediaEngine>()>;

class TVideoRenderer {
 public:
  // Run states, kept by the handle itself.
  enum RunState {
    kCreated = 0,  // made, nothing opened yet
    kRunning = 1,
    kPaused = 2,
  };
  static constexpr size_t kMaxPathChars = 1024;

  explicit TVideoRenderer(std::unique_ptr<MediaEngine> engine);
  ~TVideoRenderer();
  TVideoRenderer(const TVideoRenderer&) = delete;
  TVideoRenderer& operator=(const TVideoRenderer&) = delete;

  // Opens path (at most 1024 characters) and runs it from its start.
  void OpenAndRun(const std::string& path);
  // Running -> paused; otherwise runs.
  void TogglePause();
  // Pauses when paused is true, runs otherwise (the state follows).
  void SetPaused(bool paused);
  // Stops and runs the audio without changing the run state.
  void StopAudio();
  void RunAudio();
  // Absolute seek; the stop position stays. A running handle that stood at
  // the end of its file plays on from target.
  void SeekAudio(EngineTime target);
  int GetVolume() const;
  void SetVolume(int volume);
  double GetRate() const;
  void SetRate(double rate);
  EngineTime GetCurrentPosition() const;

  RunState State() const { return state_; }
  // The engine, or null when none could be made.
  MediaEngine* Engine() const { return engine_.get(); }

 private:
  std::unique_ptr<MediaEngine> engine_;
  RunState state_ = kCreated;
  int volume_ = kEngineVolumeMax;
  double rate_ = 1.0;
};

}  // namespace tandomo
