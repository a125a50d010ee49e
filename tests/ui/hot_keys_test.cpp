// The hot keys through the real windows: every row of the key-release and
// key-press tables, the system keys, and the cases around them (the list's
// focus, the ends of the bars, an edit box, the options dialog).

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include <functional>

#include "core/input/hot_keys.h"
#include "input_fixture.h"
#include "ui/toggle_label.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// Adds nothing to InputFixture but the suite's name. The fixture's members are public, so the
// lambdas in the tables below can reach them through a HotKeysTest reference; protected members
// would refuse that inside a test body.
class HotKeysTest : public InputFixture {};

// One row of the key-release table. setUp runs once the clip is playing at 500 and just before the
// key; nullptr means that this start is enough. Both functions take the fixture as an argument, so
// the table holds no state of its own.
struct KeyRowCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::function<void(HotKeysTest&)> setUp;
  // What the key did, checked after it.
  std::function<void(HotKeysTest&)> check;
};

// The rows start from entry 1 of five at position 500, so Down and Up both have a neighbour to go
// to. KeyClick sends the press and the release, so the key's whole effect is there when check
// runs.
TEST_F(HotKeysTest, EveryRowOfTheKeyReleaseTable) {
  const std::vector<KeyRowCase> cases = {
      {"Down: next clip", Qt::Key_Down, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.PlayingIndex(), 2u); }},
      {"Esc in full screen leaves it", Qt::Key_Escape, Qt::NoModifier,
       [](HotKeysTest& t) { t.fullScreen = true; },
       [](HotKeysTest& t) {
         // fullScreenToggles is not reset between rows, so the 1 expected here also means that the
         // Down row before this one left full screen alone.
         EXPECT_FALSE(t.fullScreen);
         EXPECT_EQ(t.fullScreenToggles, 1);
       }},
      {"Up: previous clip", Qt::Key_Up, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.PlayingIndex(), 0u); }},
      {"Ctrl+[: subtitles 0.1 s earlier", Qt::Key_BracketLeft, Qt::ControlModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.subtitles.TimeShiftMs, 100); }},
      {"Ctrl+]: subtitles 0.1 s later", Qt::Key_BracketRight, Qt::ControlModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.subtitles.TimeShiftMs, -100); }},
      {"Space: pause", Qt::Key_Space, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_TRUE(t.player->state().Paused); }},
      {"F1: nothing", Qt::Key_F1, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) {
         // Doing nothing is checked on three things that other keys of the table change: the clip,
         // the pause state and the log of called slots.
         EXPECT_EQ(t.PlayingIndex(), 1u);
         EXPECT_FALSE(t.player->state().Paused);
         EXPECT_TRUE(t.log.empty());
       }},
      {"F2: MCV unticked, strip hidden", Qt::Key_F2, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) {
         // The playlist's check box and the main window's strip are joined by stripToggled, which
         // the fixture connects to ToggleStrip, so the key has to change both.
         EXPECT_FALSE(t.list->stripCheckBox()->isChecked());
         EXPECT_FALSE(t.main->StripVisible());
       }},
      {"F3: playlist window hidden", Qt::Key_F3, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_FALSE(t.list->isVisible()); }},
      {"F4: stop", Qt::Key_F4, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.engine.LoadedPath(), ""); }},
      {"F5: colour control window", Qt::Key_F5, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"colour control"}); }},
      {"F6: frame off", Qt::Key_F6, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_TRUE(t.main->Frameless()); }},
      {"F7: filters window", Qt::Key_F7, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"filters"}); }},
      {"F8: files added through the open dialog", Qt::Key_F8, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"open dialog"}); }},
      {"F9: playlist font dialog", Qt::Key_F9, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"font dialog"}); }},
      {"F11: keep size on", Qt::Key_F11, Qt::NoModifier, nullptr,
       [](HotKeysTest& t) { EXPECT_TRUE(t.main->KeepSize()); }},
      {"F12: time skip of 3 s", Qt::Key_F12, Qt::NoModifier,
       [](HotKeysTest& t) { t.skipSeconds = 3; },
       [](HotKeysTest& t) { EXPECT_EQ(t.Position(), 530); }},
  };
  for (const KeyRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    // Cleared after PlayAt, so that what check finds in the log comes from setUp or from the key.
    log.clear();
    // The shift adds up from key to key; starting at 0 lets the two bracket rows expect plain 100
    // and -100.
    subtitles.TimeShiftMs = 0;
    if (c.setUp) c.setUp(*this);
    KeyClick(c.key, c.modifiers);
    c.check(*this);
    // Back to the start for the next row.
    fullScreen = false;
    skipSeconds = 0;
    // These controls are toggles, so each is used only if the row left it changed; an
    // unconditional click would spoil the next row instead. The F2 row, for one, ends with the
    // strip hidden, and a click on the check box brings back the tick and the strip together.
    if (!main->StripVisible()) list->stripCheckBox()->click();
    if (!list->isVisible()) list->show();
    if (main->Frameless()) main->ClickV();
    if (main->KeepSize()) main->ClickK();
    if (player->state().Paused) transport->TogglePause();
    // The F3 row hides the playlist window and shows it again, which can take the activation away,
    // while the next row's key is meant for the main window.
    Activate(main.get());
    // QTest wraps a key with Ctrl in a press and a release of Ctrl itself, so after the bracket
    // rows the tracked state has to be back at None.
    EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::None);
  }
}

