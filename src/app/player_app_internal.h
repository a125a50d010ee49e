// The player application's state: its windows, engine, playlist and the
// wiring between them. Its steps are defined in player_app.cpp (start-up and
// the windows' creation), player_command_line.cpp (what the command line
// names), player_timers.cpp, player_close.cpp and player_connections.cpp (the
// windows' commands).
#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/associations_wiring.h"
#include "app/colour_filters_wiring.h"
#include "app/dialogs_wiring.h"
#include "app/input_wiring.h"
#include "app/media_keys_wiring.h"
#include "app/settings_bridge.h"
#include "app/shutdown_wiring.h"
#include "app/subtitle_loading.h"
#include "app/tracks_wiring.h"
#include "app/transport_bridge.h"
#include "app/video_modes_wiring.h"
#include "app/window_docking_wiring.h"
#include "core/common/app_paths.h"
#include "core/common/text_codec.h"
#include "core/lifecycle/command_line.h"
#include "core/lifecycle/hand_off.h"
#include "core/lifecycle/hand_off_attempts.h"
#include "core/lifecycle/shutdown_sequence.h"
#include "core/lifecycle/startup_plan.h"
#include "core/playback/periodic_ticks.h"
#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport.h"
#include "core/playback/transport_commands.h"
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
#include "platform/startup_trace.h"
#include "ui/color_control_window.h"
#include "ui/filters_window.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/osd_painter.h"
#include "ui/playlist_window.h"
#include "ui/subtitle_painter.h"
#include "ui/tag_editor_window.h"
#include "ui/tray_icon.h"
#include "ui/window_docking.h"

namespace tandomo::app_internal {

// Keeps the whole player in one object, whose Run() builds the parts step by step, runs the
// message loop and then releases them. The windows and wiring objects are held by unique_ptrs that
// stay null until their step has run, which is why some callbacks test a pointer before using it.
// The flags at the end carry a decision from one step to a later one: handedOff_, for example,
// makes Run() skip the other windows and Shutdown() skip the close steps.
inline std::string ExecutablePath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

inline std::string WorkingFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::string() : folder.string();
}

// Ends the message loop when the window it watches is closed.
class CloseWatcher : public QObject {
 protected:
  // Returns the base class's result, false, so the close event still reaches the window. quit()
  // only asks the loop to end; saving and releasing follow in Shutdown() once exec() has returned.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) QCoreApplication::quit();
    return QObject::eventFilter(watched, event);
  }
};

class PlayerApp {
 public:
  // start_ reads args_, not the parameter, which is already moved from. This holds because args_
  // is declared first and members are initialised in declaration order.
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
  std::string CommandLineFirstFile() const;
  void ProcessCommandLine();
  void OpenEntry(int index);
  // The button command bound to the transport, for a window's command slot.
  std::function<void()> TransportAction(TransportCommand command);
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
  bool keepAutoPlaylist_ = false;  // a reset start restores Tmp.m4u all the same
  std::string executable_ = ExecutablePath();
  // The user's key-value store (the registry), handed to every part that
  // reads or writes it.
  KeyValueStore userStore_{ProgramConfigFolder()};
  MessageBoxPrompter prompter_;
  HandOffMessages handOffMessages_{prompter_};  // one box at a time for hand-offs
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
  // Created with new and handed to main_; nothing here deletes it, and it must not be used after
  // main_ is released.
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
  std::unique_ptr<WindowDockingWiring> desktop_;
  std::unique_ptr<TracksWiring> tracks_;
  std::unique_ptr<ShutdownSequence> shutdown_;
  std::unique_ptr<SessionEndWatcher> sessionEnd_;
  ModeUndoHooks modeUndo_;  // connected by the modes
  std::function<void(PlaylistCommand)> playlistCommand_;

  QTimer timer2_;  // every 500 ms: the resume step (a pending start position)
  QTimer timer3_;  // every 400 ms: the speed, the scrolling title, a pending audio track
  QTimer timer4_;  // auto-save, at the stored period while it is on
  QTimer timer6_;  // once, 1 s after the start: desktop mode for "-bs"
  QTimer timer7_;  // once, 1 s after a SAMI load: the last cue gets its end
  CloseWatcher closeWatcher_;
  bool handedOff_ = false;
  bool showMainWindow_ = false;
  bool closing_ = false;
  bool autoSave_ = false;  // Timer4 runs with the period set
  bool quitRequested_ = false;
};

}  // namespace tandomo::app_internal
