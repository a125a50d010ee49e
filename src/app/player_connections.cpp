// The windows' and features' commands connected to the player's parts.

#include <QMenu>

#include "app/player_app_internal.h"

namespace tandomo::app_internal {

namespace {

// The playlist window's items that are transport buttons.
constexpr std::pair<PlaylistCommand, TransportCommand> kPlaylistTransportItems[] = {
    {PlaylistCommand::PlayFile, TransportCommand::Play},
    {PlaylistCommand::Previous, TransportCommand::Previous},
    {PlaylistCommand::Pause, TransportCommand::Pause},
    {PlaylistCommand::Next, TransportCommand::Next},
    {PlaylistCommand::SpeedUp, TransportCommand::SpeedUp},
    {PlaylistCommand::SpeedDown, TransportCommand::SpeedDown},
};

}  // namespace

// The closure keeps only this and the command and looks up transport_ when it is called, so
// actions can be handed out early, but none may be called before transport_ is set or after the
// PlayerApp is gone.
std::function<void()> PlayerApp::TransportAction(TransportCommand command) {
  return [this, command] { RunTransportCommand(*transport_, command); };
}

void PlayerApp::ConnectMainWindow() {
  MainWindowCommands commands;
  commands.Play = TransportAction(TransportCommand::Play);
  commands.Pause = TransportAction(TransportCommand::Pause);
  commands.Stop = TransportAction(TransportCommand::Stop);
  commands.Next = TransportAction(TransportCommand::Next);
  commands.Previous = TransportAction(TransportCommand::Previous);
  commands.AddFolder = [this] { playlistWindow_->AddFolderFromDialog(); };
  commands.AddFiles = [this] { playlistWindow_->AddFilesFromDialog(); };
  commands.SeekToBar = [this](int p) { transport_->SeekTo(SeekMode::Show, p); };
  commands.VolumeChanged = [this](int) { transport_->VolumeBarChanged(); };
  // Target 0 points the volume bar at the video's volume; any other value, 1 as well as -1,
  // selects the audio volume.
  commands.SelectVolumeTarget = [this](int target) {
    if (target == 0)
      transport_->SelectVideoVolume();
    else
      transport_->SelectAudioVolume();
  };
  commands.ResizeAfterOpen = [this] { player_->ResizeAfterOpen(); };
  // The player takes the dropped paths first, and only then is the playlist window told of a
  // change, so that it reacts to the list as the drop left it.
  commands.DropFiles = [this](const std::vector<std::string>& paths) {
    player_->DropOnMainWindow(paths);
    playlistWindow_->PlaylistChanged();
  };
  commands.ResetTitle = [this] { desktop_->ResetTitle(playlistWindow_->CaptionText()); };
  commands.ShowProgramOptions = [this] { options_->ToggleFromMainWindow(); };
  commands.ToggleFullScreen = [this] { videoModes_->ToggleFullScreen(); };
  commands.IsFullScreen = [this] { return videoModes_->IsFullScreen(); };
  // The command set is moved into the window, so every slot has to be filled above this line; a
  // later assignment to commands would not reach the window.
  main_->SetCommands(std::move(commands));
  // Closing the main window ends the program.
  main_->installEventFilter(&closeWatcher_);
}

void PlayerApp::ConnectPlaylistWindow() {
  playlistWindow_->SetPlaybackState(&player_->state());
  playlistWindow_->SetInitialCaption(main_->windowTitle().toStdString());
  PlaylistWindowCommands commands;
  // A command is offered to three handlers in turn. The video modes come first and end the matter
  // by returning true, then the transport table is searched, and the switch sees what is left.
  // SpeedUp, for example, if the video modes decline it, matches the table's fifth row and runs
  // TransportCommand::SpeedUp without reaching the switch. A new item therefore belongs either in
  // the table or in the switch, since a case for a table item would never run.
  commands.Command = [this](PlaylistCommand command) {
    if (videoModes_->HandlePlaylistCommand(command)) return;
    for (const auto& [item, transportCommand] : kPlaylistTransportItems) {
      // This return leaves the whole handler, not just the loop.
      if (item == command) return RunTransportCommand(*transport_, transportCommand);
    }
    switch (command) {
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
  // The position is ignored while no file is open, which is told by an empty CurrentFilePath.
  commands.Seek = [this](int position) {
    if (!player_->state().CurrentFilePath.empty()) transport_->SeekTo(SeekMode::Show, position);
  };
  commands.CaptionChanged = [this] { desktop_->RebuildTitle(playlistWindow_->CaptionText()); };
  commands.ReleaseFile = [this] { transport_->StopPlayback(); };
  commands.FileNameEditor = [this](int row) { editor_->Info1Click(row); };
  commands.AviTagEditor = [this](int row) { editor_->AVITagEditor1Click(row); };
  commands.SaveAll = [this] { SaveAllOrQuit(); };
  commands.FirstPaint = [this] { OnPlaylistFirstPaint(); };
  // This move empties commands, which is why playlistCommand_ took its copy of the handler before
  // it; after this line there would be nothing dependable to copy.
  playlistWindow_->SetCommands(std::move(commands));
  // No receiver object is given, so Qt keeps this connection until playlistWindow_ is destroyed,
  // and main_ has to be usable whenever the playlist window can still emit. The same holds for the
  // connection after it.
  QObject::connect(playlistWindow_.get(), &TForm2::visibilityChanged,
                   [this](bool visible) { main_->PlaylistVisibilityChanged(visible); });
  QObject::connect(playlistWindow_.get(), &TForm2::stripToggled, [this] { main_->ToggleStrip(); });
}

// The context carries plain pointers to parts that PlayerApp owns, read out at this moment. The
// parts must therefore exist before this call, and replacing one later, or the settings object
// inside store_, would leave the dialogs with the old address.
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
  context.Store = &userStore_;
  // Auto-save counts as on only with a period above 1 ms: (true, 60000) sets a one-minute interval
  // and starts the timer, while (true, 1) or (true, 0) stops it just as switching off does.
  // autoSave_ keeps the outcome because StartTimers reads it to decide whether to start timer4_.
  context.AutoSave = [this](bool on, int periodMs) {
    autoSave_ = on && periodMs > 1;
    if (autoSave_) {
      timer4_.setInterval(periodMs);
      // An active timer already takes over the new interval from setInterval, so start is needed
      // only for a stopped one.
      if (!timer4_.isActive()) timer4_.start();
    } else {
      timer4_.stop();
    }
  };
  // A request made while the single shot is pending is dropped and does not push the shot back.
  context.StartTimer7 = [this] {
    if (!timer7_.isActive()) timer7_.start();
  };
  context.RepaintVideo = [this] { video_->update(); };
  // A language change names the tray menu's own items, then its copy step
  // the items that take other windows' texts.
  context.ApplyTrayLanguage = [this](int index) {
    // Both parts are tested at call time because this callback is handed out before ConnectDesktop
    // has made desktop_; a part that does not exist yet is simply left out.
    if (desktop_) desktop_->ApplyLanguage(index);
    if (tracks_) tracks_->ApplyLanguage(index);
  };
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
    // A text whose target is not in the table changes nothing, so a new tray item that copies a
    // caption needs a row here.
    for (const auto& [copied, item] : kTrayItems) {
      if (copied == target) desktop_->tray().action(item)->setText(QString::fromStdString(text));
    }
  };
  context.HotKeys = [this](bool attached) {
    if (input_) input_->SetHookAttached(attached);
  };
  // FreeRun is asked once and its answer copied into both closures below, whereas startupPass_ is
  // read afresh at each call. During the startup pass of a free run the boxes come back unchanged
  // and a write reports success without touching the store; once startupPass_ is false the same
  // closures do the real work.
  const bool freeRun = start_.FreeRun();
  context.ReadAssociations = [this, freeRun](AssociationBoxes current) {
    if (freeRun && startupPass_) return current;
    return ReadAssociationBoxes(userStore_, executable_, current, prompter_);
  };
  context.WriteAssociations = [this, freeRun](const AssociationBoxes& boxes) {
    if (freeRun && startupPass_) return Status::Ok();
    const Status written = WriteAssociationBoxes(userStore_, executable_, boxes, prompter_);
    // The failure is shown here and also returned, so a caller that displays the returned status
    // would show the message twice.
    if (!written.ok()) prompter_.ShowMessage(written.message());
    return written;
  };
  // Made last, because the context is moved away and must be complete by now.
  dialogs_ = std::make_unique<DialogsWiring>(std::move(context));
}

// Connects the keys' actions. The slots that use desktop_, videoModes_ or tracks_ test them when
// the key is pressed, so this may run before those parts exist and the key then does nothing. The
// main window, the colour control and the filters are used without a test and have to exist before
// a key can arrive.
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
  // Without videoModes_ the answer is false, the same as when screenshot mode is off.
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
  // Read from the settings at each call, so a changed step applies from the next key press.
  inputSlots.skipSeconds = [this] { return store_->settings().SkipSeconds; };
  inputSlots.cycleAudioTrack = [this] {
    if (tracks_) tracks_->CycleAudio();
  };
  inputSlots.cycleSubtitleTrack = [this] {
    if (tracks_) tracks_->CycleSubtitles();
  };
  inputSlots.nextChapter = [this] {
    if (tracks_) tracks_->NextChapter();
  };
  inputSlots.previousChapter = [this] {
    if (tracks_) tracks_->PreviousChapter();
  };
  // No hot key while the options dialog is shown.
  input_->hook().DetachWhileShown(options_.get());
}

