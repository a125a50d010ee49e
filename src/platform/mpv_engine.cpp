#include "platform/mpv_engine.h"

#include "core/playback/colour_mapping.h"
#include "core/playlist/stream_address.h"
#include "platform/mpv_frame_grabber.h"
#include "platform/mpv_numbers.h"
#include "platform/startup_trace.h"
#include "platform/terminal_output.h"
#include "platform/yt_dlp.h"

#include <mpv/client.h>

#include <QMetaObject>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace tandomo {

namespace {
constexpr const char* kDefaultAudioOutputs = "pipewire,pulse,alsa";
}  // namespace

namespace {

constexpr uint64_t kEofReachedId = 1;
// Observed sizes of the picture, in the order of the fields of PictureSize.
constexpr uint64_t kPictureSizeId = 2;
const char* const kPictureSizeProperties[] = {"width", "height", "dwidth", "dheight"};
// The audio output in use: "null" after the fallback means no sound device.
constexpr uint64_t kCurrentAudioOutputId = 6;
// mpv's hook after a file is opened, before its tracks are chosen.
constexpr uint64_t kPreloadedHookId = 7;

}  // namespace

using mpv_numbers::EngineTimeToSeconds;
using mpv_numbers::FormatNumber;
using mpv_numbers::SecondsToEngineTime;

Result<std::unique_ptr<MpvEngine>> MpvEngine::Create(const Options& options) {
  // libmpv refuses to start under a numeric locale other than "C", and Qt sets
  // the process locale from the environment.
  std::setlocale(LC_NUMERIC, "C");
  QuietSoundLibraries();
  mpv_handle* mpv = mpv_create();
  if (mpv == nullptr) return Error{ErrorCode::Unsupported, "libmpv could not be started"};
  std::unique_ptr<MpvEngine> engine(new MpvEngine(mpv, options));
  if (Status status = engine->Init(); !status) return status.error();
  return engine;
}

MpvEngine::MpvEngine(mpv_handle* mpv, const Options& options) : mpv_(mpv), options_(options) {
  const char* report = std::getenv("TANDOMO_REPORT_DROPPED_FRAMES");
  reportDrops_ = report != nullptr && std::strcmp(report, "1") == 0;
}

MpvEngine::~MpvEngine() {
  if (reportDrops_) {
    // For the benchmarks: the frames the video output dropped over the run.
    CountDroppedFrames();
    std::fprintf(stderr, "frame-drop-count %lld\n", static_cast<long long>(droppedFrames_));
  }
  if (beforeDestroy_) beforeDestroy_();
  swGrabber_.reset();
  // After this returns no wakeup callback runs or is running.
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
}

void MpvEngine::SetOption(const char* name, const std::string& value) {
  mpv_set_option_string(mpv_, name, value.c_str());
}

