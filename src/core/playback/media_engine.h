#pragma once
// The operations the player needs of a media engine. Engine time is in 100-ns
// units (milliseconds = time / 10000, truncated); volume is 0..10000 where
// 10000 is full and v - 10000 is the attenuation in hundredths of a decibel;
// rate 1.0 is normal speed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/result.h"
#include "core/playback/filter_stages.h"

namespace tandomo {

using EngineTime = int64_t;  // 100-ns units
constexpr EngineTime kEngineTicksPerMs = 10000;

// Milliseconds of an engine time, truncated.
constexpr int64_t EngineTimeToMs(EngineTime t) { return t / kEngineTicksPerMs; }
constexpr EngineTime MsToEngineTime(int64_t ms) { return ms * kEngineTicksPerMs; }

constexpr int kEngineVolumeMin = 0;
constexpr int kEngineVolumeMax = 10000;  // full volume, no attenuation
constexpr double kEngineRateMin = 0.01;
constexpr double kEngineRateMax = 100.0;

enum class EngineState {
  Empty,    // no media loaded (after UnloadMedia or a failed LoadMedia)
  Stopped,  // media loaded, not started
  Playing,  // playing: the position bar ticks
  Paused,   // loaded and paused (also after the end of the stream): the bar stands still
};

enum class AspectMode {
  Stretched,  // fill the video area, ignoring the picture's aspect
  LetterBox,  // whole picture, black bars where the shapes differ (default)
  Crop,       // fill the area, cutting off what spills over
};

// Picture controls in the units of the old overlay mixer.
struct ColorControl {
  int Brightness = 750;     // 0..10000, 750 neutral (black level, IRE x 100)
  int Contrast = 10000;     // 0..20000, 10000 neutral (gain x 10000)
  int Hue = 0;              // -180..180 degrees
  int Saturation = 10000;   // 0..20000, 10000 neutral (gain x 10000)
  bool ColorEnable = true;  // false shows the picture grey

  bool operator==(const ColorControl&) const = default;
};

// Which of the picture controls the engine can apply.
struct ColorCaps {
  bool Brightness = false;
  bool Contrast = false;
  bool Hue = false;
  bool Saturation = false;
  bool ColorEnable = false;
};

struct EngineEvents {
  // End of stream reached by playing, raised once per end; never raised for a
  // stop, an unload or a failed load.
  std::function<void()> OnGraphComplete;
  // The engine started (true) or paused / stopped / ended / unloaded (false).
  // Raised only when the playing state really changes.
  std::function<void(bool playing)> OnPlayingChanged;
  // A new picture is ready to be drawn (video output engines only).
  std::function<void()> OnFrameReady;
  // A network stream broke off before its end (the server went away, the
  // connection dropped); the engine is empty afterwards. Never raised for
  // files.
  std::function<void()> OnStreamLost;
};

// The audio and subtitle tracks of the open file and its chapters, as the
// file gives them. Ids count from 1 within each kind; 0 means none (off).
enum class TrackKind { Audio, Subtitle };

struct MediaTrack {
  TrackKind Kind = TrackKind::Audio;
  int Id = 0;
  std::string Language;  // "rus", "ukr", "" when the file names none
  std::string Title;     // "" when none
  std::string Codec;     // "subrip", "ass", "hdmv_pgs_subtitle", "aac", ...
  bool Default = false;  // the file marks it as the default
  bool operator==(const MediaTrack&) const = default;
};

struct MediaChapter {
  std::string Title;  // "" when the file names none
  EngineTime Start = 0;
  bool operator==(const MediaChapter&) const = default;
};

class MediaEngine {
 public:
  virtual ~MediaEngine() = default;

  void SetEvents(EngineEvents events) { events_ = std::move(events); }

  // Graph.
  // Stops and releases the file; the state becomes Empty.
  virtual void UnloadMedia() = 0;
  // A fresh, empty graph: the file is released and the rate is back at 1.0;
  // attached components (video output, frame grabber, volume) are kept.
  virtual void RecreateGraph() = 0;
  // Opens the file and builds the chain; the media is then Stopped at its
  // start. Fails (state Empty) when the file cannot be rendered.
  virtual Status LoadMedia(const std::string& path) = 0;
  virtual Status StartPlayback() = 0;
  virtual void PausePlayback() = 0;
  virtual EngineState State() const = 0;
  // 0..10000; values outside are clamped.
  virtual int GetVolume() const = 0;
  virtual void SetVolume(int volume) = 0;
  // 1.0 normal; clamped to kEngineRateMin..kEngineRateMax.
  virtual double GetRate() const = 0;
  virtual void SetRate(double rate) = 0;
  // Current and stop position (the stop position is the duration).
  virtual void GetPositions(EngineTime& current, EngineTime& stop) const {
    current = GetCurrentPosition();
    stop = GetDuration();
  }
  virtual EngineTime GetCurrentPosition() const = 0;
  virtual EngineTime GetDuration() const = 0;
  // Absolute seek, clamped to 0..duration; the stop position stays. A read
  // right after the seek already gives the new position.
  virtual void SetCurrentPosition(EngineTime position) = 0;
  // Native picture size; false (and width, height untouched) without video.
  virtual bool GetNativeVideoSize(int& width, int& height) const = 0;