void PlayerApp::ConnectDesktop() {
  WindowDockingCommands commands;
  commands.Play = TransportAction(TransportCommand::Play);
  commands.Pause = TransportAction(TransportCommand::Pause);
  commands.Previous = TransportAction(TransportCommand::Previous);
  commands.Next = TransportAction(TransportCommand::Next);
  commands.Paused = [this] { return player_->state().Paused; };
  // playlistCommand_ is looked up when a tray item is chosen, not copied here, so
  // ConnectPlaylistWindow may set it before or after this call; while it is empty the choice is
  // ignored.
  commands.Command = [this](PlaylistCommand command) {
    if (playlistCommand_) playlistCommand_(command);
  };
  desktop_ = std::make_unique<WindowDockingWiring>(*main_, *playlistWindow_, store_->settings(),
                                                   std::move(commands));
  // The playlist's "Open address" item serves the tray menu too, last of the
  // playback items (the items after them keep their places).
  QMenu* trayMenu = desktop_->tray().menu();
  const QList<QAction*> trayItems = trayMenu->actions();
  const qsizetype next = trayItems.indexOf(desktop_->tray().action(TrayItem::NextClip));
  // The item goes in front of whatever follows NextClip. With NextClip at index 3 of 8 that is
  // trayItems[4]; with NextClip last there is no follower, and the null makes Qt append. If
  // NextClip were not in the menu, indexOf would give -1 and the item would land at the top.
  trayMenu->insertAction(next + 1 < trayItems.size() ? trayItems[next + 1] : nullptr,
                         playlistWindow_->openAddressAction());
  sessionEnd_ = std::make_unique<SessionEndWatcher>([this] { CloseAndQuit(); });
}