Status MpvEngine::Init() {
  // Our own settings only: no user configuration, scripts, key bindings or
  // on-screen controller; subtitles are drawn by the program itself.
  SetOption("config", "no");
  SetOption("load-scripts", "no");
  // mpv's page hook asks yt-dlp about an http address that mpv itself could
  // not open (a page of a video site); files never reach it. Without yt-dlp
  // the hook is not loaded at all.
  if (const std::string& ytdl = YtDlpPath(); !ytdl.empty()) {
    SetOption("ytdl", "yes");
    SetOption("script-opts", "ytdl_hook-ytdl_path=" + ytdl);
  } else {
    SetOption("ytdl", "no");
  }
  // A server that does not answer is given up after a few seconds.
  SetOption("network-timeout", "5");
  SetOption("osc", "no");
  // Nor mpv's other built-in scripts: each would start a Lua state of its own
  // at every start, for overlays and profiles the player never uses.
  SetOption("load-stats-overlay", "no");
  SetOption("load-osd-console", "no");
  SetOption("load-auto-profiles", "no");
  SetOption("input-default-bindings", "no");
  SetOption("input-vo-keyboard", "no");
  // mpv's messages go to the terminal only when asked for.
  if (VerboseOutput()) {
    SetOption("terminal", "yes");
    SetOption("msg-level", "all=v");
  } else {
    SetOption("terminal", "no");
  }
  SetOption("resume-playback", "no");
  SetOption("idle", "yes");
  SetOption("force-window", "no");
  SetOption("sub-auto", "no");
  SetOption("sid", "no");
  SetOption("audio-file-auto", "no");
  SetOption("audio-display", "no");
  SetOption("cover-art-auto", "no");
  // At the end the file stays open, paused on its last frame, and
  // eof-reached turns true once: that is the end of stream. A stop or a failed
  // load never sets it.
  SetOption("keep-open", "yes");
  SetOption("pause", "yes");
  // Play without a sound device: video silently, audio files on the null output.
  SetOption("audio-fallback-to-null", "yes");
  // The desktop's sound servers, then the device itself. mpv's own list would
  // go on to SDL, whose start can hang on a D-Bus session that nobody runs;
  // with no device at all the null output takes over.
  SetOption("ao", options_.audioOutput.empty() ? std::string(kDefaultAudioOutputs)
                                               : options_.audioOutput);
  // The boost above full volume goes up to mpv's 150.
  SetOption("volume-max", "150");
  SetOption("hwdec", options_.hwdec.empty() ? "no" : options_.hwdec);
  // Without hardware decoding the renderer needs no interop (and stops
  // probing for CUDA and VAAPI libraries).
  if (options_.hwdec.empty() || options_.hwdec == "no") SetOption("gpu-hwdec-interop", "no");
  switch (options_.output) {
    case Output::Render:
      SetOption("vo", "libmpv");
      // Ask for a repaint when the frame is due, not ahead of it, so the
      // widget never waits inside the render call on the GUI thread.
      SetOption("video-timing-offset", "0");
      break;
    case Output::Null:
      SetOption("vo", "null");
      break;
    case Output::AudioOnly:
      SetOption("vid", "no");
      SetOption("vo", "null");
      break;
  }
  if (const int rc = mpv_initialize(mpv_); rc < 0)
    return Error{ErrorCode::Unsupported,
                 std::string("libmpv could not be initialised: ") + mpv_error_string(rc)};
  mpv_request_log_messages(mpv_, "error");
  mpv_observe_property(mpv_, kEofReachedId, "eof-reached", MPV_FORMAT_FLAG);
  for (uint64_t i = 0; i < 4; ++i)
    mpv_observe_property(mpv_, kPictureSizeId + i, kPictureSizeProperties[i], MPV_FORMAT_INT64);
  mpv_observe_property(mpv_, kCurrentAudioOutputId, "current-ao", MPV_FORMAT_STRING);
  if (options_.output == Output::Render) mpv_hook_add(mpv_, kPreloadedHookId, "on_preloaded", 0);
  mpv_set_wakeup_callback(mpv_, &MpvEngine::OnWakeup, this);
  return Status::Ok();
}

void MpvEngine::OnWakeup(void* context) {
  // Runs on a thread of mpv: post one queued call to the engine's thread,
  // which reads every event there is; further wakeups until then add nothing.
  auto* engine = static_cast<MpvEngine*>(context);
  if (engine->wakeupPosted_.exchange(true)) return;
  QMetaObject::invokeMethod(
      engine,
      [engine] {
        engine->wakeupPosted_ = false;
        engine->DrainEvents();
      },
      Qt::QueuedConnection);
}

