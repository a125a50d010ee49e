/*
 * Builds a whole player for the input tests: the two windows, the player and transport over a
 * simulated engine, and the hook and gesture filter that turn window events into player actions. A
 * key sent to a window passes through the hook to PlayerInputActions, which drives the transport,
 * the windows or an input slot; the transport reports back through WindowsTransportView. Dialogs,
 * full screen, screenshots and the clock are lambdas over the fixture's own members, which tests
 * set and read. A test usually starts a clip with PlayAt, sends its input and then reads the
 * state.
 */
#pragma once
// The main and playlist windows with the real transport over the simulated
// engine, the input hook attached and the gesture handlers on the video, as
// the application connects them. Input goes in through the windows
// (QTest's window events take the same way as the X server's).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport.h"
#include "core/subtitles/subtitle_display.h"
#include "support/simulated_engine.h"
#include "ui/hot_key_hook.h"
#include "ui/main_window.h"
#include "ui/player_input_actions.h"
#include "ui/playlist_window.h"
#include "ui/video_gesture_filter.h"
#include "window_test_support.h"

namespace tandomo::test {

// The transport's view of the two windows (as the application's bridge).
class WindowsTransportView : public TransportView {
 public:
  WindowsTransportView(TForm1& main, TForm2& list) : main_(main), list_(list) {}
  void SetTimeShowerText(const std::string& text) override { main_.SetTimeText(text); }
  void SetDurationText(const std::string& text) override { main_.SetDurationText(text); }
  int VolumeBarPosition() const override { return main_.VolumeBarPosition(); }
  void SetVolumeBarPosition(int position) override { main_.SetVolumeBar(position); }
  void SetVolumeTargetButton(VolumeTarget) override {}
  void SetSpeedCaption(const std::string& caption) override { list_.SetSpeedCaption(caption); }
  void SetPlaylistPositionBar(int max, int position) override {
    list_.SetPlaylistScrollBar(max, position);
  }
  void SetPlaylistPositionBarPosition(int position) override {
    // The range has to reach the position, or Qt would clamp the value: with a maximum of 0,
    // position 499 makes the range 0..499, while a maximum of 1000 stays as it is.
    list_.SetPlaylistScrollBar(std::max(position, list_.scrollBar()->maximum()), position);
  }
  int FirstSelectedRow() const override {
    const std::vector<int> rows = list_.SelectedRows();
    // -1 stands for no selection.
    return rows.empty() ? -1 : rows.front();
  }
  void MarkJustPlayed() override { list_.MarkJustPlayed(); }
  void BringMainWindowToFront() override {}
  bool ScreenshotModeOn() const override { return false; }
  bool IsFullScreen() const override { return main_.IsFullScreen(); }
  void ShowOsd(const OsdPictures&) override {}
  void RepaintVideoBackground() override {}

 private:
  TForm1& main_;
  TForm2& list_;
};

constexpr int64_t kClipMs = 100000;  // 100 s: a position bar of 0..1000

class InputFixture : public ::testing::Test {
 public:
  InputFixture() {
    // The application object has to exist before the first QWidget, which is why the windows are
    // created in this body and held by pointers that start empty.
    WindowTestApp();
    paths = MakeFiles(dir, 5);
    for (const std::string& p : paths) engine.SetMedia(p, kClipMs, 320, 240);
    Fill(playlist, paths);
    list = std::make_unique<TForm2>(playlist, prompter);
    main = std::make_unique<TForm1>(new QWidget, prompter);
    main->SetPlaylistWindow(list.get());
    QObject::connect(list.get(), &TForm2::visibilityChanged,
                     [this](bool visible) { main->PlaylistVisibilityChanged(visible); });
    QObject::connect(list.get(), &TForm2::stripToggled, [this] { main->ToggleStrip(); });
    PlaylistDialogs dialogs;
    // Both dialogs answer at once with nothing chosen, so F8 and F9 leave an entry in the log and
    // no window holds up the test.
    dialogs.ChooseMediaFiles = [this] {
      log.push_back("open dialog");
      return std::vector<std::string>{};
    };
    dialogs.ChooseFont = [this](const QFont&, const QColor&) {
      log.push_back("font dialog");
      return std::optional<PlaylistFontChoice>();
    };
    list->SetDialogs(dialogs);
    player = std::make_unique<Player>(engine, playlist, bar, *main, prompter);
    view = std::make_unique<WindowsTransportView>(*main, *list);
    transport = std::make_unique<Transport>(*player, subtitles, *view,
                                            [] { return std::unique_ptr<MediaEngine>(); });
    // The transport is built on the player, so its hooks can be handed to the player only after
    // both exist.
    player->SetHooks(transport->WithAudioHooks({}));
    MainWindowCommands commands;
    commands.VolumeChanged = [this](int) { transport->VolumeBarChanged(); };
    commands.ToggleFullScreen = [this] {
      // The command only turns the flag over and counts the call; IsFullScreen below answers with
      // that flag.
      fullScreen = !fullScreen;
      ++fullScreenToggles;
    };
    commands.IsFullScreen = [this] { return fullScreen; };
    commands.SeekToBar = [this](int p) { transport->SeekTo(SeekMode::Show, p); };
    main->SetCommands(commands);

    actions = std::make_unique<PlayerInputActions>(*main, *list, *transport, subtitles);
    // A reference, so the slots set below are the ones actions uses.
    InputSlots& inputSlots = actions->inputSlots();
    inputSlots.screenshotModeOn = [this] { return screenshotMode; };
    inputSlots.copyFrameToClipboard = [this] { log.push_back("copy frame"); };
    inputSlots.saveFrameAsBmp = [this] { log.push_back("save frame"); };
    inputSlots.toggleScreenshotMode = [this] { log.push_back("screenshot mode"); };
    inputSlots.toggleColourControl = [this] { log.push_back("colour control"); };
    inputSlots.showFilters = [this] { log.push_back("filters"); };
    inputSlots.cycleScreenLayout = [this] { log.push_back("screen layout"); };
    inputSlots.closeMainWindow = [this] { log.push_back("close"); };
    // Read at each call, so a test can change skipSeconds after the fixture is built.
    inputSlots.skipSeconds = [this] { return skipSeconds; };
    hook = std::make_unique<HotKeyHook>(*actions, *main);
    hook->SetHookAttached(true);
    // The filter takes its time from nowMs, so the time between two clicks is what the test sets
    // and not what the machine needs.
    gestures = std::make_unique<VideoGestureFilter>(*actions, *main, [this] { return nowMs; });
    gestures->AddSurface(main->videoArea());

    main->move(300, 200);
    list->move(20, 20);
    main->show();
    list->show();
    // EXPECT and not ASSERT, because gtest's ASSERT returns from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    Activate(main.get());
  }