// Each row checks volume, zoom and position together, so a key that moves its own value but
// disturbs another one fails too. One press moves the volume by 80, the zoom by 1 and the position
// by 50 units of 0.1 s.
TEST_F(HotKeysTest, EveryRowOfTheKeyPressTable) {
  struct PressCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int volume, zoom, position;  // expected after the press
  };
  // From volume 4000, zoom 5, position 500 while playing.
  const PressCase cases[] = {
      {"numeric-pad plus", Qt::Key_Plus, Qt::KeypadModifier, 4080, 5, 500},
      {"numeric-pad minus", Qt::Key_Minus, Qt::KeypadModifier, 3920, 5, 500},
      {"main keyboard plus: nothing", Qt::Key_Plus, Qt::NoModifier, 4000, 5, 500},
      {"Left: 5 s back", Qt::Key_Left, Qt::NoModifier, 4000, 5, 450},
      {"Right: 5 s on", Qt::Key_Right, Qt::NoModifier, 4000, 5, 550},
      {"Ctrl+A: zoom higher", Qt::Key_A, Qt::ControlModifier, 4000, 6, 500},
      {"Ctrl+S: zoom lower", Qt::Key_S, Qt::ControlModifier, 4000, 4, 500},
      {"A without Ctrl: nothing", Qt::Key_A, Qt::NoModifier, 4000, 5, 500},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    main->volumeBar()->setValue(4000);
    engine.SetDigitalZoom(5);
    KeyClick(c.key, c.modifiers);
    EXPECT_EQ(main->VolumeBarPosition(), c.volume);
    // The engine's volume lies 2000 above the bar's position: 4080 on the bar is 6080 in the
    // engine.
    EXPECT_EQ(engine.GetVolume(), c.volume + 2000);
    EXPECT_EQ(engine.GetDigitalZoom(), c.zoom);
    EXPECT_EQ(Position(), c.position);
  }
}

// A step is taken whole or not at all. While playing it is 50 units and has to land strictly
// inside the bar of 0..1000: 51 - 50 = 1 is done and 50 - 50 = 0 is not; 949 + 50 = 999 is done
// and 950 + 50 = 1000 is not. While paused the step is 1 unit.
TEST_F(HotKeysTest, SeekStepsPausedAndPlayingAndNeverPartial) {
  struct SeekCase {
    const char* name;
    int from;
    bool paused;
    Qt::Key key;
    int expected;
  };
  const SeekCase cases[] = {
      {"paused: Left 0.1 s", 500, true, Qt::Key_Left, 499},
      {"paused: Right 0.1 s", 500, true, Qt::Key_Right, 501},
      {"playing: at 30 Left does nothing", 30, false, Qt::Key_Left, 30},
      {"playing: at 51 Left goes to 1", 51, false, Qt::Key_Left, 1},
      {"playing: at 50 Left would reach the start", 50, false, Qt::Key_Left, 50},
      {"playing: 950 Right would reach the end", 950, false, Qt::Key_Right, 950},
      {"playing: 949 Right goes to 999", 949, false, Qt::Key_Right, 999},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, c.from);
    // This is a toggle, so it relies on PlayAt leaving the player running: if the first paused
    // row's pause lasted, the second row would set the clip going here.
    if (c.paused) transport->TogglePause();
    KeyClick(c.key);
    EXPECT_EQ(Position(), c.expected);
    // The tick in PlayAt sets the main window's bar only. The playlist's bar gets its position
    // from the seek, so it is compared just where a seek took place.
    if (c.expected != c.from) {
      EXPECT_EQ(list->scrollBar()->value(), c.expected);
    }
  }
}