void MpvEngine::DrainEvents() {
  for (;;) {
    mpv_event* event = mpv_wait_event(mpv_, 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    HandleEvent(*event);
  }
}

void MpvEngine::ChangeState(EngineState state) {
  const bool was = state_ == EngineState::Playing;
  state_ = state;
  const bool now = state_ == EngineState::Playing;
  if (was != now) RaisePlayingChanged(now);
}

void MpvEngine::HandleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
      const auto* msg = static_cast<const mpv_event_log_message*>(event.data);
      std::string text = msg->text ? msg->text : "";
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) lastLogError_ = text;
      break;
    }
    case MPV_EVENT_START_FILE: {
      const auto* start = static_cast<const mpv_event_start_file*>(event.data);
      if (awaitingStart_) {
        awaitingStart_ = false;
        entryId_ = start->playlist_entry_id;
      }
      break;
    }
    case MPV_EVENT_FILE_LOADED:
      // Events come in order: after our START_FILE, the next FILE_LOADED is ours.
      if (!awaitingStart_ && entryId_ >= 0 && loadOutcome_ == LoadOutcome::Pending)
        loadOutcome_ = LoadOutcome::Loaded;
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      if (awaitingStart_ || end->playlist_entry_id != entryId_) break;  // an earlier file
      if (videoSuspended_) break;  // the video output went with the old render context
      if (loadOutcome_ == LoadOutcome::Pending) {
        loadOutcome_ = LoadOutcome::Failed;
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
          loadErrorCode_ = end->error;
          loadError_ = mpv_error_string(end->error);
          if (!lastLogError_.empty()) loadError_ += " (" + lastLogError_ + ")";
        } else {
          loadError_ = "nothing to play";
        }
        break;
      }
      // The loaded file went away under us: a read error, or mpv gave up. A
      // real end stays open (keep-open) and never comes here, except when the
      // file could not be kept open: then it is an end like any other.
      const bool playing = state_ == EngineState::Playing;
      entryId_ = -1;
      ChangeState(EngineState::Empty);
      if (openIsAddress_ && end->reason == MPV_END_FILE_REASON_ERROR) {
        RaiseStreamLost();
        break;
      }
      if (end->reason == MPV_END_FILE_REASON_EOF && playing && !completeRaised_) {
        completeRaised_ = true;
        RaiseGraphComplete();
      }
      break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* prop = static_cast<const mpv_event_property*>(event.data);
      if (event.reply_userdata >= kPictureSizeId && event.reply_userdata < kPictureSizeId + 4) {
        const int64_t value =
            prop->format == MPV_FORMAT_INT64 ? *static_cast<const int64_t*>(prop->data) : 0;
        int64_t* fields[] = {&picture_.width, &picture_.height, &picture_.displayWidth,
                             &picture_.displayHeight};
        *fields[event.reply_userdata - kPictureSizeId] = value;
        if (swGrabber_)
          swGrabber_->SetPictureSize(static_cast<int>(picture_.width),
                                     static_cast<int>(picture_.height));
        break;
      }
      if (event.reply_userdata == kCurrentAudioOutputId) {
        const bool nullOutput = prop->format == MPV_FORMAT_STRING &&
                                std::strcmp(*static_cast<char* const*>(prop->data), "null") == 0;
        if (nullOutput && options_.audioOutput != "null") ReportNoSoundDevice();
        break;
      }
      if (event.reply_userdata != kEofReachedId) break;
      const bool eof = prop->format == MPV_FORMAT_FLAG && *static_cast<const int*>(prop->data) != 0;
      if (state_ == EngineState::Empty || loadOutcome_ != LoadOutcome::Loaded) break;
      if (!eof) {
        eofReached_ = false;
        completeRaised_ = false;
        break;
      }
      eofReached_ = true;
      EndSeek();
      if (openIsAddress_ && state_ == EngineState::Playing && !completeRaised_ && EndedEarly()) {
        // The data stopped coming well before the stream's own end.
        completeRaised_ = true;
        StopFile();
        RaiseStreamLost();
        break;
      }
      if (state_ == EngineState::Playing && !completeRaised_) {
        completeRaised_ = true;
        ChangeState(EngineState::Paused);
        RaiseGraphComplete();
      }
      break;
    }
    case MPV_EVENT_HOOK: {
      const uint64_t id = static_cast<const mpv_event_hook*>(event.data)->id;
      if (holdForRenderer_ && heldHookId_ == 0)
        heldHookId_ = id;
      else
        mpv_hook_continue(mpv_, id);
      break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
      if (seekStep_ != SeekStep::None)
        SeekStepDone();
      else
        EndSeek();
      if (loadOutcome_ == LoadOutcome::Loaded) loadRestarted_ = true;
      break;
    default:
      break;
  }
}

