#include "app/player_app.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/colour_filters_wiring.h"
#include "app/desktop_integration_wiring.h"
#include "app/desktop_wiring.h"
#include "app/dialogs_wiring.h"
#include "app/input_wiring.h"
#include "app/media_keys_wiring.h"
#include "app/settings_bridge.h"
#include "app/shutdown_wiring.h"
#include "app/subtitle_loading.h"
#include "app/transport_bridge.h"
#include "app/video_modes_wiring.h"
#include "core/app/hand_off.h"
#include "core/app/shutdown_sequence.h"
#include "core/app/startup_plan.h"
#include "core/common/app_paths.h"
#include "core/common/stale_temp_files.h"
#include "core/common/text_codec.h"
#include "core/playback/periodic_ticks.h"
#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport.h"
#include "core/playlist/auto_playlist.h"
#include "core/playlist/directory_scan.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings_store.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"
#include "core/subtitles/subtitle_tick.h"
#include "core/text/ui_text_catalogue.h"
#include "platform/instance_channel.h"
#include "platform/instance_marker.h"
#include "platform/message_box_prompter.h"
#include "platform/mpris_service.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "platform/position_ticker.h"
#include "platform/process_launcher.h"
#include "platform/quit_signals.h"
#include "ui/color_control_window.h"
#include "ui/desktop_windows.h"
#include "ui/filters_window.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/osd_painter.h"
#include "ui/playlist_window.h"
#include "ui/subtitle_painter.h"
#include "ui/tag_editor_window.h"
#include "ui/tray_icon.h"

namespace tandomo {

namespace {

// Captions that name the instance: the running player's, a desktop-mode
// player's (not found by a second start) and a handing-off process's.
const char* const kRunningCaption = "QuillonXX® MM® Player";
const char* const kDesktopCaption = "QuillonXX® MM Player";
const char* const kHandingOffCaption = "Not first";

// A second start looks for the running player this many times, 500 ms apart,
// before it takes a marker nobody answers for as left behind.
constexpr int kHandOffAttempts = 6;

std::string ExecutablePath() { return QCoreApplication::applicationFilePath().toStdString(); }

std::string WorkingFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::string() : folder.string();
}

// Ends the message loop when the window it watches is closed.
class CloseWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) QCoreApplication::quit();
    return QObject::eventFilter(watched, event);
  }
};

class PlayerApp {
 public:
  PlayerApp(QApplication& app, std::vector<std::string> args)
      : app_(app), args_(std::move(args)), start_{args_} {}

  int Run();

 private:
  bool CreateMainWindow();
  void MainWindowStartupSteps();
  void DecideInstance();
  void CreateOtherWindows();
  void ApplySettingsToWindows();
  void ShowMainWindowForVideo();
  void ProcessCommandLine();
  void OpenEntry(int index);
  void ConnectMainWindow();
  void ConnectPlaylistWindow();
  void ConnectDialogs();
  bool startupPass_ = false;  // the dialog's steps run once at start
  void ConnectInput();
  void ConnectModeUndo();
  void StartTimers();
  void PositionTick();
  void Timer3Tick();
  void TitleTick();
  void OnPlaylistFirstPaint();
  void OnHandOff(const std::string& text);
  void SaveAllOrQuit();
  void ConnectDesktop();
  ShutdownSteps CloseSteps();
  void CloseAndQuit();
  void Shutdown();

  QApplication& app_;
  std::vector<std::string> args_;
  StartArguments start_;
  std::string executable_ = ExecutablePath();
  MessageBoxPrompter prompter_;
  InstanceMarker marker_;
  StartupPriority priority_;
  std::unique_ptr<SettingsStore> store_;

  std::unique_ptr<MpvEngine> engine_;
  Playlist playlist_;
  PositionBar bar_;
  SubtitleDisplay subtitles_;
  SubtitlePainter subtitlePainter_;

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TColorControlForm> colorControl_;
  std::unique_ptr<TForm3> filters_;
  std::unique_ptr<TForm5> options_;
  std::unique_ptr<TForm6> editor_;
  std::unique_ptr<TForm2> playlistWindow_;
  MpvVideoWidget* video_ = nullptr;

