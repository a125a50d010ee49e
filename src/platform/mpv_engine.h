#pragma once
// The media engine over one libmpv handle. All calls and all events happen on
// the thread that created it (the GUI thread): libmpv's wakeup callback only
// posts a queued call here, and that call drains mpv's events.
//
// Two kinds of handle:
//  - Video: the picture goes to mpv's render API; an MpvVideoWidget attached
//    to the engine draws it. Create and show the widget before the first
//    LoadMedia, so that the video output finds its render context.
//  - AudioOnly: no video at all (vid=no); the handle of a separate audio file
//    that plays beside the video, with its own volume, rate, seek and pause.
//
// Volume: v in 0..10000 is an attenuation of (v - 10000) / 100 dB, that is a
// linear amplitude a = 10^((v - 10000) / 2000); mpv's volume is cubic
// (amplitude = (volume / 100)^3), so mpv volume = 100 * cbrt(a). 10000 is mpv
// 100, 0 is silence (mpv 0).

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/playback/media_engine.h"

struct mpv_handle;
struct mpv_event;

namespace tandomo {

class MpvFrameGrabber;

class MpvEngine : public QObject, public MediaEngine {
  Q_OBJECT

 public:
  enum class Output {
    Render,     // picture through the render API (MpvVideoWidget)
    Null,       // decode video, show nothing (tests, benchmarks)
    AudioOnly,  // no video track at all (vid=no)
  };
  struct Options {
    Output output = Output::Render;
    // Audio output; empty lets mpv choose, falling back to the null output on
    // a machine without a sound device.
    std::string audioOutput;
    std::string hwdec = "no";
    int loadTimeoutMs = 10000;
  };

  static Result<std::unique_ptr<MpvEngine>> Create(const Options& options);
  static Result<std::unique_ptr<MpvEngine>> CreateAudioOnly() {
    Options options;
    options.output = Output::AudioOnly;
    return Create(options);
  }
  ~MpvEngine() override;
  MpvEngine(const MpvEngine&) = delete;
  MpvEngine& operator=(const MpvEngine&) = delete;