  ~InputFixture() override {
    // The hook goes before the windows it reads.
    gestures.reset();
    hook.reset();
    // The other members follow from the last declared to the first: the transport before the
    // player, the player before the windows and the engine it refers to. Keep that order when
    // adding a member.
    actions.reset();
  }

  static void Activate(QWidget* window) {
    window->activateWindow();
    // activateWindow only asks the window system; this call sets Qt's own active window as well,
    // and the wait below confirms it.
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // Plays entry index, moved to position (position-bar units), the bars as
  // the position tick leaves them.
  void PlayAt(int index, int position) {
    playlist.SetCurrentIndex(index);
    player->OpenMedia(paths[static_cast<size_t>(index)], player->RowText(index));
    // Bar units become engine time in steps of 100 ns: 500 units of 100 ms are 50 s, or
    // 500,000,000.
    engine.SetCurrentPosition(static_cast<EngineTime>(position) * kMsPerPbu * 10000);
    // Setting the engine's position does not move the main window's bar; without the tick
    // Position() would not show it.
    Tick();
  }
  void Tick() {
    bar.Tick(engine);
    main->SetPositionBar(bar.Max(), bar.Position());
  }
  // Read from the main window's bar and not from the engine, so a test sees what a seek wrote to
  // the window.
  int Position() const { return main->PositionBarPosition(); }
  // Goes by the path loaded in the engine, not by the playlist's current entry. After a stop no
  // path matches and the result is paths.size(), 5 here.
  size_t PlayingIndex() const {
    for (size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == engine.LoadedPath()) return i;
    }
    return paths.size();
  }

  // windowHandle is null until the native window exists; the constructor has shown the window by
  // then.
  QWindow* MainWindow() const { return main->windowHandle(); }
  // A click of a key (press and release) at the main window.
  void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(MainWindow(), key, modifiers);
  }
  // A point of the video area in the main window's coordinates.
  QPoint OnVideo(int x = 100, int y = 100) const {
    return main->videoArea()->mapTo(main.get(), QPoint(x, y));
  }

  TempDir dir;
  std::vector<std::string> paths;
  SimulatedEngine engine;
  Playlist playlist;
  PositionBar bar;
  SubtitleDisplay subtitles;
  AnsweringPrompter prompter;
  std::unique_ptr<TForm2> list;
  std::unique_ptr<TForm1> main;
  std::unique_ptr<Player> player;
  std::unique_ptr<WindowsTransportView> view;
  std::unique_ptr<Transport> transport;
  std::unique_ptr<PlayerInputActions> actions;
  std::unique_ptr<HotKeyHook> hook;
  std::unique_ptr<VideoGestureFilter> gestures;

  // The dialogs and slots that were called, in order.
  std::vector<std::string> log;
  bool fullScreen = false;
  int fullScreenToggles = 0;
  bool screenshotMode = false;
  int skipSeconds = 0;
  int64_t nowMs = 1000;
};

}  // namespace tandomo::test
