// The scrolling title on the real main window (its title and Label1) and the
// tray icon's menu: order, separators, the language's texts, what a right
// click does.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "core/playlist/playlist.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"
#include "ui/tray_icon.h"
#include "ui/window_docking.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using test::WindowTestApp;

// Real windows and their docking object, rebuilt for each test. The windows are held by pointer
// and made in SetUp because Qt needs its application before the first QWidget; plain members would
// be constructed too early.
class TitleOnWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowTestApp();
    main = std::make_unique<TForm1>(new QWidget, prompter);
    playlistWindow = std::make_unique<TForm2>(playlist, prompter);
    main->SetPlaylistWindow(playlistWindow.get());
    desktop = std::make_unique<WindowDocking>(*main, *playlistWindow);
    // The titles written out in the tests differ from this caption, so a match shows that the
    // calls under test replaced it.
    main->setWindowTitle(QString::fromUtf8("QuillonXX® MM® Player"));
  }
  std::string Title() const { return main->windowTitle().toStdString(); }
  std::string Label() const { return main->titleLabel()->text().toStdString(); }

  test::AnsweringPrompter prompter;
  Playlist playlist;
  std::unique_ptr<TForm1> main;
  std::unique_ptr<TForm2> playlistWindow;
  // Declared last, so it is destroyed first, before the two windows it was built from.
  std::unique_ptr<WindowDocking> desktop;
};

// A tick shows the text and then rotates it by one character. Three spaces part the end from the
// start, so "Clip" becomes seven characters; the third tick shows it after two rotations, "ip
// Cl".
TEST_F(TitleOnWindowsTest, TheTitleScrollsInTheTaskbarAndInTheLabel) {
  desktop->ResetTitle("Clip");
  desktop->TitleTick(false, true);
  EXPECT_EQ(Title(), "Clip   ");
  EXPECT_EQ(Label(), "Clip   ");
  desktop->TitleTick(false, true);
  desktop->TitleTick(false, true);
  EXPECT_EQ(Label(), "ip   Cl");
  // Rebuilt from the caption after 3 rotations: from its fourth character.
  desktop->RebuildTitle("Movie");
  // The rebuilt text starts with "Movie"; the three rotations already made carry over and move
  // "Mov" to the end.
  desktop->TitleTick(false, true);
  EXPECT_EQ(Label(), "ie  ***QuillonXX's Tandomo v6.175***  Mov");
  EXPECT_EQ(Title(), Label());
}

// The second argument of TitleTick decides only what the taskbar title shows. The label goes on
// scrolling with it off.
TEST_F(TitleOnWindowsTest, WithTaskbarScrollOffTheTitleReadsTheProgramsName) {
  desktop->ResetTitle("Clip");
  for (int tick = 0; tick < 3; ++tick) {
    desktop->TitleTick(false, false);
    EXPECT_EQ(Title(), "Tandomo v6.175");
  }
  EXPECT_EQ(Label(), "ip   Cl");  // shown at the third tick, then rotated
}

TEST_F(TitleOnWindowsTest, NothingMovesWhilePaused) {
  desktop->ResetTitle("Clip");
  desktop->TitleTick(false, true);
  const std::string title = Title();
  const std::string label = Label();
  // Three steps cannot bring a seven-character text round to its start, so any scrolling here
  // would change the label, first to "lip   C".
  for (int tick = 0; tick < 3; ++tick) desktop->TitleTick(true, true);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(Label(), label);
}

TEST(TrayIconTest, TheMenuInItsOrderWithItsSeparatorsAndTheLanguagesTexts) {
  WindowTestApp();
  TrayIcon tray(QIcon{});
  std::vector<std::string> entries;
  // Separators become "-", so one comparison checks the texts, the order and the place of each
  // separator.
  for (QAction* action : tray.menu()->actions())
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  const std::vector<std::string> design = {"Show/Hide Playlist",
                                           "Minimize/Restore",
                                           "-",
                                           "Play",
                                           "Pause",
                                           "Previous Clip",
                                           "Next Clip",
                                           "-",
                                           "BS (Desktop Mode)",
                                           "ScreenShot Mode",
                                           "Desktop Change",
                                           "Stick Playlist",
                                           "-",
                                           "Exit"};
  EXPECT_EQ(entries, design);
  // The items show English until a language is applied: 1 is Ukrainian, 0 Russian. Applying 0
  // after 1 also checks that translated texts are replaced again.
  tray.ApplyLanguage(1);
  EXPECT_EQ(tray.action(TrayItem::ShowHidePlaylist)->text().toStdString(), "Видимість Плейліста");
  EXPECT_EQ(tray.action(TrayItem::Exit)->text().toStdString(), "Вийти");
  tray.ApplyLanguage(0);
  EXPECT_EQ(tray.action(TrayItem::Exit)->text().toStdString(), "Выйти");
}

TEST(TrayIconTest, ARightClickActivatesTheMainWindowThenOpensTheMenuAndItemsRunTheirCommands) {
  WindowTestApp();
  TrayIcon tray(QIcon{});
  std::vector<std::string> calls;
  TrayCommands commands;
  commands.ActivateMainWindow = [&] {
    // The entry records whether the menu was already open, so a plain "activate" in the result
    // proves that activation came before the menu.
    calls.push_back(tray.menu()->isVisible() ? "activate, menu open" : "activate");
  };
  // Commands are stored by the item's enum value. The slots not set here, such as the one for
  // Play, stay empty.
  commands.Items[static_cast<size_t>(TrayItem::Exit)] = [&] { calls.push_back("exit"); };
  commands.Items[static_cast<size_t>(TrayItem::Pause)] = [&] { calls.push_back("pause"); };
  tray.SetCommands(std::move(commands));
  tray.ContextClick(QPoint(50, 50));
  // ContextClick has returned with the menu still open, so it does not wait for a choice; the test
  // can trigger the items itself and has to hide the menu at the end.
  EXPECT_TRUE(tray.menu()->isVisible());
  tray.action(TrayItem::Pause)->trigger();
  tray.action(TrayItem::Exit)->trigger();
  // An item without a command does nothing.
  tray.action(TrayItem::Play)->trigger();
  const std::vector<std::string> expected = {"activate", "pause", "exit"};
  EXPECT_EQ(calls, expected);
  tray.menu()->hide();
}

}  // namespace
}  // namespace tandomo