  std::unique_ptr<Player> player_;
  std::unique_ptr<TransportBridge> transportView_;
  std::unique_ptr<Transport> transport_;
  std::unique_ptr<SettingsBridge> settingsBridge_;
  std::unique_ptr<DialogsWiring> dialogs_;
  std::unique_ptr<PositionTicker> ticker_;
  std::unique_ptr<InstanceServer> server_;
  std::unique_ptr<MprisService> mediaKeys_;
  std::unique_ptr<InputWiring> input_;
  std::unique_ptr<VideoModesWiring> videoModes_;
  OsdPainter osdPainter_;
  std::unique_ptr<DesktopWiring> desktop_;
  std::unique_ptr<ShutdownSequence> shutdown_;
  std::unique_ptr<SessionEndWatcher> sessionEnd_;
  ModeUndoHooks modeUndo_;  // connected by the modes
  std::function<void(PlaylistCommand)> playlistCommand_;

  QTimer timer2_, timer3_, timer4_, timer6_, timer7_;
  CloseWatcher closeWatcher_;
  bool handedOff_ = false;
  bool showMainWindow_ = false;
  bool closing_ = false;
  bool autoSave_ = false;  // Timer4 runs with the period set
  bool quitRequested_ = false;
};

int PlayerApp::Run() {
  // Entry steps: the switches may start another copy and end this one.
  StartupInputs inputs;
  inputs.Args = args_;
  inputs.ExecutablePath = executable_;
  KeyValueStore registry = UserKeyValueStore();
  inputs.LastRunVersion = ReadLastRunVersion(registry);
  inputs.RegisteredOpenCommand =
      registry.ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile\\shell\\Open\\command", "");
  inputs.FileExists = RegularFileExists;
  const StartupPlan plan = PlanStartup(inputs);
  if (plan.SleepBeforeStart) QThread::msleep(5000);
  if (plan.DeleteInstanceMarker) (void)marker_.Delete(kInstanceMarkerName);
  if (plan.Launch) {
    StartDetached(*plan.Launch);
    return 0;
  }

  // A termination signal ends the player the orderly way from here on, also
  // while the start-up still runs (a message box may be waiting for the user).
  // (quit() would be ignored outside the main loop; exit() ends every loop.)
  QuitOnTerminationSignals([this] {
    quitRequested_ = true;
    QCoreApplication::exit(0);
  });
  store_ = std::make_unique<SettingsStore>(SettingsFolder(ExecutableFolder(executable_)), start_);
  if (!CreateMainWindow()) return 1;
  colorControl_ = std::make_unique<TColorControlForm>();
  filters_ = std::make_unique<TForm3>();
  if (handedOff_) {
    Shutdown();
    return 0;
  }
  CreateOtherWindows();
  // The options dialog's show, hide and language steps (the associations
  // among them; a run that saves nothing, "-/free", leaves the store and the
  // desktop's associations as they are).
  startupPass_ = true;
  dialogs_->StartupPass();
  startupPass_ = false;
  desktop_->ApplyLanguage(store_->settings().LanguageIndex);
  ProcessCommandLine();
  priority_.Restore();

  if (showMainWindow_) main_->show();
  playlistWindow_->show();
  desktop_->Start();
  StartTimers();
  // A desktop-mode player leaves the media keys to the running one.
  if (!start_.DesktopStart())
    mediaKeys_ = StartMediaKeys(
        {*main_, *transport_, *player_, *engine_, [this] { playlistWindow_->PlaylistChanged(); }});
  // A quit asked for during the start-up did not reach a running loop.
  const int status = quitRequested_ ? 0 : app_.exec();
  Shutdown();
  return closing_ ? 1 : status;
}

bool PlayerApp::CreateMainWindow() {
  Result<std::unique_ptr<MpvEngine>> engine = MpvEngine::Create({});
  if (!engine.ok()) {
    QMessageBox::critical(nullptr, QStringLiteral("Tandomo"),
                          QString::fromStdString(engine.error().message));
    return false;
  }
  engine_ = std::move(*engine);
  video_ = new MpvVideoWidget(*engine_);
  main_ = std::make_unique<TForm1>(video_, prompter_);
  prompter_.SetParent(main_.get());
  video_->SetOverlay(
      [this](QPainter& painter, const QRect& picture) { main_->PaintOverlays(painter, picture); });
  main_->AddOverlayPainter(
      [this](QPainter& painter, const QRect&) { subtitlePainter_.Paint(painter, subtitles_); });
  main_->AddOverlayPainter([this](QPainter& painter, const QRect&) {
    if (transportView_) osdPainter_.Paint(painter, transportView_->Pictures(), video_->width());
  });
  main_->AttachSubtitles(&subtitles_);
  MainWindowStartupSteps();
  return true;
}