TEST_F(HotKeysTest, LeftAndRightSeekAlsoWithTheListFocused) {
  PlayAt(1, 500);
  Activate(list.get());
  list->list()->setFocus();
  // Sent to the playlist window directly, because KeyClick aims at the main window.
  QTest::keyClick(list->windowHandle(), Qt::Key_Right);
  EXPECT_EQ(Position(), 550);
}

TEST_F(HotKeysTest, DownAndUpWithTheListFocusedMoveTheListOnly) {
  PlayAt(1, 500);
  list->SelectOnlyRow(1);
  Activate(list.get());
  list->list()->setFocus();
  // Down needs a known row to start from: the list goes from 1 to 2 while the clip stays at entry
  // 1.
  list->list()->setCurrentIndex(list->list()->model()->index(1, 0));
  // Without the focus the arrows would change the clip, and the checks below would fail for a
  // reason that has nothing to do with the list.
  ASSERT_TRUE(list->list()->hasFocus());
  QTest::keyClick(list->windowHandle(), Qt::Key_Down);
  EXPECT_EQ(PlayingIndex(), 1u);
  EXPECT_EQ(list->list()->currentIndex().row(), 2);
  QTest::keyClick(list->windowHandle(), Qt::Key_Up);
  EXPECT_EQ(PlayingIndex(), 1u);
  // With the focus elsewhere the arrows change clip.
  Activate(main.get());
  KeyClick(Qt::Key_Down);
  EXPECT_EQ(PlayingIndex(), 2u);
}

TEST_F(HotKeysTest, EscOutsideFullScreenAndF6InDesktopModeDoNothing) {
  PlayAt(1, 500);
  KeyClick(Qt::Key_Escape);
  // Esc leaves full screen but does not enter it, so with the flag false the toggle command must
  // not be called at all.
  EXPECT_EQ(fullScreenToggles, 0);
  EXPECT_EQ(PlayingIndex(), 1u);
  // F6 takes the frame off in the key-release table; once desktop mode is active the frame stays.
  main->SetDesktopModeActive(true);
  KeyClick(Qt::Key_F6);
  EXPECT_FALSE(main->Frameless());
}

TEST_F(HotKeysTest, CtrlZSwapsWithTheLastFileEachResumingWhereItWasLeft) {
  // Nothing remembered: nothing happens.
  PlayAt(0, 300);
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PlayingIndex(), 0u);
  // Playing entry 3 remembers entry 0 at 300 ("Last File and Posi").
  player->state().CapturePreviousFile = true;
  // Opening entry 3 is what stores the pair: the path being left and its bar position of 300.
  PlayAt(3, 700);
  ASSERT_EQ(player->state().PreviousPath, paths[0]);
  ASSERT_EQ(player->state().PreviousPosition, 300);

  // The swap hands the remembered position over as the pending start, in bar units, and in turn
  // stores the clip it leaves, entry 3 at 700.
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PlayingIndex(), 0u);
  EXPECT_EQ(player->state().PendingStartPosition, 300);
  // The playlist's current entry moves with the swap, not just the file in the engine.
  EXPECT_EQ(playlist.CurrentIndex(), 0);
  EXPECT_EQ(player->state().PreviousPath, paths[3]);
  EXPECT_EQ(player->state().PreviousPosition, 700);

  // The second swap goes back to entry 3 at 700, the pair stored by the first one, so the two
  // files change places.
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PlayingIndex(), 3u);
  EXPECT_EQ(player->state().PendingStartPosition, 700);
  EXPECT_EQ(player->state().PreviousPath, paths[0]);
}