void MpvEngine::Command(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  mpv_command(mpv_, argv.data());
}

void MpvEngine::CountDroppedFrames() {
  if (!reportDrops_ || entryId_ < 0) return;
  droppedFrames_ += std::max<int64_t>(0, GetInt("frame-drop-count", 0));
}

void MpvEngine::StopFile() {
  // An open started ahead goes on: the LoadMedia that follows takes it over.
  if (!preloadPath_.empty()) {
    openPath_.clear();
    activeGrabber_ = nullptr;
    picture_ = {};
    ChangeState(EngineState::Empty);
    return;
  }
  CountDroppedFrames();
  if (entryId_ >= 0 || awaitingStart_) Command({"stop"});
  entryId_ = -1;
  awaitingStart_ = false;
  loadOutcome_ = LoadOutcome::Pending;
  eofReached_ = false;
  completeRaised_ = false;
  seekPending_ = false;
  seekStep_ = SeekStep::None;
  frameStepAfterSeek_.reset();
  videoSuspended_ = false;
  openPath_.clear();
  openIsAddress_ = false;
  activeGrabber_ = nullptr;
  picture_ = {};
  ChangeState(EngineState::Empty);
}

void MpvEngine::UnloadMedia() {
  StopFile();
  ScheduleMemoryTrim();
}

void MpvEngine::ScheduleMemoryTrim() {
  // Once the old file's threads have let go of it (they do so after the stop
  // returns); one trim for a burst of opens.
  constexpr int kTrimDelayMs = 1000;
  if (trimScheduled_) return;
  trimScheduled_ = true;
  QTimer::singleShot(kTrimDelayMs, this, [this] {
    trimScheduled_ = false;
    malloc_trim(0);
  });
}

void MpvEngine::SetRenderPump(std::function<void()> pump) {
  renderPump_ = std::move(pump);
  if (renderPump_) ReleaseHeldOpen();
}

// Lets an open held for the renderer go on (its hook may still be unread).
void MpvEngine::ReleaseHeldOpen() {
  if (!holdForRenderer_) return;
  holdForRenderer_ = !renderPump_;
  DrainEvents();
  if (heldHookId_ != 0) mpv_hook_continue(mpv_, heldHookId_);
  heldHookId_ = 0;
}

void MpvEngine::PreloadMedia(const std::string& path) {
  if (options_.output != Output::Render || state_ != EngineState::Empty || !preloadPath_.empty())
    return;
  std::error_code ec;
  const std::filesystem::path file(path);
  if (path.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  const std::string absolute = std::filesystem::absolute(file, ec).string();
  holdForRenderer_ = !renderPump_;
  if (ec || !StartOpen(absolute)) {
    holdForRenderer_ = !renderPump_;
    return;
  }
  preloadPath_ = absolute;
}

void MpvEngine::EndPreload() {
  if (preloadPath_.empty()) return;
  preloadPath_.clear();
  ReleaseHeldOpen();
  Command({"stop"});
  // Its events are read here, so that the next open never takes them for
  // its own: until the stopped file's end (or a second at most).
  const int64_t started = entryId_;
  entryId_ = -1;
  awaitingStart_ = false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  for (;;) {
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) break;
    mpv_event* event = mpv_wait_event(mpv_, std::min(left, 0.001));
    if (renderPump_) renderPump_();
    if (event->event_id == MPV_EVENT_END_FILE) {
      const auto* end = static_cast<const mpv_event_end_file*>(event->data);
      if (started < 0 || end->playlist_entry_id == started) break;
    }
  }
  StopFile();
}