// The steps of the main window's creation; a failure shows "main error" and
// skips the steps after it.
void PlayerApp::MainWindowStartupSteps() {
  // A damaged store file is reported once; what could be read of it stands.
  if (const Status store = UserKeyValueStore().Check(); !store.ok())
    prompter_.ShowMessage(store.message());
  const Status registry = store_->LoadRegistrySettings();
  const Settings& settings = store_->settings();
  if (settings.AutoSaveEnabled && settings.AutoSavePeriodMs > 1) {
    timer4_.setInterval(settings.AutoSavePeriodMs);
    autoSave_ = true;
  }
  if (!registry.ok()) {
    prompter_.ShowMessage("main error");
    return;
  }
  // Initial state: the subtitle label holds " " and nothing is open (the
  // defaults of the display and the player).
  DecideInstance();
}

void PlayerApp::DecideInstance() {
  if (start_.DesktopStart()) {
    main_->setWindowTitle(QString::fromUtf8(kDesktopCaption));
  } else if (marker_.Exists(kInstanceMarkerName)) {
    main_->setWindowTitle(QString::fromUtf8(kHandingOffCaption));
    const std::string text = HandOffText(args_, WorkingFolder());
    // Only a start that never reached a listening player tries again: a
    // player that accepted the connection has the text (it may be slow).
    for (int attempt = 0; attempt < kHandOffAttempts; ++attempt) {
      if (SendToRunningPlayer(text) != HandOffResult::NoPlayer) {
        handedOff_ = true;
        return;
      }
      QThread::msleep(500);
    }
    // Nobody answers for the marker: a player ended without removing it.
    while (marker_.Exists(kInstanceMarkerName)) {
      if (!marker_.Delete(kInstanceMarkerName).ok()) break;
    }
    main_->setWindowTitle(QString::fromUtf8(kRunningCaption));
    (void)marker_.Add(kInstanceMarkerName);
  } else {
    main_->setWindowTitle(QString::fromUtf8(kRunningCaption));
    (void)marker_.Add(kInstanceMarkerName);
  }
  if (!start_.DesktopStart()) {
    // The running player alone: a save of another player could be under way.
    (void)RemoveKilledSaveTemps(store_->Folder(), ProgramConfigFolder());
    server_ = std::make_unique<InstanceServer>([this](const std::string& text) {
      // The extra reference is taken before the sender can drop its own.
      (void)marker_.Add(kInstanceMarkerName);
      QTimer::singleShot(0, [this, text] { OnHandOff(text); });
    });
    server_->Listen();
  }
  priority_.Raise();
  showMainWindow_ = true;
}

void PlayerApp::OnHandOff(const std::string& text) {
  AcceptHandOff(text, playlist_, prompter_,
                [this](const std::string& caption) { main_->SetPlaylistCaption(caption); });
  playlistWindow_->PlaylistChanged();
}