  // The raw handle, for the render context of the video widget.
  mpv_handle* Handle() const { return mpv_; }
  Output OutputKind() const { return options_.output; }
  // Called once at the start of destruction, before the handle goes: the
  // video widget frees its render context there if it still lives.
  void SetBeforeDestroy(std::function<void()> hook) { beforeDestroy_ = std::move(hook); }
  // Called every few milliseconds while LoadMedia waits for mpv, so that the
  // video widget can take frames the video output hands over meanwhile (the
  // output waits for them, and the GUI thread is the one that renders).
  void SetRenderPump(std::function<void()> pump);
  // Size of the video area in pixels; the stretched mode needs its shape.
  void SetVideoAreaSize(int width, int height);
  // The picture of the loaded file as last reported by mpv's events. These
  // make no libmpv call, so the video widget may use them while it paints
  // (a libmpv call from the render thread can wait on the video output, which
  // waits on the render thread).
  bool HasVideo() const;
  // The size as shown (after the pixel aspect) and as decoded; false without video.
  bool GetDisplaySize(int& width, int& height) const;
  bool GetPictureSize(int& width, int& height) const;
  // The video widget's GL context is about to be replaced (a reparent):
  // freeing the render context switches mpv's video off. Suspend before the
  // old render context goes and resume once the new one exists; the file is
  // then opened again at its position, in its state, without any event.
  void SuspendVideoOutput();
  void ResumeVideoOutput();
  // The frame grabber of the loaded file (empty when none). The video widget
  // feeds it every new frame at the picture's native size, on the GUI thread.
  const FrameCallback& ActiveFrameGrabber() const { return activeGrabber_; }
  // The video widget gives up its OpenGL renderer (false) or takes it again
  // (true): screenshot mode's software frame grabber needs the handle's one
  // renderer while it is active.
  void SetRendererSwitch(std::function<void(bool openGl)> toggle) {
    rendererSwitch_ = std::move(toggle);
  }
  bool SoftwareGrabberActive() const { return swGrabber_ != nullptr; }
  // The video widget draws through mpv's software renderer, which ignores
  // the picture controls: they are carried as a filter, as for the grabber.
  void SetSoftwareDrawing(bool software);
  // Reads every pending event now (also done by the queued wakeup call).
  void DrainEvents();
  // Starts opening a plain file that is about to be loaded, so that mpv reads
  // it while the program goes on with its start: the next LoadMedia of the
  // same path takes the open over. Nothing changes for the caller: the state
  // stays Empty and UnloadMedia or RecreateGraph leave the open running.
  // Before the renderer exists, mpv reads the file up to its tracks and
  // waits there for it (the picture needs it from the choice of the tracks
  // on). Ignored while a file is loaded.
  void PreloadMedia(const std::string& path);
  // Drops an open that PreloadMedia started and no LoadMedia took over.
  void EndPreload();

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
  EngineTime GetCurrentPosition() const override;
  EngineTime GetDuration() const override;
  void SetCurrentPosition(EngineTime position) override;
  bool GetNativeVideoSize(int& width, int& height) const override;
  void SetAspectMode(AspectMode mode) override;
  AspectMode GetAspectMode() const override { return aspect_; }
  void SetDigitalZoom(int percent) override;
  int GetDigitalZoom() const override { return zoom_; }
  void SetColorControl(const ColorControl& color) override;
  ColorControl GetColorControl() const override { return color_; }
  ColorCaps GetColorCaps() const override;
  void AttachFrameGrabber(FrameCallback onBuffer) override;
  void DetachFrameGrabber() override;
  void SetAbLoop(std::optional<EngineTime> a, std::optional<EngineTime> b) override;
  void FrameStep(bool forward) override;
  void SetAudioDelayMs(int ms) override;
  int GetAudioDelayMs() const override { return audioDelayMs_; }
  void SetVolumeBoost(int percent) override;
  int GetVolumeBoost() const override { return boost_; }
  void SetNightSound(bool on) override;
  bool GetNightSound() const override { return night_; }
  std::vector<std::string> ListFilters() const override;
  std::vector<std::string> SourceStageNames() const override;
  Result<std::vector<std::string>> FilterProperties(int index) const override;
  Result<StagePage> FilterPage(int index) const override;
  Status SetPlaybackSetting(const std::string& name, const std::string& value) override;
  std::string GetPlaybackSetting(const std::string& name) const override;
  // Tracks and chapters (mpv_tracks.cpp).
  std::vector<MediaTrack> ListTracks() const override;
  std::vector<MediaChapter> ListChapters() const override;
  int SelectedTrack(TrackKind kind) const override;
  Status SelectTrack(TrackKind kind, int id) override;
  std::string CurrentSubtitleText() const override;
  void SetSubtitleShift(int shiftMs) override;
  std::string StreamTitle() const override;
  // The handle of the separate audio track while one plays (null otherwise):
  // ListFilters lists its stages after the engine's own.
  void SetExternalStages(std::function<const MediaEngine*()> source) {
    externalStages_ = std::move(source);
  }

  // The volume mapping described above, exposed for tests.
  static double MpvVolumeFor(int volume);

 private:
  MpvEngine(mpv_handle* mpv, const Options& options);
  Status Init();
  static void OnWakeup(void* context);
  // What waiting for a load saw.
  enum class LoadOutcome { Pending, Loaded, Failed };
  void HandleEvent(const mpv_event& event);
  void ChangeState(EngineState state);
  void ApplyAspect();
  void ApplyVideoProperties();
  void Command(std::vector<std::string> args);
  void SetOption(const char* name, const std::string& value);
  std::string GetString(const char* name) const;
  double GetDouble(const char* name, double fallback) const;
  int64_t GetInt(const char* name, int64_t fallback) const;
  void StopFile();
  // Reads the picture's sizes now (after a load, outside any paint).
  void RefreshPictureSize();
  // Opens the file paused at its start and waits until mpv has it; leaves
  // state_ alone. The message of a failure is mpv's reason.
  Status OpenFile(const std::string& absolute);
  // The two halves of OpenFile: the loadfile command, and the wait.
  Status StartOpen(const std::string& absolute);
  void ReleaseHeldOpen();
  Status AwaitOpen();
  Status LoadAddress(const std::string& address);
  bool EndedEarly() const;

