/*
 * Plays media in memory: a load looks its path up among the files described beforehand and copies
 * the description into loaded_, from which duration, picture size and the track queries are
 * answered. Time stands still until Advance moves the position, and reaching the end pauses the
 * engine and raises the completion event. State changes go through ChangeState, so listeners hear
 * of playing starting or ending and of no other change. A test describes its files first, then
 * lets the program load and start one, advances the clock and reads the call log.
 */
#include "support/simulated_engine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tandomo {

namespace {

// Stream output drops trailing zeros, so a rate of 1.5 is logged as "1.5" and 1.0 as "1", where
// std::to_string would give "1.500000".
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// A negative duration is kept as 0. Describing a path again replaces its entry, but a file already
// loaded keeps the copy taken when it was loaded.
void SimulatedEngine::SetMedia(const std::string& path, int64_t durationMs, int width, int height) {
  media_[path] = Media{std::max<int64_t>(durationMs, 0), true, width, height};
}

void SimulatedEngine::SetAudioOnlyMedia(const std::string& path, int64_t durationMs) {
  media_[path] = Media{std::max<int64_t>(durationMs, 0), false, 0, 0};
}

// Matches by leading text: "LoadMedia /a" counts both "LoadMedia /a.avi" and "LoadMedia /ab.avi",
// and an empty prefix counts the whole log.
int SimulatedEngine::CallCount(const std::string& prefix) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

// The new state is stored before the event is raised, so a listener that asks State() sees it.
// Stopped to Paused raises nothing, since neither is Playing.
void SimulatedEngine::ChangeState(EngineState state) {
  const bool was = state_ == EngineState::Playing;
  state_ = state;
  const bool now = state_ == EngineState::Playing;
  if (was != now) RaisePlayingChanged(now);
}

void SimulatedEngine::Advance(int64_t ms) {
  if (state_ != EngineState::Playing || !loaded_ || ms <= 0) return;
  const EngineTime duration = GetDuration();
  // Wall time is scaled by the rate before it is rounded to whole ticks: 100 ms at rate 1.5 moves
  // the position by 150 ms.
  const double step = static_cast<double>(ms) * static_cast<double>(kEngineTicksPerMs) * rate_;
  position_ =
      std::min<EngineTime>(duration, position_ + static_cast<EngineTime>(std::llround(step)));
  // The end flag, the paused state and the count are all set before RaiseGraphComplete, so its
  // listener finds the engine already stopped at the end and may seek or load from there. A file
  // of duration 0 ends on its first Advance while playing.
  if (position_ >= duration && !ended_) {
    ended_ = true;
    ChangeState(EngineState::Paused);
    ++completeCount_;
    RaiseGraphComplete();
  }
}

// Frames are dropped unless a grabber is attached now, one was attached when the file was loaded,
// and the file has video.
void SimulatedEngine::DeliverFrame(const uint8_t* buffer, size_t length, int width, int height,
                                   int stride) {
  if (grabberActive_ && grabber_ && loaded_ && loaded_->HasVideo)
    grabber_(buffer, length, width, height, stride);
}

// Forgets what belongs to the loaded file. Volume, rate, aspect, zoom, colour, subtitle shift and
// the attached grabber survive it. The state changes last, so a listener told that playing ended
// sees an engine already emptied.
void SimulatedEngine::Release() {
  loadedPath_.clear();
  loaded_.reset();
  position_ = 0;
  ended_ = false;
  grabberActive_ = false;
  audioId_ = 0;
  subtitleId_ = 0;
  ChangeState(EngineState::Empty);
}

void SimulatedEngine::UnloadMedia() {
  Record("UnloadMedia");
  Release();
}

// Unlike UnloadMedia, this also puts the rate back to 1.0.
void SimulatedEngine::RecreateGraph() {
  Record("RecreateGraph");
  Release();
  rate_ = 1.0;
}

// The old file is released before the new path is looked at, so a failed load leaves the engine
// Empty.
Status SimulatedEngine::LoadMedia(const std::string& path) {
  Record("LoadMedia " + path);
  Release();
  // The one-time failure is used up by this load even if the path would have failed anyway. A
  // forced failure is tested before the lookup result, so it gives Unsupported even for a path
  // never described.
  const bool failNow = failNext_;
  failNext_ = false;
  const auto found = media_.find(path);
  if (failNow || failing_.count(path) != 0)
    return Error{ErrorCode::Unsupported, "Cannot render the file: " + path};
  if (found == media_.end()) return Error{ErrorCode::CannotOpen, "File not found: " + path};
  // loaded_ and loadedPath_ must be set before the track loop below, because ListTracks answers
  // from both.
  loaded_ = found->second;
  loadedPath_ = path;
  // Decided once per load: a grabber attached later gets no frames until the next load.
  grabberActive_ = static_cast<bool>(grabber_);
  // As a real engine: the first audio track plays, no subtitles are shown.
  for (const MediaTrack& track : ListTracks()) {
    if (track.Kind == TrackKind::Audio) {
      audioId_ = track.Id;
      break;
    }
  }
  ChangeState(EngineState::Stopped);
  return Status::Ok();
}

// Cues set earlier for the path are kept. For a file already loaded the new lists show at once,
// but the default audio track is chosen in LoadMedia and is not chosen again here.
void SimulatedEngine::SetTracks(const std::string& path, std::vector<MediaTrack> tracks,
                                std::vector<MediaChapter> chapters) {
  TrackSet& set = trackSets_[path];
  set.tracks = std::move(tracks);
  set.chapters = std::move(chapters);
}

void SimulatedEngine::SetTrackCues(const std::string& path, int subtitleId,
                                   std::vector<SimulatedCue> cues) {
  trackSets_[path].cues[subtitleId] = std::move(cues);
}

std::vector<MediaTrack> SimulatedEngine::ListTracks() const {
  const auto found = trackSets_.find(loadedPath_);
  return loaded_ && found != trackSets_.end() ? found->second.tracks : std::vector<MediaTrack>{};
}

std::vector<MediaChapter> SimulatedEngine::ListChapters() const {
  const auto found = trackSets_.find(loadedPath_);
  return loaded_ && found != trackSets_.end() ? found->second.chapters
                                              : std::vector<MediaChapter>{};
}

int SimulatedEngine::SelectedTrack(TrackKind kind) const {
  return kind == TrackKind::Audio ? audioId_ : subtitleId_;
}

// Id 0 turns subtitles off without a lookup; for audio it is looked up like any other id. When no
// track has both the kind and the id, the earlier selection stays.
Status SimulatedEngine::SelectTrack(TrackKind kind, int id) {
  Record(std::string(kind == TrackKind::Audio ? "SelectAudio " : "SelectSubtitle ") +
         std::to_string(id));
  if (id == 0 && kind == TrackKind::Subtitle) {
    subtitleId_ = 0;
    return Status::Ok();
  }
  for (const MediaTrack& track : ListTracks()) {
    if (track.Kind == kind && track.Id == id) {
      (kind == TrackKind::Audio ? audioId_ : subtitleId_) = id;
      return Status::Ok();
    }
  }
  return Error{ErrorCode::NotFound, "No such track: " + std::to_string(id)};
}

std::string SimulatedEngine::CurrentSubtitleText() const {
  const auto found = trackSets_.find(loadedPath_);
  if (!loaded_ || subtitleId_ == 0 || found == trackSets_.end()) return {};
  const auto cues = found->second.cues.find(subtitleId_);
  if (cues == found->second.cues.end()) return {};
  // The shift is added to the position, so a positive one shows cues earlier: at 5000 ms with a
  // shift of 500, the cue covering 5500 ms is given.
  const int64_t ms = EngineTimeToMs(position_) + subtitleShiftMs_;
  for (const SimulatedCue& cue : cues->second) {
    // The end is exclusive, so of the cues 1000-2000 and 2000-3000 the second is shown at 2000.
    // Where cues overlap, the first in the list wins.
    if (cue.StartMs <= ms && ms < cue.EndMs) return cue.Text;
  }
  return {};
}

void SimulatedEngine::SetSubtitleShift(int shiftMs) {
  Record("SetSubtitleShift " + std::to_string(shiftMs));
  subtitleShiftMs_ = shiftMs;
}

Status SimulatedEngine::StartPlayback() {
  Record("StartPlayback");
  if (!loaded_) return Error{ErrorCode::NotFound, "No media is loaded"};
  if (failStart_) return Error{ErrorCode::Unsupported, "The media cannot be started"};
  // Success is reported but the state stays as it is and no event is raised; a seek or a new load
  // clears ended_.
  if (ended_) {
    // Running a graph that stands at its end changes nothing.
    return Status::Ok();
  }
  ChangeState(EngineState::Playing);
  return Status::Ok();
}

void SimulatedEngine::PausePlayback() {
  Record("PausePlayback");
  if (!loaded_) return;
  ChangeState(EngineState::Paused);
}

void SimulatedEngine::SetVolume(int volume) {
  // Clamped before it is logged, so the log shows the value in force and not the one asked for.
  volume_ = std::clamp(volume, kEngineVolumeMin, kEngineVolumeMax);
  Record("SetVolume " + std::to_string(volume_));
}

void SimulatedEngine::SetRate(double rate) {
  // std::clamp would pass NaN through, so NaN falls back to 1.0, and so do the infinities.
  rate_ = std::isfinite(rate) ? std::clamp(rate, kEngineRateMin, kEngineRateMax) : 1.0;
  Record("SetRate " + Number(rate_));
}

EngineTime SimulatedEngine::GetDuration() const {
  return loaded_ ? MsToEngineTime(loaded_->DurationMs) : 0;
}

void SimulatedEngine::SetCurrentPosition(EngineTime position) {
  if (!loaded_) {
    Record("SetCurrentPosition " + std::to_string(position) + " ignored");
    return;
  }
  position_ = std::clamp<EngineTime>(position, 0, GetDuration());
  // Cleared wherever the seek lands, even at the very end; playing on from there completes a
  // second time.
  ended_ = false;
  Record("SetCurrentPosition " + std::to_string(position_));
}

bool SimulatedEngine::GetNativeVideoSize(int& width, int& height) const {
  if (!loaded_ || !loaded_->HasVideo) return false;
  width = loaded_->Width;
  height = loaded_->Height;
  return true;
}

void SimulatedEngine::SetAspectMode(AspectMode mode) {
  aspect_ = mode;
  Record("SetAspectMode " + std::to_string(static_cast<int>(mode)));
}

void SimulatedEngine::SetDigitalZoom(int percent) {
  zoom_ = std::clamp(percent, 0, 99);
  Record("SetDigitalZoom " + std::to_string(zoom_));
}

void SimulatedEngine::SetColorControl(const ColorControl& color) {
  color_ = ColorControl{std::clamp(color.Brightness, 0, 10000),
                        std::clamp(color.Contrast, 0, 20000), std::clamp(color.Hue, -180, 180),
                        std::clamp(color.Saturation, 0, 20000), color.ColorEnable};
  Record("SetColorControl " + std::to_string(color_.Brightness) + " " +
         std::to_string(color_.Contrast) + " " + std::to_string(color_.Hue) + " " +
         std::to_string(color_.Saturation) + " " + (color_.ColorEnable ? "1" : "0"));
}

void SimulatedEngine::AttachFrameGrabber(FrameCallback onBuffer) {
  Record("AttachFrameGrabber");
  grabber_ = std::move(onBuffer);
}

void SimulatedEngine::DetachFrameGrabber() {
  Record("DetachFrameGrabber");
  grabber_ = nullptr;
}

std::vector<std::string> SimulatedEngine::ListFilters() const {
  if (!loaded_) return {};
  std::vector<std::string> names;
  for (const std::string& name : filters_) names.push_back(CutUtf8(name, kFilterNameMax));
  return names;
}

std::vector<std::string> SimulatedEngine::SourceStageNames() const {
  if (!loaded_) return {};
  const size_t slash = loadedPath_.rfind('/');
  // Takes what follows the last slash, so "/a/b.avi" gives "b.avi"; a path without a slash is used
  // whole.
  return {std::string(CutUtf8(
      slash == std::string::npos ? loadedPath_ : loadedPath_.substr(slash + 1), kFilterNameMax))};
}

// The index counts from 0 in the order of ListFilters. With nothing loaded that list is empty, so
// every index gives NotFound.
Result<std::vector<std::string>> SimulatedEngine::FilterProperties(int index) const {
  const std::vector<std::string> names = ListFilters();
  if (index < 0 || static_cast<size_t>(index) >= names.size())
    return Error{ErrorCode::NotFound, "No filter number " + std::to_string(index)};
  return std::vector<std::string>{"Name: " + names[static_cast<size_t>(index)]};
}

}  // namespace tandomo
