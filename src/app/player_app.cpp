#include "app/player_app.h"

#include "app/player_app_internal.h"

#include <QGuiApplication>

#include "core/common/stale_temp_files.h"
#include "core/playback/video_drawing.h"
#include "core/settings/registry_settings.h"
#include "core/settings/settings_reset.h"
#include "core/text/media_texts.h"
#include "core/ui_layout/window_placement.h"
#include "platform/video_drawing_choice.h"

namespace tandomo {

namespace {

// Captions that name the instance: the running player's, a desktop-mode
// player's (not found by a second start) and a handing-off process's.
const char* const kRunningCaption = "QuillonXX® MM® Player";
const char* const kDesktopCaption = "QuillonXX® MM Player";
const char* const kHandingOffCaption = "Not first";

}  // namespace

namespace app_internal {

int PlayerApp::Run() {
  // Entry steps: the switches may start another copy and end this one.
  StartupInputs inputs;
  inputs.Args = args_;
  inputs.ExecutablePath = executable_;
  const KeyValueStore& registry = userStore_;
  inputs.LastRunVersion = ReadLastRunVersion(registry);
  inputs.RegisteredOpenCommand =
      registry.ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile\\shell\\Open\\command", "");
  inputs.FileExists = RegularFileExists;
  inputs.StoreDamaged = !registry.Check().ok();
  const StartupPlan plan = PlanStartup(inputs);
  if (plan.StartDelayMs > 0) {
    // A timer, not a sleep: the process still answers its signals meanwhile.
    QEventLoop delay;
    QTimer::singleShot(plan.StartDelayMs, &delay, &QEventLoop::quit);
    delay.exec();
  }
  if (plan.DeleteInstanceMarker) (void)marker_.Delete(kInstanceMarkerName);
  if (plan.Launch) {
    StartDetached(*plan.Launch);
    return 0;
  }
  const std::string settingsFolder = SettingsFolder(ExecutableFolder(executable_));
  start_.resetSettings = plan.ResetSettings;
  if (plan.ResetFromDamage) {
    // The user's files stay as they are when no copy of them could be kept.
    keepAutoPlaylist_ = true;
    if (!KeepSettingsAside(settingsFolder).ok()) start_.resetSettings = false;
  }

  // A termination signal ends the player the orderly way from here on, also
  // while the start-up still runs (a message box may be waiting for the user).
  // (quit() would be ignored outside the main loop; exit() ends every loop.)
  QuitOnTerminationSignals([this] {
    quitRequested_ = true;
    QCoreApplication::exit(0);
  });
  store_ = std::make_unique<SettingsStore>(settingsFolder, start_, userStore_);
  // A signal before the saved files reach the windows saves nothing of them.
  store_->SaveOnlyWhatWasLoaded();
  if (!CreateMainWindow()) return 1;
  StartupMark("main window");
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
  // A start with files, a folder or a playlist file keeps its own list
  // (Tmp.m4u is not read back); a plain or desktop start waits for it.
  if (!start_.Empty() && !start_.DesktopStart()) store_->PlaylistLoaded();
  engine_->EndPreload();
  priority_.Restore();

  if (showMainWindow_) main_->show();
  playlistWindow_->show();
  desktop_->Start();
  StartTimers();
  StartupMark("loop");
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
  const VideoDrawing drawing = ChooseStartVideoDrawing(
      userStore_.ReadString(RegistryRoot::ClassesRoot, kProgramKey, kVideoDrawingValue));
  StartupMark("drawing chosen");
  video_ = new MpvVideoWidget(*engine_, nullptr, drawing);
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
  if (showMainWindow_ && !handedOff_) {
    // The command line's file and the renderer ahead of the other windows:
    // mpv reads the file while the graphics driver loads, and decodes it
    // while the other windows are built; the window shows with its picture.
    // (What the user sees keeps its order: the window, then the file; the
    // open itself comes with the command line.)
    if (const std::string file = CommandLineFirstFile(); !file.empty()) engine_->PreloadMedia(file);
    video_->PrepareRenderer();
  }
  StartupMark("renderer prepared");
  return true;
}

// The steps of the main window's creation; a failure shows "main error" and
// skips the steps after it.
void PlayerApp::MainWindowStartupSteps() {
  // A damaged store file is reported once; what could be read of it stands.
  if (const Status store = userStore_.Check(); !store.ok()) prompter_.ShowMessage(store.message());
  const Status registry = store_->LoadRegistrySettings();
  const Settings& settings = store_->settings();
  if (settings.AutoSaveEnabled && settings.AutoSavePeriodMs > 1) {
    timer4_.setInterval(settings.AutoSavePeriodMs);
    autoSave_ = true;
  }
  if (!registry.ok()) {
    prompter_.ShowMessage("main error");
    // The instance steps are skipped, but the window stays the player's
    // face: the video output gets its render context only once it is shown,
    // and without that the command line's file could not be opened.
    showMainWindow_ = true;
    return;
  }
  // Initial state: the subtitle label holds " " and nothing is open (the
  // defaults of the display and the player).
  DecideInstance();
}

void PlayerApp::DecideInstance() {
  if (start_.DesktopStart()) {
    main_->setWindowTitle(QString::fromUtf8(kDesktopCaption));
  } else if (Result<InstanceClaim> claim = marker_.Claim(kInstanceMarkerName);
             claim.ok() && *claim == InstanceClaim::HandOff) {
    main_->setWindowTitle(QString::fromUtf8(kHandingOffCaption));
    const std::string text = HandOffText(args_, WorkingFolder());
    HandOffAttemptSteps steps;
    steps.Send = [&text] { return SendToRunningPlayer(text) != HandOffResult::NoPlayer; };
    steps.PlayerStillRuns = [this] {
      const Result<InstanceClaim> again = marker_.Claim(kInstanceMarkerName);
      return again.ok() && *again == InstanceClaim::HandOff;
    };
    steps.Wait = [](int milliseconds) {
      QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
    if (HandOverToRunningPlayer(steps)) {
      handedOff_ = true;
      return;
    }
    // A player that holds the role but never listens: this start plays on
    // its own, its reference being the player's.
    main_->setWindowTitle(QString::fromUtf8(kRunningCaption));
  } else {
    main_->setWindowTitle(QString::fromUtf8(kRunningCaption));
  }
  if (!start_.DesktopStart()) {
    // The running player alone: a save of another player could be under way.
    (void)RemoveKilledSaveTemps(store_->Folder(), ProgramConfigFolder());
    (void)RemoveKilledTagWriteTemps(ProgramDataFolder());
    // A second start brings its own reference to the marker (its claim) and
    // gives it back when it ends: a message raises no count here, so a client
    // that is no second start cannot leave one behind.
    server_ = std::make_unique<InstanceServer>([this](const std::string& text) {
      QTimer::singleShot(0, [this, text] { OnHandOff(text); });
    });
    server_->Listen();
  }
  priority_.Raise();
  showMainWindow_ = true;
}

void PlayerApp::OnHandOff(const std::string& text) {
  AcceptHandOff(text, playlist_, handOffMessages_,
                [this](const std::string& caption) { main_->SetPlaylistCaption(caption); });
  playlistWindow_->PlaylistChanged();
}

void PlayerApp::CreateOtherWindows() {
  const WindowPlacement placement =
      WindowPlacementForPlatform(QGuiApplication::platformName().toStdString());
  options_ = std::make_unique<TForm5>(subtitles_);
  editor_ = std::make_unique<TForm6>(playlist_, prompter_);
  playlistWindow_ = std::make_unique<TForm2>(playlist_, prompter_);
  main_->SetPlaylistWindow(playlistWindow_.get());

  player_ = std::make_unique<Player>(*engine_, playlist_, bar_, *main_, prompter_);
  player_->SetShuffleSource([this] { return main_->Shuffle(); });
  main_->AttachSizing(player_->sizing());
  transportView_ = std::make_unique<TransportBridge>(*main_, *playlistWindow_);
  transport_ = std::make_unique<Transport>(*player_, subtitles_, *transportView_, [this] {
    std::unique_ptr<MediaEngine> handle;
    if (Result<std::unique_ptr<MpvEngine>> audio = MpvEngine::CreateAudioOnly(); audio.ok()) {
      ApplyStoredPlaybackSettings(userStore_, **audio);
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
        LoadCompanionSubtitle(file, subtitles_, userStore_, prompter_, main_->DebugMode(), [this] {
          if (!timer7_.isActive()) timer7_.start();
        });
    playlistWindow_->SetSubtitlesChecked(subtitles_.Panel.Visible);
    return loaded;
  };
  hooks.AfterPlay = [this](const std::string& path, bool subtitleFileFound) {
    if (tracks_) tracks_->AfterPlay(path, subtitleFileFound);
  };
  CreateComfort();
  player_->SetHooks(comfort_->WithComfortHooks(transport_->WithAudioHooks(std::move(hooks))));

  ticker_ = std::make_unique<PositionTicker>([this] { PositionTick(); });
  EngineEvents events;
  events.OnPlayingChanged = [this](bool playing) { ticker_->OnPlayingChanged(playing); };
  // The next file opens after the engine has finished reading its events.
  events.OnGraphComplete = [this] {
    QTimer::singleShot(0, [this] {
      if (transport_) transport_->OnGraphComplete();
    });
  };
  events.OnStreamLost = [this] {
    QTimer::singleShot(0, [this] {
      if (player_) player_->OnStreamLost();
    });
  };
  engine_->SetEvents(std::move(events));

  videoModes_ = std::make_unique<VideoModesWiring>(VideoModesParts{
      *main_, *playlistWindow_, *engine_, *video_, *player_, playlist_, subtitles_,
      // A "-bs" run goes without the extended mode; the stored option stays.
      [this] { return !start_.DesktopStart() && store_->settings().ExtendedDesktopMode; },
      [this](const std::string& message) { prompter_.ShowMessage(message); }, userStore_,
      [placement] { return placement.DesktopBackground; }});
  ConnectMainWindow();
  ConnectPlaylistWindow();
  ConnectColourAndFilters({*engine_, *video_, *main_, *colorControl_, *filters_,
                           [this] {
                             const TVideoRenderer* audio = transport_->externalAudio().Renderer();
                             return audio ? static_cast<const MediaEngine*>(audio->Engine())
                                          : nullptr;
                           },
                           userStore_});
  ConnectDialogs();
  ConnectInput();
  ConnectDesktop();
  // Where the compositor places the windows (Wayland), drags are handed to
  // it and what rests on known places stands aside; the help says so.
  desktop_->SetWindowPlacement(placement);
  main_->SetDragByCompositor(placement.DragByCompositor());
  options_->SetDragByCompositor(placement.DragByCompositor());
  options_->infoPage()->SetSessionNote(!placement.Docking());
  tracks_ = std::make_unique<TracksWiring>(
      TracksParts{*engine_, subtitles_, *playlistWindow_, &desktop_->tray(), *transport_,
                  *fileMemory_, options_->subtitlePage(), main_->positionBar(), userStore_});
  ConnectModeUndo();
  ConnectComfortMenus();
  settingsBridge_ = std::make_unique<SettingsBridge>(*main_, *playlistWindow_, *player_, playlist_,
                                                     subtitles_, bar_);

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
  StartupMark("show main");
  main_->show();
  // The renderer is there already unless the video window could not be
  // prepared ahead; then it comes with the window's first paint.
  if (video_->HasRenderContext()) return;
  // At most 2 s: a driver that gives no context leaves the open to fail.
  QEventLoop wait;
  QObject::connect(video_, &MpvVideoWidget::RenderContextReady, &wait, &QEventLoop::quit);
  QTimer::singleShot(2000, &wait, &QEventLoop::quit);
  wait.exec();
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
  ApplyTextsLanguage(settings.LanguageIndex);
  ApplyMediaTextLanguage(settings.LanguageIndex);
  main_->ApplyLanguage(settings.LanguageIndex);
  if (tracks_) tracks_->ApplyLanguage(settings.LanguageIndex);
}

}  // namespace app_internal

int RunPlayer(QApplication& app, std::vector<std::string> args) {
  app_internal::PlayerApp player(app, std::move(args));
  return player.Run();
}

}  // namespace tandomo