void MpvEngine::RecreateGraph() {
  StopFile();
  SetRate(1.0);
  SetAbLoop(std::nullopt, std::nullopt);
  SetAudioDelayMs(0);
}

Status MpvEngine::LoadMedia(const std::string& path) {
  StopFile();
  ScheduleMemoryTrim();
  if (IsStreamAddress(path)) return LoadAddress(path);
  std::error_code ec;
  std::filesystem::path file(path);
  if (path.empty() || !std::filesystem::exists(file, ec))
    return Error{ErrorCode::CannotOpen, "File not found: " + path};
  if (std::filesystem::is_directory(file, ec))
    return Error{ErrorCode::Unsupported, "Cannot render a folder: " + path};
  // A named pipe or a device would hold mpv in its open for as long as no
  // data comes, and no end would ever come: only plain files are played.
  if (!std::filesystem::is_regular_file(file, ec))
    return Error{ErrorCode::Unsupported, "Cannot render " + path + ": not a plain file"};
  // An absolute path, so that mpv never takes a part of the name for a protocol.
  const std::string absolute = std::filesystem::absolute(file, ec).string();
  PrepareFrameGrabber();
  const bool preloaded = !preloadPath_.empty() && preloadPath_ == absolute;
  if (preloaded)
    preloadPath_.clear();
  else
    EndPreload();
  if (Status opened = preloaded ? AwaitOpen() : OpenFile(absolute); !opened)
    return Error{ErrorCode::Unsupported, "Cannot render " + path + ": " + opened.message()};
  openPath_ = absolute;
  activeGrabber_ = swGrabber_ ? nullptr : grabber_;
  RefreshPictureSize();
  ChangeState(EngineState::Stopped);
  return Status::Ok();
}

// An address goes to mpv as it stands: only the schemes of IsStreamAddress
// come here, so no text of it is taken for an option or a local file.
Status MpvEngine::LoadAddress(const std::string& address) {
  PrepareFrameGrabber();
  EndPreload();
  openIsAddress_ = true;
  if (Status opened = OpenFile(address); !opened) {
    openIsAddress_ = false;
    // mpv read the answer but found no media in it: a page, which only
    // yt-dlp makes into a stream.
    const bool page = loadErrorCode_ == MPV_ERROR_UNKNOWN_FORMAT;
    if (page && IsWebAddress(address) && YtDlpPath().empty())
      return Error{ErrorCode::Format, "Cannot render " + address + ": " + opened.message()};
    return Error{ErrorCode::CannotOpen, "Cannot open " + address + ": " + opened.message()};
  }
  openPath_ = address;
  activeGrabber_ = swGrabber_ ? nullptr : grabber_;
  RefreshPictureSize();
  ChangeState(EngineState::Stopped);
  return Status::Ok();
}

// At the end of an address: more than a second short of the duration the
// stream announced.
bool MpvEngine::EndedEarly() const {
  const double duration = GetDouble("duration", 0);
  const double position = GetDouble("time-pos", duration);
  return duration > 0 && position < duration - 1.0;
}

std::string MpvEngine::StreamTitle() const {
  if (state_ == EngineState::Empty) return {};
  std::string title = GetString("force-media-title");
  if (title.empty()) title = GetString("metadata/by-key/title");
  return title;
}

Status MpvEngine::OpenFile(const std::string& absolute) {
  if (Status started = StartOpen(absolute); !started) return started;
  return AwaitOpen();
}