void PlayerApp::CreateOtherWindows() {
  options_ = std::make_unique<TForm5>(subtitles_);
  editor_ = std::make_unique<TForm6>(playlist_, prompter_);
  playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
  main_->SetPlaylistWindow(playlistWindow_.get());

  player_ = std::make_unique<Player>(*engine_, playlist_, bar_, *main_, prompter_);
  player_->SetShuffleSource([this] { return main_->Shuffle(); });
  main_->AttachSizing(player_->sizing());
  transportView_ = std::make_unique<TransportBridge>(*main_, *playlistWindow_);
  transport_ = std::make_unique<Transport>(*player_, subtitles_, *transportView_, [] {
    std::unique_ptr<MediaEngine> handle;
    if (Result<std::unique_ptr<MpvEngine>> audio = MpvEngine::CreateAudioOnly(); audio.ok()) {
      ApplyStoredPlaybackSettings(UserKeyValueStore(), **audio);
      handle = std::move(*audio);
    }
    return handle;
  });
  transport_->SetShuffleSource([this] { return main_->Shuffle(); });
  OpenHooks hooks;
  // "Subs Enabled" is ticked exactly while the subtitle panel is shown.
  hooks.ResetSubtitlesForOpen = [this] {
    subtitles_.ResetForOpen();
    playlistWindow_->SetSubtitlesChecked(subtitles_.Panel.Visible);
  };
  hooks.LoadSubtitle = [this](const CompanionSubtitle& file) {
    const Status loaded =
        LoadCompanionSubtitle(file, subtitles_, prompter_, main_->DebugMode(), [this] {
          if (!timer7_.isActive()) timer7_.start();
        });
    playlistWindow_->SetSubtitlesChecked(subtitles_.Panel.Visible);
    return loaded;
  };
  player_->SetHooks(transport_->WithAudioHooks(std::move(hooks)));

  ticker_ = std::make_unique<PositionTicker>([this] { PositionTick(); });
  EngineEvents events;
  events.OnPlayingChanged = [this](bool playing) { ticker_->OnPlayingChanged(playing); };
  // The next file opens after the engine has finished reading its events.
  events.OnGraphComplete = [this] {
    QTimer::singleShot(0, [this] {
      if (transport_) transport_->OnGraphComplete();
    });
  };
  engine_->SetEvents(std::move(events));

  videoModes_ = std::make_unique<VideoModesWiring>(VideoModesParts{
      *main_, *playlistWindow_, *engine_, *video_, *player_, playlist_, subtitles_,
      // A "-bs" run goes without the extended mode; the stored option stays.
      [this] { return !start_.DesktopStart() && store_->settings().ExtendedDesktopMode; },
      [this](const std::string& message) { prompter_.ShowMessage(message); }});
  ConnectMainWindow();
  ConnectPlaylistWindow();
  ConnectColourAndFilters({*engine_, *video_, *main_, *colorControl_, *filters_, [this] {
                             const TVideoRenderer* audio = transport_->externalAudio().Renderer();
                             return audio ? static_cast<const MediaEngine*>(audio->Engine())
                                          : nullptr;
                           }});
  ConnectDialogs();
  ConnectInput();
  ConnectDesktop();
  ConnectModeUndo();
  settingsBridge_ = std::make_unique<SettingsBridge>(*main_, *playlistWindow_, *player_, playlist_,
                                                     subtitles_, bar_, store_->PlaylistFilePath());

  // Lines 1 to 24 reach the windows, the volume bar and the language before
  // the resume step opens the last file, so that the open plays at the stored
  // volume, keeps a stored size and asks its questions in the stored language.
  const Status loaded = store_->LoadConfigFile(
      [this] {
        // Shown first: the first show lays the window out at its design
        // size, which would overwrite the tracked size of lines 1 and 2.
        ShowMainWindowForVideo();
        ApplySettingsToWindows();
      },
      [this](const ResumeRequest& resume) {
        return transport_->ReopenAt(resume.FilePath, resume.DisplayName, resume.StartPosition);
      },
      prompter_);
  // Line 28, read after the reopen.
  const Settings& settings = store_->settings();
  if (!settings.LastFile.empty() && settings.ContinueOnStart)
    playlist_.SetCurrentIndex(settings.CurrentIndex);
  desktop_->ResetTitle(playlistWindow_->CaptionText());
  if (!loaded.ok()) prompter_.ShowMessage(loaded.message());
}

