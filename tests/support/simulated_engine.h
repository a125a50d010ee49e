#pragma once
// A media engine that plays nothing: tests tell it which files exist, how long
// they are and how big their picture is, move its clock by hand and read back
// every call and value the program gave it. Standard library only.

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/playback/media_engine.h"

namespace tandomo {

class SimulatedEngine : public MediaEngine {
 public:
  struct Media {
    int64_t DurationMs = 0;
    bool HasVideo = true;
    int Width = 320;
    int Height = 240;
  };

  // Describes a file that LoadMedia can open. Paths never described fail to
  // load, as a missing file does.
  void SetMedia(const std::string& path, int64_t durationMs, int width, int height);
  void SetAudioOnlyMedia(const std::string& path, int64_t durationMs);
  // The next LoadMedia fails, whatever the path.
  void FailNextLoad() { failNext_ = true; }
  // Every LoadMedia of this path fails.
  void FailPath(const std::string& path) { failing_.insert(path); }
  // StartPlayback fails until cleared.
  void FailStart(bool fail) { failStart_ = fail; }
  // The tracks and chapters a described file gives once loaded, and the cues
  // of its text subtitle tracks (by track id) that CurrentSubtitleText reads.
  struct SimulatedCue {
    int64_t StartMs = 0;
    int64_t EndMs = 0;
    std::string Text;
  };
  void SetTracks(const std::string& path, std::vector<MediaTrack> tracks,
                 std::vector<MediaChapter> chapters = {});
  void SetTrackCues(const std::string& path, int subtitleId, std::vector<SimulatedCue> cues);
  int SubtitleShiftMs() const { return subtitleShiftMs_; }
  // Names of the stages ListFilters gives while media is loaded.
  void SetFilters(std::vector<std::string> names) { filters_ = std::move(names); }

  // Moves the clock by ms of wall time: while playing the position moves by
  // ms x rate; reaching the end stops there, raises OnPlayingChanged(false)
  // and OnGraphComplete once.
  void Advance(int64_t ms);

  // What the program did: one line per call, e.g. "LoadMedia /a.avi",
  // "SetVolume 5000", "StartPlayback".
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  int CallCount(const std::string& prefix) const;
  const std::string& LoadedPath() const { return loadedPath_; }
  int GraphCompleteCount() const { return completeCount_; }
  bool FrameGrabberAttached() const { return static_cast<bool>(grabber_); }
  // Attached before the current file was loaded, so frames reach it.
  bool FrameGrabberActive() const { return grabberActive_; }
  // Hands a frame to an attached grabber as the engine's streaming thread would.
  void DeliverFrame(const uint8_t* buffer, size_t length, int width, int height, int stride);

  // MediaEngine.
  void UnloadMedia() override;
  void RecreateGraph() override;
  Status LoadMedia(const std::string& path) override;
  Status StartPlayback() override;
  void PausePlayback() override;
  EngineState State() const override { return state_; }
  int GetVolume() const override { return volume_; }
  void SetVolume(int volume) override;
  double GetRate() const override { return rate_; }
  void SetRate(double rate) override;
  EngineTime GetCurrentPosition() const override { return position_; }
  EngineTime GetDuration() const override;
  void SetCurrentPosition(EngineTime position) override;
  bool GetNativeVideoSize(int& width, int& height) const override;
  void SetAspectMode(AspectMode mode) override;
  AspectMode GetAspectMode() const override { return aspect_; }
  void SetDigitalZoom(int percent) override;
  int GetDigitalZoom() const override { return zoom_; }
  void SetColorControl(const ColorControl& color) override;
  ColorControl GetColorControl() const override { return color_; }
  ColorCaps GetColorCaps() const override { return {true, true, true, true, true}; }
  void AttachFrameGrabber(FrameCallback onBuffer) override;
  void DetachFrameGrabber() override;
  std::vector<std::string> ListFilters() const override;
  // The file name of the loaded path.
  std::vector<std::string> SourceStageNames() const override;
  Result<std::vector<std::string>> FilterProperties(int index) const override;
  std::vector<MediaTrack> ListTracks() const override;
  std::vector<MediaChapter> ListChapters() const override;
  int SelectedTrack(TrackKind kind) const override;
  Status SelectTrack(TrackKind kind, int id) override;
  std::string CurrentSubtitleText() const override;
  void SetSubtitleShift(int shiftMs) override;

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  // Sets the state and raises OnPlayingChanged when playing starts or ends.
  void ChangeState(EngineState state);
  void Release();

  std::unordered_map<std::string, Media> media_;
  std::set<std::string> failing_;
  bool failNext_ = false;
  bool failStart_ = false;
  std::vector<std::string> filters_{"File Source", "Video Decoder", "Audio Decoder",
                                    "Video Renderer", "Audio Renderer"};

  EngineState state_ = EngineState::Empty;
  std::string loadedPath_;
  std::optional<Media> loaded_;
  EngineTime position_ = 0;
  bool ended_ = false;
  int completeCount_ = 0;

  int volume_ = kEngineVolumeMax;
  double rate_ = 1.0;
  AspectMode aspect_ = AspectMode::LetterBox;
  int zoom_ = 0;
  ColorControl color_;
  FrameCallback grabber_;
  bool grabberActive_ = false;
  std::vector<std::string> calls_;

  struct TrackSet {
    std::vector<MediaTrack> tracks;
    std::vector<MediaChapter> chapters;
    std::unordered_map<int, std::vector<SimulatedCue>> cues;
  };
  std::unordered_map<std::string, TrackSet> trackSets_;
  int audioId_ = 0;
  int subtitleId_ = 0;
  int subtitleShiftMs_ = 0;
};

}  // namespace tandomo