Status MpvEngine::StartOpen(const std::string& absolute) {
  mpv_set_property_string(mpv_, "pause", "yes");
  // mpv keeps a track chosen for one file for the next: every file starts
  // with its first audio track and no subtitles.
  mpv_set_property_string(mpv_, "aid", "auto");
  mpv_set_property_string(mpv_, "sid", "no");
  mpv_set_property_string(mpv_, "sub-visibility", "no");
  lastLogError_.clear();
  loadError_.clear();
  loadErrorCode_ = 0;
  loadOutcome_ = LoadOutcome::Pending;
  eofReached_ = false;
  completeRaised_ = false;
  seekPending_ = false;
  seekStep_ = SeekStep::None;
  frameStepAfterSeek_.reset();
  loadRestarted_ = false;
  awaitingStart_ = true;
  StartupMark("loadfile");
  const char* argv[] = {"loadfile", absolute.c_str(), "replace", nullptr};
  if (const int rc = mpv_command(mpv_, argv); rc < 0) {
    awaitingStart_ = false;
    return Error{ErrorCode::Unsupported, mpv_error_string(rc)};
  }
  return Status::Ok();
}

Status MpvEngine::AwaitOpen() {
  ReleaseHeldOpen();  // without a renderer by now, the open goes on without one
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options_.loadTimeoutMs);
  // Once loaded, the file's first frame is still on its way: mpv's core then
  // waits for the render thread (this one) to take the new video size and
  // the frame, and a blocking call from here would stall both until mpv
  // gives up waiting (200 ms). So the loop goes on pumping until the
  // playback has (re)started, for a short while at most.
  // (An open started ahead may have got that far already.)
  auto restartDeadline = loadOutcome_ == LoadOutcome::Loaded
                             ? std::min(deadline, Clock::now() + std::chrono::milliseconds(500))
                             : deadline;
  while (!loadRestarted_ && loadOutcome_ != LoadOutcome::Failed) {
    const auto until = loadOutcome_ == LoadOutcome::Loaded ? restartDeadline : deadline;
    const double left = std::chrono::duration<double>(until - Clock::now()).count();
    if (left <= 0) break;
    mpv_event* event = mpv_wait_event(mpv_, renderPump_ ? std::min(left, 0.001) : left);
    const bool wasPending = loadOutcome_ == LoadOutcome::Pending;
    HandleEvent(*event);
    if (wasPending && loadOutcome_ == LoadOutcome::Loaded) {
      StartupMark("file loaded");
      restartDeadline = std::min(deadline, Clock::now() + std::chrono::milliseconds(500));
    }
    if (renderPump_) renderPump_();
  }
  StartupMark("open done");
  std::string failure;
  if (loadOutcome_ != LoadOutcome::Loaded)
    failure = loadOutcome_ == LoadOutcome::Failed ? loadError_ : std::string("timed out");
  else if (GetInt("current-tracks/video/id", -1) < 0 && GetInt("current-tracks/audio/id", -1) < 0)
    failure = "no audio or video";
  if (failure.empty()) return Status::Ok();
  // Drop the half-opened file without touching the state the caller keeps.
  Command({"stop"});
  entryId_ = -1;
  awaitingStart_ = false;
  loadOutcome_ = LoadOutcome::Pending;
  return Error{ErrorCode::Unsupported, failure};
}

void MpvEngine::SuspendVideoOutput() {
  if (state_ == EngineState::Empty || videoSuspended_) return;
  videoSuspended_ = true;
  suspendedAt_ = GetCurrentPosition();
}

void MpvEngine::ResumeVideoOutput() {
  if (!videoSuspended_) return;
  videoSuspended_ = false;
  if (state_ == EngineState::Empty) return;
  // Freeing the old render context switched the video off (and ended a file
  // without sound): open the file again where it stood, in the same state.
  double seconds = 0;
  const bool alive = mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) >= 0;
  const EngineTime at = alive && !seekPending_ ? SecondsToEngineTime(seconds) : suspendedAt_;
  const bool wasEnded = eofReached_;
  if (!OpenFile(openPath_)) {
    ChangeState(EngineState::Empty);
    return;
  }
  RefreshPictureSize();
  if (at > 0) SetCurrentPosition(at);
  if (wasEnded) {
    // It had ended already: stand at the end again, without a second end.
    eofReached_ = true;
    completeRaised_ = true;
  }
  if (state_ == EngineState::Playing) mpv_set_property_string(mpv_, "pause", "no");
}