// The close undoes the video modes: full screen and screenshot mode before
// the save, so that the saved size is the window's own; the desktop modes'
// own close steps (the window colour a mode changed, desktop change undone);
// desktop mode itself at the finalisation.
void PlayerApp::ConnectModeUndo() {
  // The states are gathered when the close asks for them, so they reflect the modes at that
  // moment. Without videoModes_ the default states are returned.
  modeUndo_.Modes = [this] {
    ModeStates modes;
    if (!videoModes_) return modes;
    modes.FullScreen = videoModes_->IsFullScreen();
    modes.ScreenshotMode = videoModes_->ScreenshotModeOn();
    // The desktop modes' close steps decide themselves what to give back;
    // they run once when either mode is on.
    modes.ExtendedDesktopMode = true;
    // Desktop mode and desktop change share this one flag, so either alone is enough to have the
    // close steps run.
    modes.DesktopModeActive =
        videoModes_->DesktopModeActive() || videoModes_->DesktopChangeActive();
    return modes;
  };
  // This hook and the two after it use videoModes_ without a test, so they may run only once it
  // exists; LeaveDesktopMode tests for itself.
  modeUndo_.LeaveFullScreen = [this] { videoModes_->LeaveFullScreenAtClose(); };
  modeUndo_.LeaveScreenshotMode = [this] { videoModes_->LeaveScreenshotModeAtClose(); };
  modeUndo_.RestoreDesktopModeColour = [this] { videoModes_->CloseSteps(); };
  modeUndo_.LeaveDesktopMode = [this] {
    if (videoModes_) videoModes_->NormalPlayback();
  };
}

}  // namespace tandomo::app_internal