  mpv_handle* mpv_ = nullptr;
  Options options_;
  std::function<void()> beforeDestroy_;
  std::function<void()> renderPump_;
  std::atomic<bool> wakeupPosted_{false};

  EngineState state_ = EngineState::Empty;
  // Playlist entry of the loaded (or loading) file; -1 none.
  int64_t entryId_ = -1;
  bool awaitingStart_ = false;  // loadfile sent, START_FILE not yet seen
  LoadOutcome loadOutcome_ = LoadOutcome::Pending;
  bool loadRestarted_ = false;  // the playback (re)started after the load
  std::string preloadPath_;     // absolute path PreloadMedia is opening
  // The open waits before its tracks are chosen until the renderer is set
  // (mpv's "on_preloaded" hook, held while this is true).
  bool holdForRenderer_ = false;
  uint64_t heldHookId_ = 0;  // 0: none held
  std::string loadError_;
  int loadErrorCode_ = 0;  // mpv's error of a failed load
  std::string lastLogError_;
  bool eofReached_ = false;      // mpv stands at the end of the file
  bool completeRaised_ = false;  // OnGraphComplete raised for this end
  bool seekPending_ = false;
  // A seek runs in two steps where a picture is shown: the key frame before
  // the target first (mpv shows it at once), then the exact frame. A seek
  // asked for while one runs only moves the target: the running step ends
  // first and the next one goes to the latest target, so held keys keep the
  // picture moving rather than restarting the decoding at every press.
  enum class SeekStep { None, KeyFrame, Exact };
  SeekStep seekStep_ = SeekStep::None;
  EngineTime stepTarget_ = 0;  // the target of the running step
  SeekStep FirstSeekStep(EngineTime from, EngineTime to) const;
  void SendSeek(SeekStep step, EngineTime target);
  void SeekStepDone();
  void EndSeek();
  // A frame step asked for while a seek runs, taken once it has landed
  // (true: forward): sent at once, mpv could spend it on the seek's own
  // picture, and a seek step still to be told done would look at the step's
  // picture instead of its own.
  std::optional<bool> frameStepAfterSeek_;
  std::string openPath_;         // absolute path of the loaded file
  bool openIsAddress_ = false;   // openPath_ (or the open under way) is a network address
  bool videoSuspended_ = false;  // between SuspendVideoOutput and ResumeVideoOutput
  EngineTime suspendedAt_ = 0;
  EngineTime seekTarget_ = 0;

  int volume_ = kEngineVolumeMax;
  int boost_ = 100;
  int audioDelayMs_ = 0;
  bool night_ = false;
  double rate_ = 1.0;
  AspectMode aspect_ = AspectMode::LetterBox;
  int zoom_ = 0;
  ColorControl color_;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  struct PictureSize {
    int64_t width = 0, height = 0;                // as decoded
    int64_t displayWidth = 0, displayHeight = 0;  // as shown
  } picture_;
  // Switches between the widget's renderer and the software grabber for
  // the file about to load, and keeps the grabber's picture filter.
  void PrepareFrameGrabber();
  void ApplyGrabberFilter();
  std::function<void(bool)> rendererSwitch_;
  std::unique_ptr<MpvFrameGrabber> swGrabber_;
  std::string grabberFilter_;  // the picture filter in the chain; "" none
  bool softwareDrawing_ = false;
  // With TANDOMO_REPORT_DROPPED_FRAMES=1 the engine prints
  // "frame-drop-count N" to stderr as it goes: the frames the video output
  // dropped in the files played.
  bool reportDrops_ = false;
  int64_t droppedFrames_ = 0;
  void CountDroppedFrames();
  FrameCallback grabber_;        // attached; takes effect at the next load
  FrameCallback activeGrabber_;  // the one of the loaded file
  std::function<const MediaEngine*()> externalStages_;
  // A file's close frees its buffers on mpv's threads, and glibc keeps the
  // freed pages of their arenas resident: they are handed back to the system
  // a moment after each open and close.
  void ScheduleMemoryTrim();
  bool trimScheduled_ = false;
};

}  // namespace tandomo