TEST_F(HotKeysTest, CtrlBracketThreeTimesShiftsBy300) {
  // Each click adds 100 to TimeShiftMs; a positive shift makes the subtitles earlier.
  for (int i = 0; i < 3; ++i) KeyClick(Qt::Key_BracketLeft, Qt::ControlModifier);
  EXPECT_EQ(subtitles.TimeShiftMs, 300);
  // Held Ctrl across the three brackets: the same.
  QTest::keyPress(MainWindow(), Qt::Key_Control);
  // Three steps of -100 from 300 have to end at exactly 0, so a lost or doubled step would show.
  for (int i = 0; i < 3; ++i) KeyClick(Qt::Key_BracketRight, Qt::ControlModifier);
  QTest::keyRelease(MainWindow(), Qt::Key_Control);
  EXPECT_EQ(subtitles.TimeShiftMs, 0);
  // Without Ctrl the bracket does nothing.
  KeyClick(Qt::Key_BracketLeft);
  EXPECT_EQ(subtitles.TimeShiftMs, 0);
}

// A step of 80 that would pass 8000 is dropped, not cut to fit, but landing on 8000 is allowed.
// From 7840 the bar goes to 7920 and 8000, and the other three presses do nothing. From 7800 it
// goes to 7880 and 7960, and 8040 is refused. At the bottom, 50 - 80 = -30 is refused the same way
// and the bar stays at 50.
TEST_F(HotKeysTest, HeldNumericPlusStopsShortOfTheTop) {
  struct HoldCase {
    int from;
    int presses;
    int expected;
  };
  const HoldCase cases[] = {{7950, 1, 7950}, {7840, 5, 8000}, {7800, 5, 7960}, {7700, 5, 7940}};
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.from);
    main->volumeBar()->setValue(c.from);
    // A held key: one press, then auto-repeated presses, one release.
    for (int i = 0; i < c.presses; ++i)
      QTest::simulateEvent(MainWindow(), true, Qt::Key_Plus, Qt::KeypadModifier, "+", i > 0);
    QTest::simulateEvent(MainWindow(), false, Qt::Key_Plus, Qt::KeypadModifier, "+", false);
    EXPECT_EQ(main->VolumeBarPosition(), c.expected);
  }
  // Numeric minus at the bottom.
  main->volumeBar()->setValue(50);
  KeyClick(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(main->VolumeBarPosition(), 50);
}

TEST_F(HotKeysTest, AltAndAltEnterAreSystemKeys) {
  PlayAt(1, 500);
  // Alt+Enter: full screen.
  KeyClick(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(fullScreenToggles, 1);
  // Alt has been released by now; a state stuck at Alt would still count for the plain Enter
  // below.
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::None);
  // Enter alone: nothing.
  KeyClick(Qt::Key_Return);
  EXPECT_EQ(fullScreenToggles, 1);
  // A key with Alt held is a system key: Alt+Space does not pause, Alt+Right
  // does not seek.
  KeyClick(Qt::Key_Space, Qt::AltModifier);
  KeyClick(Qt::Key_Right, Qt::AltModifier);
  EXPECT_FALSE(player->state().Paused);
  EXPECT_EQ(Position(), 500);
}

// The tracked state is one value, None, Ctrl or Alt, not a set of held keys. The messages go out
// one by one through simulateEvent, because a QTest click with a modifier adds presses and
// releases of its own and would hide the steps in between.
TEST_F(HotKeysTest, ModifierStateTransitions) {
  // One key message each, with the modifiers the keyboard reports.
  auto press = [this](Qt::Key key, Qt::KeyboardModifiers held, bool repeat = false) {
    // The test keeps one convention for held: on a press it includes the key itself, on a release
    // it no longer does.
    QTest::simulateEvent(MainWindow(), true, key, held, QString(), repeat);
  };
  auto release = [this](Qt::Key key, Qt::KeyboardModifiers held) {
    QTest::simulateEvent(MainWindow(), false, key, held, QString(), false);
  };
  press(Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::Ctrl);
  release(Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::None);
  // Alt wins over Ctrl; Ctrl pressed and released while Alt is held leaves it.
  press(Qt::Key_Control, Qt::ControlModifier);
  press(Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::Alt);
  release(Qt::Key_Control, Qt::AltModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::Alt);
  press(Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::Alt);
  // Letting go of Alt gives None even though Ctrl is reported as held; Ctrl counts again only from
  // its next press message.
  release(Qt::Key_Alt, Qt::ControlModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::None);
  // Ctrl still held: its auto-repeated press brings the state back.
  press(Qt::Key_Control, Qt::ControlModifier, true);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::Ctrl);
  release(Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(hook->hotKeys().modifiers(), ModifierState::None);
}