// The video output needs its render context before a file is opened: the
// main window shows, when it is to be shown at all, before the first open.
void PlayerApp::ShowMainWindowForVideo() {
  if (!showMainWindow_) return;
  main_->show();
  QElapsedTimer waited;
  waited.start();
  while (!video_->HasRenderContext() && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void PlayerApp::ApplySettingsToWindows() {
  const Settings& settings = store_->settings();
  main_->Apply(settings);
  playlistWindow_->Apply(settings);
  player_->sizing().KeepSize = settings.KeepSize;
  player_->sizing().TrackedWidth = settings.MainClientWidth;
  player_->sizing().TrackedHeight = settings.MainClientHeight;
  if (const std::optional<PendingSize>& pending = store_->pendingSize())
    player_->sizing().PendingSize = std::make_pair(pending->Width, pending->Height);
  subtitles_.Label.Style = SubtitleStyleFromSettings(settings);
  main_->SetVolumeBar(settings.Volume);
  // Line 9 applies the language at once.
  Texts().ApplyLanguage(settings.LanguageIndex);
  main_->ApplyLanguage(settings.LanguageIndex);
}

void PlayerApp::OpenEntry(int index) {
  if (!playlist_.IsValidIndex(index)) return;
  const PlaylistEntry& entry = playlist_.At(index);
  player_->OpenMedia(entry.FilePath, entry.DisplayName);
}

// Files, a folder or one playlist file named on the command line. What an
// argument is, is told from it as given; the playlist gets absolute paths, so
// that Tmp.m4u and LastFile still name the files from another folder.
void PlayerApp::ProcessCommandLine() {
  if (args_.empty() || start_.DesktopStart()) return;
  const std::string folder = WorkingFolder();
  const std::string& first = args_.front();
  auto report = [this](const Status& status) {
    if (!status.ok() && status.code() != ErrorCode::Cancelled)
      prompter_.ShowMessage(status.message());
  };
  if (first.find('.') == std::string::npos) {
    report(ScanDirectory(playlist_, AbsoluteFrom(folder, first)));
    playlistWindow_->PlaylistChanged();
    if (!playlist_.Empty()) {
      playlist_.SetCurrentIndex(0);
      OpenEntry(0);
    }
    return;
  }
  if (first.size() >= 4 && first.compare(first.size() - 4, 4, ".m4u") == 0) {
    report(playlist_.OpenPlaylistFile(AbsoluteFrom(folder, first)));
    report(playlist_.ResetPlayedFlags());
    playlist_.SetCurrentIndex(0);
    playlistWindow_->PlaylistChanged();
    if (!playlist_.Empty()) OpenEntry(0);
    return;
  }
  for (const std::string& path : args_) {
    if (Result<int> added = playlist_.AddFile(AbsoluteFrom(folder, path)); !added.ok())
      report(added.status());
  }
  report(playlist_.ResetPlayedFlags());
  playlistWindow_->PlaylistChanged();
  OpenEntry(0);
  playlist_.SetCurrentIndex(0);
}

void PlayerApp::ConnectMainWindow() {
  MainWindowCommands commands;
  commands.Play = [this] { transport_->PlaySelected(); };
  commands.Pause = [this] { transport_->TogglePause(); };
  commands.Stop = [this] { transport_->StopPlayback(); };
  commands.Next = [this] { transport_->NextClip(); };
  commands.Previous = [this] { transport_->PreviousClip(); };
  commands.AddFolder = [this] { playlistWindow_->AddFolderFromDialog(); };
  commands.AddFiles = [this] { playlistWindow_->AddFilesFromDialog(); };
  commands.SeekToBar = [this](int p) { transport_->SeekTo(SeekMode::Show, p); };
  commands.VolumeChanged = [this](int) { transport_->VolumeBarChanged(); };
  commands.SelectVolumeTarget = [this](int target) {
    if (target == 0)
      transport_->SelectVideoVolume();
    else
      transport_->SelectAudioVolume();
  };
  commands.ResizeAfterOpen = [this] { player_->ResizeAfterOpen(); };
  commands.DropFiles = [this](const std::vector<std::string>& paths) {
    player_->DropOnMainWindow(paths);
    playlistWindow_->PlaylistChanged();
  };
  commands.ResetTitle = [this] { desktop_->ResetTitle(playlistWindow_->CaptionText()); };
  commands.ShowProgramOptions = [this] { options_->ToggleFromMainWindow(); };
  commands.ToggleFullScreen = [this] { videoModes_->ToggleFullScreen(); };
  commands.IsFullScreen = [this] { return videoModes_->IsFullScreen(); };
  main_->SetCommands(std::move(commands));
  // Closing the main window ends the program.
  main_->installEventFilter(&closeWatcher_);
}

void PlayerApp::ConnectPlaylistWindow() {
  playlistWindow_->SetPlaybackState(&player_->state());
  playlistWindow_->SetInitialCaption(main_->windowTitle().toStdString());
  PlaylistWindowCommands commands;
  commands.Command = [this](PlaylistCommand command) {
    if (videoModes_->HandlePlaylistCommand(command)) return;
    switch (command) {
      case PlaylistCommand::PlayFile:
        transport_->PlaySelected();
        break;
      case PlaylistCommand::Previous:
        transport_->PreviousClip();
        break;
      case PlaylistCommand::Pause:
        transport_->TogglePause();
        break;
      case PlaylistCommand::Next:
        transport_->NextClip();
        break;
      case PlaylistCommand::SpeedUp:
        transport_->SpeedUp();
        break;
      case PlaylistCommand::SpeedDown:
        transport_->SpeedDown();
        break;
      case PlaylistCommand::LastFileAndPosition:
        player_->OpenPreviousFile();
        break;
      case PlaylistCommand::ColourControl:
        // The main window takes the focus first (a refusal is no matter).
        main_->activateWindow();
        colorControl_->ShowColourControl();
        break;
      case PlaylistCommand::Filters:
        filters_->ShowFiltersWindow();
        break;
      case PlaylistCommand::Options:
        options_->ToggleFromPlaylist();
        break;
      case PlaylistCommand::SubsEnabled:
        dialogs_->subtitleCommands().SubsEnabled1Click();
        break;
      case PlaylistCommand::SubShift:
        dialogs_->subtitleCommands().SubShift1Click();
        break;
      case PlaylistCommand::LoadSubtitleFile:
        (void)dialogs_->subtitleCommands().LoadSubtitleFromMenu();
        break;
      case PlaylistCommand::SubFontShift:
        dialogs_->subtitleCommands().SubFontShift1Click();
        break;
      default:
        // The remaining commands arrive with their features.
        break;
    }
  };
  // The tray's mode items go where the playlist window's go.
  playlistCommand_ = commands.Command;
  commands.OpenFile = [this](const std::string& path, const std::string& name) {
    player_->OpenMedia(path, name);
  };
  commands.RaiseMainWindow = [this] {
    main_->raise();
    main_->activateWindow();
  };
  commands.Seek = [this](int position) {
    if (!player_->state().CurrentFilePath.empty()) transport_->SeekTo(SeekMode::Show, position);
  };
  commands.CaptionChanged = [this] { desktop_->RebuildTitle(playlistWindow_->CaptionText()); };
  commands.ReleaseFile = [this] { transport_->StopPlayback(); };
  commands.FileNameEditor = [this](int row) { editor_->Info1Click(row); };
  commands.AviTagEditor = [this](int row) { editor_->AVITagEditor1Click(row); };
  commands.SaveAll = [this] { SaveAllOrQuit(); };
  commands.FirstPaint = [this] { OnPlaylistFirstPaint(); };
  playlistWindow_->SetCommands(std::move(commands));
  QObject::connect(playlistWindow_.get(), &TForm2::visibilityChanged,
                   [this](bool visible) { main_->PlaylistVisibilityChanged(visible); });
  QObject::connect(playlistWindow_.get(), &TForm2::stripToggled, [this] { main_->ToggleStrip(); });
}

void PlayerApp::ConnectDialogs() {
  DialogsContext context;
  context.Main = main_.get();
  context.PlaylistWindow = playlistWindow_.get();
  context.Filters = filters_.get();
  context.Options = options_.get();
  context.Editor = editor_.get();
  context.List = &playlist_;
  context.Values = &store_->settings();
  context.Playback = player_.get();
  context.Controls = transport_.get();
  context.Engine = engine_.get();
  context.Bar = &bar_;
  context.Subtitles = &subtitles_;
  context.Prompts = &prompter_;
  context.AutoSave = [this](bool on, int periodMs) {
    autoSave_ = on && periodMs > 1;
    if (autoSave_) {
      timer4_.setInterval(periodMs);
      if (!timer4_.isActive()) timer4_.start();
    } else {
      timer4_.stop();
    }
  };
  context.StartTimer7 = [this] {
    if (!timer7_.isActive()) timer7_.start();
  };
  context.RepaintVideo = [this] { video_->update(); };
  // The copy step of a language change names the tray menu's items too.
  context.SetTrayText = [this](CopiedText target, const std::string& text) {
    static constexpr std::pair<CopiedText, TrayItem> kTrayItems[] = {
        {CopiedText::TrayPlay, TrayItem::Play},
        {CopiedText::TrayNext, TrayItem::NextClip},
        {CopiedText::TrayPause, TrayItem::Pause},
        {CopiedText::TrayPrevious, TrayItem::PreviousClip},
        {CopiedText::TrayDesktopMode, TrayItem::DesktopMode},
        {CopiedText::TrayDesktopChange, TrayItem::DesktopChange},
        {CopiedText::TrayScreenShotMode, TrayItem::ScreenshotMode},
    };
    if (!desktop_) return;
    for (const auto& [copied, item] : kTrayItems) {
      if (copied == target) desktop_->tray().action(item)->setText(QString::fromStdString(text));
    }
  };
  context.HotKeys = [this](bool attached) {
    if (input_) input_->SetHookAttached(attached);
  };
  const bool freeRun = start_.FreeRun();
  context.ReadAssociations = [this, freeRun](AssociationBoxes current) {
    if (freeRun && startupPass_) return current;
    return ReadAssociationBoxes(executable_, current, prompter_);
  };
  context.WriteAssociations = [this, freeRun](const AssociationBoxes& boxes) {
    if (freeRun && startupPass_) return Status::Ok();
    const Status written = WriteAssociationBoxes(executable_, boxes, prompter_);
    if (!written.ok()) prompter_.ShowMessage(written.message());
    return written;
  };
  dialogs_ = std::make_unique<DialogsWiring>(std::move(context));
}

void PlayerApp::ConnectInput() {
  input_ = std::make_unique<InputWiring>(*main_, *playlistWindow_, *transport_, subtitles_,
                                         ExecutableFolder(executable_));
  InputSlots& inputSlots = input_->inputSlots();
  inputSlots.toggleColourControl = [this] { colorControl_->ToggleColourControl(); };
  inputSlots.showFilters = [this] { filters_->ShowFiltersWindow(); };
  inputSlots.closeMainWindow = [this] { main_->close(); };
  inputSlots.cycleScreenLayout = [this] {
    if (desktop_) desktop_->windows().layoutCycle().CycleScreenLayout();
  };
  inputSlots.screenshotModeOn = [this] { return videoModes_ && videoModes_->ScreenshotModeOn(); };
  inputSlots.copyFrameToClipboard = [this] {
    if (videoModes_) videoModes_->CopyFrameToClipboard();
  };
  inputSlots.saveFrameAsBmp = [this] {
    if (videoModes_) (void)videoModes_->SaveFrame();
  };
  inputSlots.toggleScreenshotMode = [this] {
    if (videoModes_) videoModes_->Screenshotmode1Click();
  };
  inputSlots.skipSeconds = [this] { return store_->settings().SkipSeconds; };
  // No hot key while the options dialog is shown.
  input_->hook().DetachWhileShown(options_.get());
}

void PlayerApp::OnPlaylistFirstPaint() {
  const RestoreOutcome outcome = RestoreAutoPlaylist(playlist_, store_->PlaylistFilePath(), args_,
                                                     player_->state().CurrentFilePath);
  playlistWindow_->PlaylistChanged();
  if (!outcome.status.ok()) prompter_.ShowMessage(outcome.status.message());
  if (outcome.resetScrollingTitle) desktop_->ResetTitle(playlistWindow_->CaptionText());
}

void PlayerApp::StartTimers() {
  QObject::connect(&timer2_, &QTimer::timeout,
                   [this] { Timer2Timer([this] { transport_->ResumeTick(); }); });
  timer2_.start(500);
  QObject::connect(&timer3_, &QTimer::timeout, [this] { Timer3Tick(); });
  timer3_.start(400);
  QObject::connect(&timer4_, &QTimer::timeout, [this] { SaveAllOrQuit(); });
  if (autoSave_) timer4_.start();
  timer7_.setSingleShot(true);
  timer7_.setInterval(1000);
  QObject::connect(&timer7_, &QTimer::timeout,
                   [this] { subtitles_.Timer7Timer(engine_->GetDuration()); });
  timer6_.setSingleShot(true);
  QObject::connect(&timer6_, &QTimer::timeout, [this] {
    videoModes_->Timer6Timer(args_.empty() ? std::string() : args_.front());
  });
  timer6_.start(1000);
}

void PlayerApp::Timer3Tick() {
  Timer3Steps steps;
  steps.SpeedTick = [this] { return transport_->SpeedTick(); };
  steps.TitleTick = [this] { TitleTick(); };
  steps.StartExternalAudio = [this] { transport_->StartExternalAudio(); };
  Timer3Timer(steps);
}

// The scrolling title's step of the 400 ms timer; it comes with the title.
void PlayerApp::TitleTick() {
  if (desktop_) desktop_->TitleTick();
}

void PlayerApp::PositionTick() {
  bar_.Tick(*engine_);
  main_->SetPositionBar(bar_.Max(), bar_.Position());
  TickInput input;
  input.Position = engine_->GetCurrentPosition();
  input.Area.ClientWidth = video_->width();
  input.Area.ClientHeight = video_->height();
  if (const QScreen* screen = main_->screen()) {
    input.Area.ScreenWidth = screen->size().width();
    input.Area.ScreenHeight = screen->size().height();
  }
  input.Area.FullScreen = main_->IsFullScreen();
  engine_->GetNativeVideoSize(input.Area.NativeWidth, input.Area.NativeHeight);
  ExternalAudio& audio = transport_->externalAudio();
  TickDuties duties;
  duties.AudioDriftCheck = [&audio] { audio.AudioDriftCheck(); };
  duties.DelayedAudioStart = [&audio] { audio.DelayedAudioStart(); };
  duties.NamesOverlay = [this] { transport_->NamesOverlayStep(); };
  duties.NameOverlayCount = [this] { transport_->NameOverlayCountStep(); };
  duties.UpdateTimeDisplay = [this] { transport_->UpdateTimeDisplay(); };
  duties.CounterBarAndErasing = [this] { transport_->TickCounterStep(); };
  DSTrackBar1Timer(subtitles_, input, duties);
  video_->update();
}

void PlayerApp::SaveAllOrQuit() {
  if (const Status saved = store_->SaveAll(*settingsBridge_); !saved.ok()) {
    // A save that fails ends the application; the previous files stay whole.
    prompter_.ShowMessage(saved.message());
    closing_ = true;
    QCoreApplication::exit(1);
  }
}

void PlayerApp::ConnectDesktop() {
  DesktopCommands commands;
  commands.Play = [this] { transport_->PlaySelected(); };
  commands.Pause = [this] { transport_->TogglePause(); };
  commands.Previous = [this] { transport_->PreviousClip(); };
  commands.Next = [this] { transport_->NextClip(); };
  commands.Paused = [this] { return player_->state().Paused; };
  commands.Command = [this](PlaylistCommand command) {
    if (playlistCommand_) playlistCommand_(command);
  };
  desktop_ = std::make_unique<DesktopWiring>(*main_, *playlistWindow_, store_->settings(),
                                             std::move(commands));
  sessionEnd_ = std::make_unique<SessionEndWatcher>([this] { CloseAndQuit(); });
}

// The close undoes the video modes: full screen and screenshot mode before
// the save, so that the saved size is the window's own; the desktop modes'
// own close steps (the window colour a mode changed, desktop change undone);
// desktop mode itself at the finalisation.
void PlayerApp::ConnectModeUndo() {
  modeUndo_.Modes = [this] {
    ModeStates modes;
    if (!videoModes_) return modes;
    modes.FullScreen = videoModes_->IsFullScreen();
    modes.ScreenshotMode = videoModes_->ScreenshotModeOn();
    // The desktop modes' close steps decide themselves what to give back;
    // they run once when either mode is on.
    modes.ExtendedDesktopMode = true;
    modes.DesktopModeActive =
        videoModes_->DesktopModeActive() || videoModes_->DesktopChangeActive();
    return modes;
  };
  modeUndo_.LeaveFullScreen = [this] { videoModes_->ToggleFullScreen(); };
  modeUndo_.LeaveScreenshotMode = [this] { videoModes_->Screenshotmode1Click(); };
  modeUndo_.RestoreDesktopModeColour = [this] { videoModes_->CloseSteps(); };
  modeUndo_.LeaveDesktopMode = [this] {
    if (videoModes_) videoModes_->NormalPlayback();
  };
}

ShutdownSteps PlayerApp::CloseSteps() {
  ShutdownSteps steps;
  AddModeUndoSteps(steps, modeUndo_);
  steps.DeleteMarker = [this] { (void)marker_.Delete(kInstanceMarkerName); };
  steps.ReleaseAll = [this] {
    sessionEnd_.reset();
    server_.reset();
    mediaKeys_.reset();
    input_.reset();
    videoModes_.reset();  // the video area back in the main window, no grabber
    ticker_.reset();
    dialogs_.reset();
    desktop_.reset();
    transport_.reset();
    player_.reset();
    playlistWindow_.reset();
    editor_.reset();
    options_.reset();
    filters_.reset();
    colorControl_.reset();
    main_.reset();
    engine_.reset();
  };
  // A process that handed its file over ends with the finalisation alone.
  if (handedOff_ || !main_ || !playlistWindow_) return steps;
  steps.UnloadMedia = [this] {
    if (engine_) engine_->UnloadMedia();
  };
  steps.StripVisible = [this] { return main_->StripVisible(); };
  steps.ToggleStrip = [this] { main_->ToggleStrip(); };
  steps.UndoLayoutCycle = [this] {
    if (desktop_) desktop_->windows().layoutCycle().UndoForExit();
  };
  steps.SaveAll = [this] {
    // An auto-save that failed has ended the program already.
    if (closing_) return false;
    SaveAllOrQuit();
    return !closing_;
  };
  return steps;
}

// Every way out: the main window's close, the tray's "Exit", a termination
// signal, the end of the session. The sequence runs once.
void PlayerApp::CloseAndQuit() {
  if (!shutdown_)
    shutdown_ = std::make_unique<ShutdownSequence>(CloseSteps(), start_.DesktopStart());
  if (!handedOff_) shutdown_->Close();
  QCoreApplication::exit(closing_ ? 1 : 0);
}

void PlayerApp::Shutdown() {
  if (!shutdown_)
    shutdown_ = std::make_unique<ShutdownSequence>(CloseSteps(), start_.DesktopStart());
  if (!handedOff_) shutdown_->Close();
  shutdown_->Finalize();
}
}  // namespace

int RunPlayer(QApplication& app, std::vector<std::string> args) {
  PlayerApp player(app, std::move(args));
  return player.Run();
}

}  // namespace tandomo