Status MpvEngine::StartPlayback() {
  if (state_ == EngineState::Empty) return Error{ErrorCode::NotFound, "No media is loaded"};
  if (const int rc = mpv_set_property_string(mpv_, "pause", "no"); rc < 0)
    return Error{ErrorCode::Unsupported, std::string("Cannot start: ") + mpv_error_string(rc)};
  // Running a file that stands at its end changes nothing.
  if (eofReached_) return Status::Ok();
  ChangeState(EngineState::Playing);
  return Status::Ok();
}

void MpvEngine::PausePlayback() {
  if (state_ == EngineState::Empty) return;
  mpv_set_property_string(mpv_, "pause", "yes");
  ChangeState(EngineState::Paused);
}

double MpvEngine::MpvVolumeFor(int volume) {
  volume = std::clamp(volume, kEngineVolumeMin, kEngineVolumeMax);
  if (volume == kEngineVolumeMin) return 0.0;
  const double amplitude = std::pow(10.0, (volume - kEngineVolumeMax) / 2000.0);
  return 100.0 * std::cbrt(amplitude);
}

void MpvEngine::SetVolume(int volume) {
  volume_ = std::clamp(volume, kEngineVolumeMin, kEngineVolumeMax);
  double mpvVolume = MpvVolumeFor(volume_) * boost_ / 100.0;
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &mpvVolume);
}

void MpvEngine::SetRate(double rate) {
  rate_ = std::isfinite(rate) ? std::clamp(rate, kEngineRateMin, kEngineRateMax) : 1.0;
  double speed = rate_;
  // While an open started ahead runs, mpv's core may be waiting for this
  // thread to take the new picture: a call that waits for the core would
  // stall both (until mpv gives up waiting). The open's own settings go
  // without waiting then.
  if (!preloadPath_.empty())
    mpv_set_property_async(mpv_, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
  else
    mpv_set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &speed);
}

std::string MpvEngine::GetString(const char* name) const {
  char* value = mpv_get_property_string(mpv_, name);
  if (value == nullptr) return {};
  std::string text = value;
  mpv_free(value);
  return text;
}