TEST_F(HotKeysTest, SpaceInAnEditBoxAlsoPauses) {
  QWidget editor;
  auto* layout = new QVBoxLayout(&editor);
  auto* edit = new QLineEdit(&editor);
  layout->addWidget(edit);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  Activate(&editor);
  edit->setFocus();
  PlayAt(1, 500);
  // The edit box gets its character and the player its pause from the same Space, so the hook must
  // not take the key away. A and B without Ctrl are plain typing.
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_B}) {
    // A line edit inserts the event's text, not its key code, and Qt's letter codes are the
    // upper-case characters: Key_A is "A", lowered here to "a".
    const QString text = key == Qt::Key_Space ? " " : QString(QChar(key)).toLower();
    QTest::sendKeyEvent(QTest::Click, editor.windowHandle(), key, text, Qt::NoModifier);
  }
  EXPECT_EQ(edit->text(), "a b");
  EXPECT_TRUE(player->state().Paused);
}

TEST_F(HotKeysTest, NoHotKeyWhileTheOptionsDialogIsShown) {
  QDialog options;
  // Registered before the dialog is shown, since the hook goes off when it appears and comes back
  // when it is hidden; the two HookAttached checks follow that.
  hook->DetachWhileShown(&options);
  PlayAt(1, 500);
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  EXPECT_FALSE(hook->HookAttached());
  // Keys go to the dialog and to the main window: with the hook off, they have no effect on the
  // player wherever they arrive.
  QTest::keyClick(options.windowHandle(), Qt::Key_Space);
  KeyClick(Qt::Key_Space);
  KeyClick(Qt::Key_Right);
  EXPECT_FALSE(player->state().Paused);
  EXPECT_EQ(Position(), 500);
  options.hide();
  EXPECT_TRUE(hook->HookAttached());
  KeyClick(Qt::Key_Space);
  EXPECT_TRUE(player->state().Paused);
}

// The program's dialogs and menus keep their keys: Down, Up and Space typed
// into a file dialog, the font dialog, a message box or a popup menu neither
// change the clip nor pause; the same keys at the main window do.
TEST_F(HotKeysTest, KeysInsideDialogsAndMenusAreTheirsOnly) {
  QFileDialog files(nullptr, "Add files");
  // Qt's own dialog is a widget window that QTest can send keys to; a native one would be out of
  // its reach.
  files.setOption(QFileDialog::DontUseNativeDialog);
  QFontDialog font;
  font.setOption(QFontDialog::DontUseNativeDialog);
  QMessageBox message(QMessageBox::Question, "Tandomo", "Remove?",
                      QMessageBox::Yes | QMessageBox::No);
  QMenu menu;
  menu.addAction("one");
  menu.addAction("two");
  struct Case {
    const char* name;
    // Has to return at once, as open and popup do; exec would keep the test waiting inside the
    // dialog.
    std::function<void()> show;
    QWidget* window;
    QWidget* keysTo;  // where the keys arrive: the shown window, or the player's
  };
  const Case cases[] = {
      {"file dialog", [&] { files.open(); }, &files, &files},
      {"font dialog", [&] { font.open(); }, &font, &font},
      {"message box", [&] { message.open(); }, &message, &message},
      {"popup menu", [&] { menu.popup(QPoint(400, 400)); }, &menu, &menu},
      // The tray's menu takes no focus: its keys reach the window that has it.
      {"menu open over the main window", [&] { menu.popup(QPoint(400, 400)); }, &menu, main.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_F4})
      QTest::keyClick(c.keysTo->windowHandle(), key);
    // F4 stops the player and unloads the file, so if it got through, PlayingIndex would give 5,
    // the number of files.
    EXPECT_EQ(PlayingIndex(), 1u);
    EXPECT_FALSE(player->state().Paused);
    EXPECT_EQ(engine.State(), EngineState::Playing);
    // The window is hidden and the pending events are handled before the next case opens its own.
    c.window->hide();
    QTest::qWait(0);
  }
  // The same keys act now, which shows that the open windows kept them and not a hook that had
  // stopped working.
  Activate(main.get());
  KeyClick(Qt::Key_Down);
  EXPECT_EQ(PlayingIndex(), 2u);
  KeyClick(Qt::Key_Space);
  EXPECT_TRUE(player->state().Paused);
}

}  // namespace
}  // namespace tandomo
