/*
 * Puts resume, recent files, the A-B loop, sound steps and hover previews around the player's open
 * and the menus. The open's hooks record a position when a file is left and, when one starts, set
 * the pending start position, add the recent entry, clear the loop and point the preview maker at
 * the file. Commands meet in Run, which checks the player's state where a command needs it. The
 * callbacks in parts_ may be unset and are tested before use.
 */
#include "app/comfort_wiring.h"

#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include "core/comfort/hover_time.h"
#include "core/comfort/sound_steps.h"
#include "core/playback/media_engine.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport.h"
#include "core/playlist/stream_address.h"
#include "core/store/key_value_store.h"
#include "platform/preview_maker.h"
#include "ui/comfort_menu.h"
#include "ui/go_to_time_dialog.h"
#include "ui/main_window.h"
#include "ui/position_hover.h"

namespace tandomo {

namespace {

// A step while paused shows once mpv has decoded the picture.
constexpr int kStepRefreshMs = 150;

}  // namespace

// Members are built in declaration order: settings_ loads through parts_, so parts_ must stay
// first. FileResume asks for its switch through a lambda, so a change made in WriteOptions counts
// without rebuilding it.
ComfortWiring::ComfortWiring(ComfortParts parts)
    : parts_(std::move(parts)),
      settings_(LoadComfortSettings(parts_.Store)),
      resume_(parts_.Memory, [this] { return settings_.ResumeFiles; }),
      recent_(parts_.ConfigFolder) {
  // Unreadable stores start empty; the next change writes them anew.
  (void)recent_.Load();
  hover_ = new PositionHover(parts_.Main.positionBar());
  // QPointer turns null once the box is destroyed; hover is a raw pointer and relies on that
  // check.
  QPointer<QWidget> box = hover_->box();
  PositionHover* hover = hover_;
  // Pictures come on the maker's thread (or at once from its store) and are
  // shown on the GUI thread.
  preview_ = std::make_unique<PreviewMaker>([box, hover](int position, const QImage& picture) {
    if (!box) return;
    QMetaObject::invokeMethod(
        box,
        [box, hover, position, picture] {
          // This runs later from the event loop, so the box is tested again at that moment.
          if (box) hover->SetPreview(position, picture);
        },
        Qt::QueuedConnection);
  });
  hover_->SetPreviewRequest([this](int position) {
    if (preview_) preview_->Request(position);
  });
}

ComfortWiring::~ComfortWiring() = default;

// Replaces these two hooks instead of chaining them: handlers the caller had set there are
// dropped. The lambdas hold this, so the wiring must outlive the returned hooks.
OpenHooks ComfortWiring::WithComfortHooks(OpenHooks hooks) {
  hooks.LeavingFile = [this](const std::string& path, EngineTime position, EngineTime duration) {
    (void)resume_.Leaving(path, position, duration);
  };
  hooks.FileStarted = [this](const std::string& path) { FileStarted(path); };
  return hooks;
}

void ComfortWiring::FileStarted(const std::string& path) {
  PlaybackState& state = parts_.ThePlayer.state();
  // The pending position goes in and the decided one comes back in its place, so this must run
  // before the player uses the value.
  state.PendingStartPosition = resume_.StartPosition(path, state.PendingStartPosition);
  (void)recent_.Add(path);
  loop_.Clear();
  // A stream would be opened a second time for its pictures: none.
  if (preview_) preview_->SetFile(IsStreamAddress(path) ? std::string() : path);
}

void ComfortWiring::KeepCurrentPosition() {
  const std::string& path = parts_.ThePlayer.state().CurrentFilePath;
  // Without a path or loaded media there is no position worth recording, and the earlier resume
  // point is left alone.
  if (path.empty() || parts_.Engine.State() == EngineState::Empty) return;
  EngineTime position = 0;
  EngineTime duration = 0;
  parts_.Engine.GetPositions(position, duration);
  (void)resume_.Leaving(path, position, duration);
}

void ComfortWiring::AddMenuItems(QMenu* menu, QAction* before) {
  ComfortMenuHooks hooks;
  // Gathered afresh at each call, so the menu gets the state of the moment; an unset screenshot
  // callback counts as off.
  hooks.State = [this] {
    ComfortMenuState s;
    s.RecentFiles = recent_.Items();
    s.NextLoopStep = loop_.NextStep();
    s.Paused = parts_.ThePlayer.state().Paused;
    s.AudioDelayMs = parts_.Engine.GetAudioDelayMs();
    s.VolumeBoost = parts_.Engine.GetVolumeBoost();
    s.NightSound = parts_.Engine.GetNightSound();
    s.ScreenshotMode = parts_.ScreenshotModeOn && parts_.ScreenshotModeOn();
    s.FileOpen = !parts_.ThePlayer.state().CurrentFilePath.empty();
    s.LanguageIndex = Language();
    return s;
  };
  hooks.Run = [this](ComfortCommand command) { Run(command); };
  hooks.OpenRecent = [this](const std::string& path) {
    if (parts_.OpenRecent) parts_.OpenRecent(path);
  };
  menus_.push_back(new ComfortMenu(menu, before, std::move(hooks)));
}

void ComfortWiring::Run(ComfortCommand command) {
  const bool open = !parts_.ThePlayer.state().CurrentFilePath.empty();
  const bool paused = parts_.ThePlayer.state().Paused;
  MediaEngine& engine = parts_.Engine;
  switch (command) {
    case ComfortCommand::AbLoopStep:
      if (open) StepLoop();
      return;
    case ComfortCommand::AbLoopClear:
      // Both sides are cleared together: loop_ supplies the menu's next step, while the engine
      // holds its own copy of the ends.
      loop_.Clear();
      engine.SetAbLoop(std::nullopt, std::nullopt);
      return;
    case ComfortCommand::FrameForward:
    case ComfortCommand::FrameBack:
      if (!open || !paused) return;
      engine.FrameStep(command == ComfortCommand::FrameForward);
      // Giving this as the timer's context drops the pending refresh if the wiring is destroyed
      // first.
      if (parts_.RefreshPosition) QTimer::singleShot(kStepRefreshMs, this, parts_.RefreshPosition);
      return;
    case ComfortCommand::GoToTime:
      if (open) GoToTime();
      return;
    case ComfortCommand::DelayLater:
    case ComfortCommand::DelayEarlier:
      engine.SetAudioDelayMs(
          StepAudioDelay(engine.GetAudioDelayMs(), command == ComfortCommand::DelayLater ? 1 : -1));
      return;
    case ComfortCommand::BoostUp:
    case ComfortCommand::BoostDown:
      engine.SetVolumeBoost(
          StepVolumeBoost(engine.GetVolumeBoost(), command == ComfortCommand::BoostUp ? 1 : -1));
      return;
    case ComfortCommand::NightSound:
      engine.SetNightSound(!engine.GetNightSound());
      return;
    case ComfortCommand::SaveFrame:
      if (parts_.ScreenshotModeOn && parts_.ScreenshotModeOn() && parts_.SaveFrame)
        parts_.SaveFrame(settings_.FramesAsPng);
      return;
  }
}

void ComfortWiring::StepLoop() {
  loop_.Advance(parts_.Engine.GetCurrentPosition());
  parts_.Engine.SetAbLoop(loop_.A(), loop_.B());
}

void ComfortWiring::GoToTime() {
  // Whole tenths of a second, rounded down: 83450 ms becomes 834.
  const int now = static_cast<int>(EngineTimeToMs(parts_.Engine.GetCurrentPosition()) / 100);
  GoToTimeDialog dialog(&parts_.Main, Language(), QString::fromStdString(HoverTimeText(now)));
  if (dialog.exec() != QDialog::Accepted) return;
  const std::optional<int64_t> ms = dialog.Time();
  // The file is tested again although Run did so: exec runs an event loop, and the file may have
  // been closed while the dialog stood open.
  if (!ms || parts_.ThePlayer.state().CurrentFilePath.empty()) return;
  const int target = static_cast<int>(*ms / kMsPerPbu);
  parts_.TheTransport.SeekTo(SeekMode::Show, target);
  if (parts_.RefreshPosition) QTimer::singleShot(kStepRefreshMs, this, parts_.RefreshPosition);
}

ComfortOptions ComfortWiring::ReadOptions() const {
  ComfortOptions options;
  options.ResumeFiles = settings_.ResumeFiles;
  options.FramesAsPng = settings_.FramesAsPng;
  // Only the exact text "auto-safe" shows as ticked; another mode or an unset callback shows as
  // off.
  options.HardwareDecoding = parts_.ReadHwdec && parts_.ReadHwdec() == "auto-safe";
  return options;
}

void ComfortWiring::WriteOptions(const ComfortOptions& options) {
  const ComfortSettings wanted{options.ResumeFiles, options.FramesAsPng};
  if (!(wanted == settings_)) {
    // The new choice is taken over before the save, so it holds for this run even when the store
    // cannot be written.
    settings_ = wanted;
    if (const Status saved = SaveComfortSettings(parts_.Store, settings_);
        !saved.ok() && parts_.ShowMessage)
      parts_.ShowMessage(saved.message());
  }
  // Written only when the tick differs from what ReadOptions would show. A stored "yes", for
  // example, reads as unticked; accepting the page with the box still unticked leaves "yes" in
  // place instead of overwriting it with "no".
  const bool hwdecNow = parts_.ReadHwdec && parts_.ReadHwdec() == "auto-safe";
  if (options.HardwareDecoding != hwdecNow && parts_.WriteHwdec)
    parts_.WriteHwdec(options.HardwareDecoding ? "auto-safe" : "no");
}

}  // namespace tandomo