double MpvEngine::GetDouble(const char* name, double fallback) const {
  double value = 0;
  return mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

int64_t MpvEngine::GetInt(const char* name, int64_t fallback) const {
  int64_t value = 0;
  return mpv_get_property(mpv_, name, MPV_FORMAT_INT64, &value) >= 0 ? value : fallback;
}

EngineTime MpvEngine::GetCurrentPosition() const {
  if (state_ == EngineState::Empty) return 0;
  if (seekPending_) return seekTarget_;
  // A file at its end reports the end, whatever the time of its last frame.
  if (eofReached_) return GetDuration();
  // Without a picture, time-pos moves only when a block of audio is handed
  // to the output (60 to 76 ms of sound, more at a higher speed); audio-pts
  // is the sound being heard at this moment, once the audio runs.
  if (options_.output == Output::AudioOnly) {
    double heard = 0;
    if (mpv_get_property(mpv_, "audio-pts", MPV_FORMAT_DOUBLE, &heard) >= 0)
      return std::clamp<EngineTime>(SecondsToEngineTime(heard), 0, GetDuration());
  }
  return std::min(SecondsToEngineTime(GetDouble("time-pos", 0)), GetDuration());
}

EngineTime MpvEngine::GetDuration() const {
  if (state_ == EngineState::Empty) return 0;
  return SecondsToEngineTime(GetDouble("duration", 0));
}

void MpvEngine::SetCurrentPosition(EngineTime position) {
  if (state_ == EngineState::Empty) return;
  const EngineTime target = std::clamp<EngineTime>(position, 0, GetDuration());
  const bool running = seekPending_ && seekStep_ != SeekStep::None;
  seekPending_ = true;
  seekTarget_ = target;
  eofReached_ = false;
  completeRaised_ = false;
  if (running) return;  // the running step goes on; the next one takes this target
  SendSeek(FirstSeekStep(SecondsToEngineTime(GetDouble("time-pos", 0)), target), target);
}

MpvEngine::SeekStep MpvEngine::FirstSeekStep(EngineTime from, EngineTime to) const {
  // The key frame first only where a picture is seen: not for sound alone
  // nor without a picture, nor for a frame grabber, which must see the exact
  // frames only. Nor for a short step (a paused picture moved by a tenth of a
  // second or a second): the key frame before it would flash a picture from
  // further back.
  constexpr EngineTime kShortStep = 2 * 10'000'000;  // 2 s
  // Nor while a separate audio track plays beside: it is placed at the
  // target at once, and the picture would run from the key frame meanwhile.
  const bool beside = externalStages_ && externalStages_() != nullptr;
  const bool shown = options_.output == Output::Render && !swGrabber_ && !activeGrabber_ && !beside;
  const bool far = to - from >= kShortStep || from - to >= kShortStep;
  return shown && far ? SeekStep::KeyFrame : SeekStep::Exact;
}

void MpvEngine::SendSeek(SeekStep step, EngineTime target) {
  seekStep_ = step;
  stepTarget_ = target;
  // Without waiting for mpv's core: it may itself be waiting for this thread
  // to draw the picture of a step before, and a call that waits on it would
  // hold both until the video output gives up (200 ms).
  const std::string at = FormatNumber(EngineTimeToSeconds(target));
  const char* argv[] = {"seek", at.c_str(),
                        step == SeekStep::KeyFrame ? "absolute+keyframes" : "absolute+exact",
                        nullptr};
  mpv_command_async(mpv_, 0, argv);
}

// A step has shown its picture (mpv restarted the playback).
void MpvEngine::SeekStepDone() {
  const SeekStep done = seekStep_;
  if (done == SeekStep::None) return;
  if (seekTarget_ != stepTarget_) {
    // Moved on meanwhile: straight to the latest target.
    SendSeek(FirstSeekStep(stepTarget_, seekTarget_), seekTarget_);
    return;
  }
  if (done == SeekStep::KeyFrame) {
    // The key frame may be the target itself (a clip of key frames only).
    const double at = GetDouble("time-pos", -1);
    if (std::abs(at - EngineTimeToSeconds(seekTarget_)) > 0.001) {
      SendSeek(SeekStep::Exact, seekTarget_);
      return;
    }
  }
  EndSeek();
}

void MpvEngine::EndSeek() {
  seekStep_ = SeekStep::None;
  seekPending_ = false;
  if (const std::optional<bool> forward = std::exchange(frameStepAfterSeek_, std::nullopt))
    FrameStep(*forward);
}

void MpvEngine::SetVideoAreaSize(int width, int height) {
  if (width == areaWidth_ && height == areaHeight_) return;
  areaWidth_ = width;
  areaHeight_ = height;
  if (aspect_ == AspectMode::Stretched) ApplyAspect();
}

void MpvEngine::ApplyAspect() {
  // keepaspect stays on in every mode: without it mpv ignores video-zoom.
  // Stretching is the picture given the shape of the area.
  mpv_set_property_string(mpv_, "keepaspect", "yes");
  mpv_set_property_string(mpv_, "panscan", aspect_ == AspectMode::Crop ? "1.0" : "0.0");
  std::string override = "-1";
  if (aspect_ == AspectMode::Stretched && areaWidth_ > 0 && areaHeight_ > 0)
    override = FormatNumber(static_cast<double>(areaWidth_) / areaHeight_);
  mpv_set_property_string(mpv_, "video-aspect-override", override.c_str());
}

void MpvEngine::SetAspectMode(AspectMode mode) {
  aspect_ = mode;
  ApplyAspect();
}

}  // namespace tandomo