  // Video window controls that map onto the engine.
  virtual void SetAspectMode(AspectMode mode) = 0;
  virtual AspectMode GetAspectMode() const = 0;
  virtual void SetDigitalZoom(int percent) = 0;  // 0..99, clamped
  virtual int GetDigitalZoom() const = 0;
  virtual void SetColorControl(const ColorControl& color) = 0;
  virtual ColorControl GetColorControl() const = 0;
  virtual ColorCaps GetColorCaps() const = 0;
  virtual void RestoreColorDefaults() { SetColorControl(ColorControl{}); }

  // Frame grabber: effective at the next LoadMedia. OnBuffer is called for
  // every decoded frame, on a thread of the engine, with 32-bit pixels (blue,
  // green, red, unused byte; QImage::Format_RGB32 order) of width x height
  // and the given row stride in bytes.
  using FrameCallback =
      std::function<void(const uint8_t* buffer, size_t length, int width, int height, int stride)>;
  virtual void AttachFrameGrabber(FrameCallback onBuffer) = 0;
  virtual void DetachFrameGrabber() = 0;

  // Filters: the stages of the running chain, as names of at most 128
  // characters (UTF-8), and the properties of one stage as "name: value" lines (what
  // the stage's property page shows).
  static constexpr size_t kFilterNameMax = 128;
  virtual std::vector<std::string> ListFilters() const = 0;
  // The names ListFilters gives the stages that read the open files
  // themselves (a source named after its file): the filters window does not
  // list them.
  virtual std::vector<std::string> SourceStageNames() const { return {}; }
  virtual Result<std::vector<std::string>> FilterProperties(int index) const = 0;
  // The settings page of stage index of ListFilters: what it reports and the
  // playback settings it lets change. NotFound for no such stage and for a
  // stage with nothing to show.
  virtual Result<StagePage> FilterPage(int index) const {
    Result<std::vector<std::string>> lines = FilterProperties(index);
    if (!lines.ok()) return lines.error();
    StagePage page;
    for (const std::string& line : *lines) {
      const size_t colon = line.find(": ");
      page.Details.push_back(colon == std::string::npos
                                 ? StageDetail{line, ""}
                                 : StageDetail{line.substr(0, colon), line.substr(colon + 2)});
    }
    if (page.Empty()) return Error{ErrorCode::NotFound, "Nothing to show"};
    return page;
  }
  // The playback settings of the stage pages (kPlaybackSettingNames). A name
  // or a value the engine does not offer is refused and changes nothing; a
  // change takes effect at once.
  virtual Status SetPlaybackSetting(const std::string& name, const std::string& /*value*/) {
    return Error{ErrorCode::Unsupported, "No setting " + name};
  }
  // The value in effect, as the engine reports it ("" when unknown).
  virtual std::string GetPlaybackSetting(const std::string& /*name*/) const { return {}; }
  // The loaded stream's own title (its tags, or the site's title of a page),
  // "" when it has none.
  virtual std::string StreamTitle() const { return {}; }

  // Tracks and chapters of the loaded media (empty when none is loaded).
  virtual std::vector<MediaTrack> ListTracks() const { return {}; }
  virtual std::vector<MediaChapter> ListChapters() const { return {}; }
  // The track of that kind that plays or is shown; 0 for none. A new file
  // starts with the first audio track and no subtitle track.
  virtual int SelectedTrack(TrackKind /*kind*/) const { return 0; }
  // Plays (audio) or shows (subtitles) track id of that kind; 0 switches
  // subtitles off. A text subtitle track is not drawn by the engine: its
  // current text is read with CurrentSubtitleText and drawn by the program;
  // a picture track (PGS, VobSub, DVB) is drawn by the engine itself.
  virtual Status SelectTrack(TrackKind kind, int /*id*/) {
    return Error{ErrorCode::Unsupported,
                 kind == TrackKind::Audio ? "No audio tracks" : "No subtitle tracks"};
  }
  // The text of the chosen text subtitle track at the current position, as
  // the track's bytes give it (lines separated by "\n"); "" between cues.
  virtual std::string CurrentSubtitleText() const { return {}; }
  // The chosen subtitle track's cues shown shiftMs earlier (positive) or
  // later (negative), as TimeShiftMs shifts a file's cues.
  virtual void SetSubtitleShift(int /*shiftMs*/) {}

 protected:
  void RaiseGraphComplete() {
    if (events_.OnGraphComplete) events_.OnGraphComplete();
  }
  void RaisePlayingChanged(bool playing) {
    if (events_.OnPlayingChanged) events_.OnPlayingChanged(playing);
  }
  void RaiseFrameReady() {
    if (events_.OnFrameReady) events_.OnFrameReady();
  }
  void RaiseStreamLost() {
    if (events_.OnStreamLost) events_.OnStreamLost();
  }

 private:
  EngineEvents events_;
};

// The window modes of the video area. They belong to the window that shows
// the picture, not to the engine; the main window implements them.
class VideoWindow {
 public:
  virtual ~VideoWindow() = default;
  virtual void EnterFullScreen() = 0;       // whole monitor, on top
  virtual void EnterDesktopPlayback() = 0;  // picture as the desktop background; no effect when on
  virtual void NormalPlayback() = 0;
  virtual bool IsFullScreen() const = 0;
  virtual bool IsDesktopPlayback() const = 0;
  // Erases whatever was drawn over the picture.
  virtual void RepaintVideoBackground() = 0;
};

// Cuts a UTF-8 text to at most maxChars characters without splitting one.
inline std::string CutUtf8(std::string text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars == maxChars) {
      text.resize(i);
      break;
    }
    ++chars;
  }
  return text;
}

}  // namespace tandomo
