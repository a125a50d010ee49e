// The playlist window driven through its widgets on the offscreen platform:
// dragging rows, double-click, the Delete and Enter keys, deleting from the
// disk, sorting, the tool bar at narrow widths, the caption and position bar,
// the dialogs, the font and the add progress.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <memory>

#include "core/text/ui_text_catalogue.h"
#include "support/long_paths.h"
#include "ui/add_progress_dialog.h"
#include "ui/playlist_delegate.h"
#include "ui/playlist_font_dialog.h"
#include "ui/playlist_model.h"
#include "ui/playlist_window.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// Runs the playlist window TForm2 over eight real files in a temporary folder, using mouse and key
// events, menu actions and direct calls. What the window asks of the player lands in opened,
// commands, seeks and releases, and what it asks or tells the user lands in prompter. The window
// works on the fixture's own playlist and state, so a test can change them behind its back. It
// must then call PlaylistChanged() or Paint() before it looks at the result. Painting is part of
// the behaviour tested here: it finds the row of the open file again and corrects the current
// index.
class PlaylistWindowTest : public ::testing::Test {
 protected:
  PlaylistWindowTest() {
    WindowTestApp();
    paths = MakeFiles(dir, 8);
    Fill(playlist, paths);
    window = std::make_unique<TForm2>(playlist, prompter);
    // The window is given the address of state, so later changes to it need no further call.
    window->SetPlaybackState(&state);
    PlaylistWindowCommands commands;
    commands.OpenFile = [this](const std::string& path, const std::string& name) {
      opened.push_back(path);
      openedNames.push_back(name);
    };
    // The local variable commands hides the member of the same name, hence the this-> in the
    // lambda.
    commands.Command = [this](PlaylistCommand c) { this->commands.push_back(c); };
    commands.Seek = [this](int p) { seeks.push_back(p); };
    commands.ReleaseFile = [this] { ++releases; };
    window->SetCommands(commands);
    window->show();
    // Brings the window through its first paint before the test body runs, so that rows are laid
    // out when a test asks for their place.
    Paint();
  }

  // Plays path: the row drawn in red is the one the player has open.
  void Playing(int row) {
    // Only the shared state changes here; the window is not told. Tests paint before they look for
    // the red row or for a corrected index.
    state.CurrentFilePath = playlist.FilePathAt(row);
    state.CurrentDisplayName = playlist.At(row).DisplayName;
  }
  // A paint of the list, as the screen would do it.
  QImage Paint() {
    // Pending resizes and layouts are dealt with first, then grab() renders the viewport whether
    // or not a repaint is due. The picture has the viewport's coordinates, the same that
    // visualRect() gives.
    QApplication::processEvents();
    return window->list()->viewport()->grab().toImage();
  }
  QWidget* Viewport() const { return window->list()->viewport(); }
  QPoint RowCentre(int row) const {
    return window->list()->visualRect(window->model()->index(row)).center();
  }
  // The colour of the row's text: the reddest or darkest pixel of its left part.
  bool RowIsRed(const QImage& image, int row) const {
    // One pixel is enough, sought from 2 to 79 pixels right of the row's left edge. Pure red (255,
    // 0, 0) counts; black text fails on its red part, and a pale edge pixel such as (255, 150,
    // 150) on its green and blue.
    const QRect r = window->list()->visualRect(window->model()->index(row));
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left() + 2; x < r.left() + 80; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return true;
      }
    }
    return false;
  }
  // Gives -1 when no row has the path, which the tests use to show that a row has left the list.
  int IndexOfPath(const std::string& path) const {
    for (int i = 0; i < playlist.Count(); ++i) {
      if (playlist.FilePathAt(i) == path) return i;
    }
    return -1;
  }

  TempDir dir;
  std::vector<std::string> paths;
  // The window uses the playlist, the state and the prompter for as long as it lives. They are
  // declared before it so that they are destroyed after it.
  Playlist playlist;
  PlaybackState state;
  AnsweringPrompter prompter;
  std::unique_ptr<TForm2> window;
  std::vector<std::string> opened, openedNames;
  std::vector<PlaylistCommand> commands;
  std::vector<int> seeks;
  int releases = 0;
};

TEST_F(PlaylistWindowTest, DraggingTheRedRowFromTwoToFive) {
  Playing(2);
  playlist.SetCurrentIndex(2);
  // The pointer first arrives without a button, as a real one would, and only then presses.
  MoveTo(Viewport(), RowCentre(2), Qt::NoButton);
  Press(Viewport(), RowCentre(2));
  // One move for each row passed, so the row travels in steps: 2 to 3, 3 to 4, 4 to 5.
  for (int row : {3, 4, 5}) MoveTo(Viewport(), RowCentre(row));
  Release(Viewport(), RowCentre(5));
  EXPECT_EQ(playlist.CurrentIndex(), 5);
  EXPECT_EQ(playlist.FilePathAt(5), paths[2]);
  // The rows passed over each move up by one, so row 2 now holds paths[3] and row 4 holds
  // paths[5].
  for (int row : {2, 3, 4}) EXPECT_EQ(playlist.FilePathAt(row), paths[row + 1]);
  const QImage image = Paint();
  EXPECT_TRUE(RowIsRed(image, 5));
  EXPECT_FALSE(RowIsRed(image, 2));
  // Asked again after the paint, which looks up the open file and must arrive at the same row.
  EXPECT_EQ(playlist.CurrentIndex(), 5);
  EXPECT_EQ(window->SelectedRows(), (std::vector<int>{5}));
}

TEST_F(PlaylistWindowTest, DoubleClickPlaysAndTheNextMoveDoesNotDrag) {
  MoveTo(Viewport(), RowCentre(3), Qt::NoButton);
  DoubleClick(Viewport(), RowCentre(3));
  EXPECT_EQ(opened, (std::vector<std::string>{paths[3]}));
  EXPECT_EQ(openedNames, (std::vector<std::string>{playlist.At(3).DisplayName}));
  EXPECT_EQ(playlist.CurrentIndex(), 3);
  // Pressing and moving over two rows would normally drag row 3. After a double-click the files
  // must stay where they are.
  Press(Viewport(), RowCentre(3));
  MoveTo(Viewport(), RowCentre(4));
  MoveTo(Viewport(), RowCentre(5));
  Release(Viewport(), RowCentre(5));
  EXPECT_EQ(playlist.FilePathAt(3), paths[3]);
  EXPECT_EQ(playlist.FilePathAt(4), paths[4]);
  // A double-click below the last row plays nothing.
  window->resize(430, 600);
  DoubleClick(Viewport(), {20, Viewport()->height() - 3});
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PlaylistWindowTest, DeletingRowsZeroAndThreeWithTheCurrentRowAtThree) {
  struct Case {
    int Current;
    int CurrentBeforePaint;
    int CurrentAfterPaint;
  };
  // The current file at row 3 goes with its row; one at row 4 is found at 2.
  const Case cases[] = {{3, 2, 2}, {4, 4, 2}};
  for (const Case& c : cases) {
    // The case before has removed two rows, so each case starts from a fresh list of eight.
    playlist.Clear();
    Fill(playlist, paths);
    window->PlaylistChanged();
    Playing(c.Current);
    playlist.SetCurrentIndex(c.Current);
    window->SetSelectedRows({0, 3});
    Key(window->list(), Qt::Key_Delete);
    EXPECT_EQ(playlist.Count(), 6);
    // If the current file itself is deleted, the index moves from 3 to 2 at once. If it survives,
    // the index is still 4 after the deletion, and the paint then finds the file at row 2, because
    // two rows above it have gone.
    EXPECT_EQ(playlist.CurrentIndex(), c.CurrentBeforePaint);
    Paint();
    EXPECT_EQ(playlist.CurrentIndex(), c.CurrentAfterPaint);
    EXPECT_EQ(window->model()->rowCount(), 6);
  }
}

TEST_F(PlaylistWindowTest, DeletingEveryRowLeavesCurrentIndexZero) {
  playlist.SetCurrentIndex(5);
  window->list()->selectAll();
  window->toolBarControl(ToolBarControl::DeleteSelected)->setFocus();
  static_cast<QAbstractButton*>(window->toolBarControl(ToolBarControl::DeleteSelected))->click();
  EXPECT_TRUE(playlist.Empty());
  // An empty list has the current index 0, not -1, so code that uses the index must check for an
  // empty list first.
  EXPECT_EQ(playlist.CurrentIndex(), 0);
  EXPECT_TRUE(playlist.PlayedFlags().empty());
  EXPECT_EQ(window->model()->rowCount(), 0);
  // Nothing is compared after this: the paint only has to get through a list without rows.
  Paint();
}

TEST_F(PlaylistWindowTest, EnterPlaysTheFileAndEndsADrag) {
  Key(window->list(), Qt::Key_Return);
  // Enter goes out as a PlayFile command, for the player to carry out.
  EXPECT_EQ(commands, (std::vector<PlaylistCommand>{PlaylistCommand::PlayFile}));
  EXPECT_TRUE(window->drag().JustPlayed());
}

// The list's short cuts, typed into the window with the list focused:
// Ctrl+W and Ctrl+Q the speed, Ctrl+S, Ctrl+L and Ctrl+C the aspect; the
// letters alone or with another modifier are no command. The menu shows them.
TEST_F(PlaylistWindowTest, ListShortCutsChangeTheSpeedAndTheAspect) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<PlaylistCommand> expected;
  };
  const Case cases[] = {
      {Qt::Key_W, Qt::ControlModifier, {PlaylistCommand::SpeedUp}},
      {Qt::Key_Q, Qt::ControlModifier, {PlaylistCommand::SpeedDown}},
      {Qt::Key_S, Qt::ControlModifier, {PlaylistCommand::AspectStretch}},
      {Qt::Key_L, Qt::ControlModifier, {PlaylistCommand::AspectLetterBox}},
      {Qt::Key_C, Qt::ControlModifier, {PlaylistCommand::AspectCrop}},
      {Qt::Key_W, Qt::NoModifier, {}},
      {Qt::Key_Q, Qt::ShiftModifier, {}},
      {Qt::Key_S, Qt::NoModifier, {}},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {}},
  };
  // Short cuts are matched only in an active window, and these belong to the list, so both the
  // activation and the focus must be in place before the first key.
  window->activateWindow();
  window->list()->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    commands.clear();
    // The key is sent to the native window and not to the list widget, so it takes Qt's way
    // through the short cut handling as a typed key does.
    QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
    EXPECT_EQ(commands, c.expected);
  }
  const std::pair<WindowText, const char*> shown[] = {{WindowText::Stetch1, "Ctrl+S"},
                                                      {WindowText::LetterBox1, "Ctrl+L"},
                                                      {WindowText::Crop1, "Ctrl+C"}};
  for (const auto& [item, keys] : shown)
    EXPECT_EQ(window->menuAction(item)->shortcut().toString().toStdString(), keys);
}

TEST_F(PlaylistWindowTest, SortingWithTheCurrentFileAtRowSeven) {
  TempDir other;
  playlist.Clear();
  // Capitals and small letters are mixed on purpose: by plain character codes "Charlie" and "Golf"
  // would come before "apple".
  std::vector<std::string> names = {"delta",   "Alpha", "echo", "Charlie",
                                    "foxtrot", "bravo", "Golf", "apple"};
  std::vector<std::string> files;
  for (const std::string& n : names) files.push_back(other.Write(n + ".avi", "x"));
  Fill(playlist, files);
  window->PlaylistChanged();
  Playing(7);  // "apple"
  playlist.SetCurrentIndex(7);
  window->SortList();
  std::vector<std::string> order;
  for (const PlaylistEntry& e : playlist.Entries()) {
    order.push_back(std::filesystem::path(e.FilePath).stem().string());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "apple", "bravo", "Charlie", "delta", "echo",
                                             "foxtrot", "Golf"}));
  // The open file moved from row 7 to row 1. The paint finds it there, so the index is read only
  // afterwards.
  const QImage image = Paint();
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  EXPECT_TRUE(RowIsRed(image, 1));
  EXPECT_FALSE(RowIsRed(image, 7));
}

TEST_F(PlaylistWindowTest, ToolBarAtNarrowWidths) {
  // 417 is the smallest width the window allows. There the check box gives way while the colour
  // control stays; at 430 both have room.
  window->resize(417, 240);
  QApplication::processEvents();
  EXPECT_TRUE(window->stripCheckBox()->isHidden());
  EXPECT_FALSE(window->toolBarControl(ToolBarControl::ColourControl)->isHidden());
  EXPECT_EQ(window->scrollBar()->width(), 417 - 24);
  window->resize(430, 240);
  QApplication::processEvents();
  EXPECT_FALSE(window->stripCheckBox()->isHidden());
  EXPECT_EQ(window->minimumSize(), QSize(417, 101));
}

TEST_F(PlaylistWindowTest, CaptionFollowsThePositionBarAndAHandMoveSeeks) {
  Playing(1);
  // Length and position are in tenths of a second: 650 is 65 s, shown as 0:01:05, and 2000 is 200
  // s, shown as 0:03:20.
  window->SetPlaylistScrollBar(2000, 650);
  const std::string name = playlist.At(1).DisplayName;
  EXPECT_EQ(window->CaptionText(), name + "  0:01:05/0:03:20");
  EXPECT_EQ(window->windowTitle().toStdString(), name + "  0:01:05/0:03:20");
  // A move made by the program must not come back as a seek, or playback would keep jumping to its
  // own position.
  EXPECT_TRUE(seeks.empty());
  // triggerAction() stands for a move by hand. A single step takes 650 to 651, and that value goes
  // out as the seek.
  window->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(seeks, (std::vector<int>{651}));
  window->SetInitialCaption("Main");
  EXPECT_EQ(window->CaptionText(), "Main - Tandomo v6.175");
}

TEST_F(PlaylistWindowTest, TextsFromFilesAreShownAsPlainText) {
  const std::string path = dir.Write("<b>bold</b> & co.avi", "x");
  ASSERT_TRUE(playlist.AddFile(path).ok());
  window->PlaylistChanged();
  const QModelIndex last = window->model()->index(playlist.Count() - 1);
  EXPECT_EQ(last.data().toString().toStdString(), playlist.At(playlist.Count() - 1).DisplayName);
  // Qt shows a tool tip that looks like HTML as rich text, so the name must be escaped there. The
  // row's own text and the window title carry it unescaped.
  EXPECT_TRUE(last.data(Qt::ToolTipRole).toString().contains("&lt;b&gt;bold&lt;/b&gt; &amp; co"));
  window->SetCaption("<i>x</i>");
  EXPECT_EQ(window->windowTitle(), "<i>x</i>");
}

// Adds what the tests of deleting from the disk share. The command works on the row under the
// popup menu, not on the selection, so a test first opens the menu at a row with PopupOn().
// Failing() builds disk operations whose removal fails, which leaves the files in place.
class DeleteFromHddTest : public PlaylistWindowTest {
 protected:
  // The messages in Ukrainian, as the user who chose it reads them; the
  // design texts come back afterwards.
  ScopedTexts ukrainian_{1};
  void PopupOn(int row) { window->OpenPopupMenuAt(RowCentre(row), false); }
  // Everything but Remove and ClearReadOnly stays real. The argument decides which of the two
  // failure messages the user gets: false for the refused write permission, true for a removal
  // that fails without a known reason.
  DiskOperations Failing(bool chmodOk) {
    DiskOperations ops = RealDiskOperations();
    ops.Remove = [](const std::string&) { return false; };
    ops.ClearReadOnly = [chmodOk](const std::string&) { return chmodOk; };
    return ops;
  }
};

TEST_F(DeleteFromHddTest, DeletesTheFileAndItsRow) {
  // Two rows are selected but the menu is opened on row 2, so one question is asked and one file
  // goes.
  window->SetSelectedRows({1, 2});
  PopupOn(2);
  EXPECT_EQ(window->PopupRow(), 2);
  window->menuAction(WindowText::DeleteFromHDD1)->trigger();
  EXPECT_EQ(prompter.questions,
            (std::vector<std::string>{
                "Ви справді хочете стерти цей файл з вашого ЖОСТКОГО диску НАЗАВЖДИ?"}));
  EXPECT_FALSE(std::filesystem::exists(paths[2]));
  // Only the row of the deleted file leaves the list.
  EXPECT_EQ(playlist.Count(), 7);
  EXPECT_EQ(IndexOfPath(paths[1]), 1);
  EXPECT_EQ(IndexOfPath(paths[2]), -1);
  // The file could be opened for writing, so the player was not asked to let go of it.
  EXPECT_EQ(releases, 0);
}

TEST_F(DeleteFromHddTest, AnAddressIsNotAskedAboutAndStays) {
  ASSERT_TRUE(playlist.AddFile("http://127.0.0.1:8000/clip.avi").ok());
  window->PlaylistChanged();
  // The address was appended after rows 0 to 7, which makes it row 8.
  PopupOn(8);
  ASSERT_EQ(window->PopupRow(), 8);
  window->menuAction(WindowText::DeleteFromHDD1)->trigger();
  EXPECT_TRUE(prompter.questions.empty());
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(playlist.Count(), 9);
  EXPECT_EQ(releases, 0);
}

TEST_F(DeleteFromHddTest, AReadOnlyFileIsDeleted) {
  // Mode 0444 takes the write permission away from everyone. The deletion has to cope with that
  // without reporting a failure.
  ASSERT_EQ(::chmod(paths[4].c_str(), 0444), 0);
  PopupOn(4);
  window->DeleteFromHdd();
  EXPECT_FALSE(std::filesystem::exists(paths[4]));
  EXPECT_EQ(IndexOfPath(paths[4]), -1);
}

TEST_F(DeleteFromHddTest, CancelOrNoRowChangesNothing) {
  prompter.answer = false;
  PopupOn(1);
  window->DeleteFromHdd();
  // Back to yes, so that in the next two attempts it is the lack of a row, and not a refusal, that
  // stops the deletion.
  prompter.answer = true;
  window->resize(430, 600);
  window->OpenPopupMenuAt({20, Viewport()->height() - 3}, false);  // below the last row
  // Below the last row the popup row is 8, one past the end of a list of 8; outside the list it is
  // -1. The command has to turn down both values.
  EXPECT_EQ(window->PopupRow(), 8);
  window->DeleteFromHdd();
  window->OpenPopupMenuAt({-5, -5}, false);  // outside the list
  EXPECT_EQ(window->PopupRow(), -1);
  window->DeleteFromHdd();
  EXPECT_EQ(playlist.Count(), 8);
  for (const std::string& p : paths) EXPECT_TRUE(std::filesystem::exists(p));
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DeleteFromHddTest, FailuresAreReportedAndTheListStays) {
  const std::pair<bool, const char*> cases[] = {
      {false, "Не можу отримати дозвіл на запис, це часом не компакт диск?"},
      {true, "Я не знаю чому, але Tandomo не зміг видалити файл :-("}};
  for (const auto& [chmodOk, message] : cases) {
    // The prompter collects messages over the whole test, so the one from the case before must go.
    prompter.messages.clear();
    window->SetDiskOperations(Failing(chmodOk));
    PopupOn(3);
    window->DeleteFromHdd();
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{message}));
    EXPECT_EQ(playlist.Count(), 8);
    EXPECT_TRUE(std::filesystem::exists(paths[3]));
  }
}

TEST_F(DeleteFromHddTest, TheFileThePlayerHoldsIsReleasedFirst) {
  DiskOperations ops = RealDiskOperations();
  // A file that cannot be opened for reading and writing counts as held by the player. The window
  // then asks once for its release and deletes it, although this stub goes on answering false.
  ops.OpenReadWrite = [](const std::string&) { return false; };
  window->SetDiskOperations(ops);
  PopupOn(0);
  window->DeleteFromHdd();
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(std::filesystem::exists(paths[0]));
}

TEST_F(PlaylistWindowTest, SaveAndLoadThroughTheDialogs) {
  PlaylistDialogs dialogs;
  std::string chosen = dir.File("saved");
  dialogs.ChoosePlaylistToSave = [&chosen] { return chosen; };
  dialogs.ChoosePlaylistToLoad = [&chosen] { return chosen; };
  window->SetDialogs(dialogs);
  window->SaveListFromDialog();
  ASSERT_TRUE(std::filesystem::exists(dir.File("saved.m4u")));
  // The name came without an extension and got .m4u. Each entry takes a record of 1122 bytes, so
  // eight entries make 8976.
  EXPECT_EQ(std::filesystem::file_size(dir.File("saved.m4u")), 8u * 1122u);
  // The dialog lambdas hold chosen by reference, so assigning it changes what the next dialog
  // answers.
  chosen = dir.File("saved.m4u");
  playlist.MarkPlayed(0);
  // Taking a row out makes the list differ from the saved one. A load that appended would end with
  // 7 + 8 = 15 rows instead of 8.
  window->SetSelectedRows({0});
  static_cast<QAbstractButton*>(window->toolBarControl(ToolBarControl::DeleteSelected))->click();
  window->LoadListFromDialog();  // replaces the list
  ASSERT_EQ(playlist.Count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(playlist.FilePathAt(i), paths[static_cast<size_t>(i)]);
  EXPECT_EQ(playlist.PlayedFlags(), std::vector<bool>(8, false));
  EXPECT_EQ(window->model()->rowCount(), 8);
  // A name ending in ".M4U" is kept as it is.
  chosen = dir.File("upper.M4U");
  window->SaveListFromDialog();
  EXPECT_TRUE(std::filesystem::exists(dir.File("upper.M4U")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("upper.M4U.m4u")));
}

// A 400-byte Cyrillic path, dropped on the list, saved with "save list" and
// loaded again, stays whole.
TEST_F(PlaylistWindowTest, LongCyrillicPathsStayWholeThroughDropSaveAndLoad) {
  const std::string clip = test::WriteLongCyrillicFile(dir.path(), "Кино - Звезда.avi", "x");
  // Makes sure that the helper gave a path long enough for the test to mean something.
  ASSERT_GE(clip.size(), 400u);
  window->AddDroppedPaths({clip});
  EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
  ASSERT_EQ(playlist.Count(), 9);
  EXPECT_EQ(playlist.FilePathAt(8), clip);

  PlaylistDialogs dialogs;
  const std::string chosen = dir.File("long.m4u");
  dialogs.ChoosePlaylistToSave = [&chosen] { return chosen; };
  dialogs.ChoosePlaylistToLoad = [&chosen] { return chosen; };
  window->SetDialogs(dialogs);
  window->SaveListFromDialog();
  // The long path takes a record of the same size as the short ones: 9 records of 1122 bytes are
  // 10098.
  EXPECT_EQ(std::filesystem::file_size(chosen), 9u * 1122u);
  playlist.Clear();
  window->LoadListFromDialog();
  EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
  ASSERT_EQ(playlist.Count(), 9);
  EXPECT_EQ(playlist.FilePathAt(8), clip);
  EXPECT_EQ(playlist.FilePathAt(0), paths[0]);
}

TEST_F(PlaylistWindowTest, AddingFilesStopsAtAFileThatCannotBeOpened) {
  PlaylistDialogs dialogs;
  const std::string a = dir.Write("new a.avi", "x");
  const std::string b = dir.Write("new b.avi", "x");
  dialogs.ChooseMediaFiles = [&] {
    // The missing file stands in the middle: the one before it is added, the one after it is not
    // tried, and there is a single message.
    return std::vector<std::string>{a, dir.File("missing.avi"), b};
  };
  window->SetDialogs(dialogs);
  playlist.MarkPlayed(2);
  window->AddFilesFromDialog();
  EXPECT_EQ(playlist.Count(), 9);
  EXPECT_EQ(playlist.FilePathAt(8), a);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // Row 2 was marked as played before. Adding files clears the marks of the whole list, not only
  // those of the new rows.
  EXPECT_EQ(playlist.PlayedFlags(), std::vector<bool>(9, false));
  EXPECT_EQ(window->model()->rowCount(), 9);
  EXPECT_TRUE(opened.empty());  // nothing starts playing
}

TEST_F(PlaylistWindowTest, CancellingALongAdditionKeepsWhatWasAdded) {
  TempDir folder;
  const std::vector<std::string> many = MakeFiles(folder, 30, "many ");
  window->SetProgressDelayMs(0);
  // The Cancel button is pressed as soon as the dialog takes events.
  QTimer::singleShot(0, [this] {
    auto* dialog = window->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->cancel();
  });
  window->AddFiles(many);
  const int added = playlist.Count() - 8;
  // How many files get in before Cancel depends on timing. Only the bounds are fixed: at least
  // one, and fewer than all 30.
  EXPECT_GE(added, 1);
  EXPECT_LT(added, 30);
  for (int i = 0; i < added; ++i) {
    EXPECT_EQ(playlist.FilePathAt(8 + i), many[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(window->model()->rowCount(), playlist.Count());
  EXPECT_EQ(window->findChild<QProgressDialog*>(), nullptr);
  EXPECT_TRUE(prompter.messages.empty());
}

// A long list is loaded on a worker thread: the window goes on taking events
// (here the press on Cancel) while the entries are built, and what was built
// before Cancel replaces the list in file order.
TEST_F(PlaylistWindowTest, CancellingALongLoadKeepsTheEntriesBuiltBefore) {
  constexpr int kRecords = 30000;
  Playlist big;
  // The eight files are repeated in turn, so entry i must be paths[i % 8]: entry 13, for example,
  // is paths[5]. The check after the load relies on this.
  for (int i = 0; i < kRecords; ++i)
    ASSERT_TRUE(big.AddFile(paths[static_cast<size_t>(i % 8)]).ok());
  const std::string list = dir.File("big.m4u");
  ASSERT_TRUE(big.SavePlaylistFile(list).ok());
  window->SetProgressDelayMs(0);
  bool cancelled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The dialog appears at a moment the test cannot know, so the timer looks for it every
    // millisecond. The flag makes sure that it is cancelled once.
    if (auto* dialog = window->findChild<QProgressDialog*>(); dialog && !cancelled) {
      cancelled = true;
      dialog->cancel();
    }
  });
  poll.start(1);
  window->LoadList(list);
  poll.stop();
  EXPECT_TRUE(cancelled);
  // The number loaded depends on timing and may even be 0. The test asks that it is below the full
  // count and that what is there is in file order.
  const int loaded = playlist.Count();
  EXPECT_LT(loaded, kRecords);
  for (int i = 0; i < loaded; ++i)
    ASSERT_EQ(playlist.FilePathAt(i), paths[static_cast<size_t>(i % 8)]);
  EXPECT_EQ(window->model()->rowCount(), loaded);
  EXPECT_EQ(playlist.PlayedFlags(), std::vector<bool>(static_cast<size_t>(loaded), false));
  EXPECT_EQ(window->findChild<QProgressDialog*>(), nullptr);
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PlaylistWindowTest, LoadingStopsAtAFileThatIsGone) {
  const std::string list = dir.File("list.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(list).ok());
  std::filesystem::remove(paths[3]);
  window->LoadList(list);
  // Rows 0 to 2 stay, the load ends at the missing paths[3], and the files after it are left out
  // although they exist.
  ASSERT_EQ(playlist.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(playlist.FilePathAt(i), paths[static_cast<size_t>(i)]);
  EXPECT_EQ(window->model()->rowCount(), 3);
  EXPECT_EQ(prompter.messages, (std::vector<std::string>{"Cannot open file " + paths[3]}));
}

TEST_F(PlaylistWindowTest, AddingAFolderScansIt) {
  TempDir folder;
  MakeFiles(folder, 3, "scan ");
  PlaylistDialogs dialogs;
  dialogs.ChooseFolder = [&folder] { return folder.path(); };
  window->SetDialogs(dialogs);
  window->AddFolderFromDialog();
  EXPECT_EQ(playlist.Count(), 11);
  EXPECT_EQ(window->model()->rowCount(), 11);
}

TEST_F(PlaylistWindowTest, EditFontSetsTheRowHeightAfterTheTimer) {
  QFont big("DejaVu Sans");
  big.setPointSize(30);
  PlaylistDialogs dialogs;
  dialogs.ChooseFont = [&big](const QFont&, const QColor& colour) {
    return std::optional<PlaylistFontChoice>({big, colour});
  };
  window->SetDialogs(dialogs);
  const int before = window->delegate()->RowHeight();
  window->EditFont();
  EXPECT_TRUE(window->rowHeightTimer()->isActive());
  EXPECT_EQ(window->rowHeightTimer()->interval(), 100);
  // The new height is not applied at once: until the 100 ms timer fires, the rows keep the old
  // one.
  EXPECT_EQ(window->delegate()->RowHeight(), before);
  // A generous limit: a slow machine waits longer, a timer that never fires fails.
  QElapsedTimer waited;
  waited.start();
  while (window->rowHeightTimer()->isActive() && waited.elapsed() < 10'000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  ASSERT_FALSE(window->rowHeightTimer()->isActive()) << "the row height timer never fired";
  EXPECT_EQ(window->delegate()->RowHeight(), QFontMetrics(big).height() + 2);
  // Row 1 starts where row 0 ends, so its top shows that the view itself has taken the new height,
  // not only the delegate.
  EXPECT_EQ(window->list()->visualRect(window->model()->index(1)).top(),
            QFontMetrics(big).height() + 2);
  Settings settings;
  window->Collect(settings);
  EXPECT_EQ(settings.PlaylistFontName, "DejaVu Sans");
  EXPECT_EQ(settings.PlaylistFontSize, 30);
}

// "Edit Font" chooses the list's text colour with its font: the dialog's
// colour button, then OK, reaches Tmp.cnf line 18 (red 255 is 255); a choice
// that keeps the colour keeps the stored system colour value.
TEST_F(PlaylistWindowTest, EditFontChoosesTheTextColourToo) {
  struct Case {
    const char* name;
    std::optional<QColor> picked;  // what the colour button's chooser gives
    int32_t stored;
  };
  // Red is the lowest byte of the stored number and blue the third: 255 for red, 255 * 65536 =
  // 16711680 for blue. With the colour dialog cancelled, the value set by Apply() must come back
  // unchanged.
  const Case cases[] = {
      {"red picked", QColor(255, 0, 0), 255},
      {"blue picked", QColor(0, 0, 255), 16711680},
      {"colour dialog cancelled", std::nullopt, -2147483640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Apply(Settings{});  // the system window-text colour
    PlaylistDialogs dialogs;
    dialogs.ChooseFont = [&c](const QFont& font, const QColor& colour) {
      PlaylistFontDialog dialog(font, colour);
      dialog.SetColourChooser(
          [&c](const QColor&, QWidget*) -> std::optional<QColor> { return c.picked; });
      // The click runs the chooser before it returns, so Choice() on the next line already holds
      // the picked colour.
      dialog.colourButton()->click();
      return std::optional<PlaylistFontChoice>(dialog.Choice());
    };
    window->SetDialogs(dialogs);
    window->EditFont();
    Settings settings;
    window->Collect(settings);
    EXPECT_EQ(settings.PlaylistFontColor, c.stored);
  }
}

TEST_F(PlaylistWindowTest, SettingsKeepTheChosenFontName) {
  Settings in;
  in.PlaylistFontName = "Comic Sans MS";
  in.PlaylistFontSize = 14;
  in.PlaylistFontBold = true;
  in.PlaylistWidth = 500;
  window->Apply(in);
  QApplication::processEvents();
  Settings out;
  window->Collect(out);
  // The name asked for is saved even where the font is not installed. Storing the substitute's
  // name would lose the user's choice.
  EXPECT_EQ(out.PlaylistFontName, "Comic Sans MS");
  EXPECT_EQ(out.PlaylistFontSize, 14);
  EXPECT_TRUE(out.PlaylistFontBold);
  EXPECT_EQ(out.PlaylistWidth, 500);
  // Some installed face stands in for it.
  EXPECT_FALSE(QFontInfo(window->playlistFont()).family().isEmpty());
}

TEST_F(PlaylistWindowTest, ChangesMadeElsewhereReachTheList) {
  ASSERT_TRUE(playlist.RemoveAt(0).ok());
  // The playlist was changed directly, so the model first has a difference to take over and
  // returns true. The second call finds both equal and returns false.
  EXPECT_TRUE(window->model()->Sync());
  EXPECT_EQ(window->model()->rowCount(), 7);
  EXPECT_FALSE(window->model()->Sync());
}

}  // namespace
}  // namespace tandomo

namespace tandomo {
namespace {

using namespace tandomo::test;

TEST_F(PlaylistWindowTest, FirstPaintMovesTheWindowAndRestoresOnce) {
  Playlist other;
  // The fixture's own window has already been painted, so a new one is needed to see a first
  // paint.
  TForm2 fresh(other, prompter);
  int restores = 0;
  PlaylistWindowCommands commands;
  commands.FirstPaint = [&restores] { ++restores; };
  fresh.SetCommands(commands);
  fresh.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Asks for one more paint, which must not run the FirstPaint hook again.
  fresh.update();
  QApplication::processEvents();
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(fresh.pos(), QPoint(214 - 100, 140 - 100));
  EXPECT_EQ(fresh.delegate()->RowHeight(), QFontMetrics(fresh.playlistFont()).height() + 2);
}

// A link dropped from a browser: an address of the schemes the player opens
// is added as it stands; other schemes, and files of other hosts, are left
// out.
TEST_F(PlaylistWindowTest, ADroppedAddressIsAddedAsItStands) {
  const std::string file = dir.Write("local.avi", "x");
  QMimeData mime;
  // Of the five addresses the ftp one and the file of another host drop out. The other three keep
  // their order, and %20 stays encoded, since decoding it would change the address.
  mime.setUrls({QUrl("http://127.0.0.1:8000/live"),
                QUrl::fromLocalFile(QString::fromStdString(file)), QUrl("ftp://host/clip.avi"),
                QUrl("file://otherhost/clip.avi"), QUrl("https://host/watch?v=a%20b")});
  const std::vector<std::string> expected = {"http://127.0.0.1:8000/live", file,
                                             "https://host/watch?v=a%20b"};
  EXPECT_EQ(DroppedPaths(&mime), expected);
  const int before = playlist.Count();
  window->AddDroppedPaths(DroppedPaths(&mime));
  ASSERT_EQ(playlist.Count(), before + 3);
  EXPECT_EQ(playlist.FilePathAt(before), "http://127.0.0.1:8000/live");
  EXPECT_EQ(playlist.At(before).DisplayName, "http://127.0.0.1:8000/live");
  EXPECT_EQ(playlist.FilePathAt(before + 2), "https://host/watch?v=a%20b");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(window->model()->rowCount(), before + 3);
}

// Ctrl+V in the list adds what the clipboard holds: its addresses and
// absolute paths, one a line; other text is left out.
TEST_F(PlaylistWindowTest, CtrlVAddsTheClipboardsAddressesAndPaths) {
  const std::string file = dir.Write("pasted.avi", "x");
  QGuiApplication::clipboard()->setText(QString::fromStdString(
      "rtsp://camera/stream\n  " + file + "  \nsome words\nfile:///etc/passwd\n"));
  window->activateWindow();
  window->list()->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const int before = playlist.Count();
  QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(playlist.Count(), before + 2);
  EXPECT_EQ(playlist.FilePathAt(before), "rtsp://camera/stream");
  EXPECT_EQ(playlist.FilePathAt(before + 1), file);
  EXPECT_TRUE(commands.empty()) << "Ctrl+V ran a command of its own";
  EXPECT_TRUE(opened.empty());
}

// "Open address…" starts from the clipboard's address, appends what was
// typed and plays it; a text that is no address is refused with a message.
TEST_F(PlaylistWindowTest, OpenAddressStartsFromTheClipboardAndPlays) {
  QGuiApplication::clipboard()->setText("  http://127.0.0.1:8000/clip.mp4 ");
  std::vector<std::string> offered;
  std::string answer = "http://127.0.0.1:8000/clip.mp4";
  PlaylistDialogs dialogs;
  // Both variables are held by reference: each prefill is recorded, and the second half of the
  // test changes the answer.
  dialogs.AskAddress = [&](const std::string& prefill) -> std::optional<std::string> {
    offered.push_back(prefill);
    return answer;
  };
  window->SetDialogs(dialogs);
  const int before = playlist.Count();
  QAction* item = window->openAddressAction();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(window->popupMenu()->actions().contains(item));
  item->trigger();
  ASSERT_EQ(playlist.Count(), before + 1);
  EXPECT_EQ(playlist.FilePathAt(before), answer);
  // Unlike files that are dropped or pasted, the address typed here becomes the current row and is
  // opened at once.
  EXPECT_EQ(playlist.CurrentIndex(), before);
  EXPECT_EQ(opened, std::vector<std::string>{answer});
  EXPECT_EQ(offered, std::vector<std::string>{"http://127.0.0.1:8000/clip.mp4"});

  QGuiApplication::clipboard()->setText("just some text");
  answer = "file:///etc/passwd";
  item->trigger();
  EXPECT_EQ(offered.back(), "");
  EXPECT_EQ(playlist.Count(), before + 1);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0], FillText(Texts().Text(Msg::MsgNotAnAddress), {answer}));
  EXPECT_EQ(opened.size(), 1u);

  for (int language : {0, 1}) {
    window->ApplyLanguage(language);
    EXPECT_EQ(item->text().toStdString(), *LanguageText(Msg::TextOpenAddressItem, language));
  }
}

TEST_F(PlaylistWindowTest, DroppedPathsAreAddedWithoutPlaying) {
  TempDir folder;
  MakeFiles(folder, 2, "dropped ");
  const std::string file = dir.Write("single.avi", "x");
  playlist.MarkPlayed(0);
  window->AddDroppedPaths({folder.path(), file});
  EXPECT_EQ(playlist.Count(), 11);
  // Paths are taken in the order of the drop: the folder's two files become rows 8 and 9, the
  // single file row 10.
  EXPECT_EQ(playlist.FilePathAt(10), file);
  EXPECT_EQ(playlist.PlayedFlags(), std::vector<bool>(11, false));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(window->model()->rowCount(), 11);
}

}  // namespace
}  // namespace tandomo

namespace tandomo {
namespace {

using namespace tandomo::test;

TEST_F(PlaylistWindowTest, PopupMenuHasEveryItemAndClearEmptiesTheList) {
  // Walks the WindowText values from Play1 to FontEdit1, both included, so each value between them
  // must have a menu action that carries its design text.
  for (int i = static_cast<int>(WindowText::Play1); i <= static_cast<int>(WindowText::FontEdit1);
       ++i) {
    QAction* action = window->menuAction(static_cast<WindowText>(i));
    ASSERT_NE(action, nullptr) << i;
    EXPECT_EQ(action->text().toStdString(), WindowTextFormsOf(static_cast<WindowText>(i)).Design);
  }
  window->SetSpeedCaption("Speed (150%)");
  QStringList top;
  for (QAction* a : window->popupMenu()->actions()) top << a->text();
  EXPECT_TRUE(top.contains("Speed (150%)")) << top.join("|").toStdString();
  window->menuAction(WindowText::Up2)->trigger();
  EXPECT_EQ(commands, (std::vector<PlaylistCommand>{PlaylistCommand::ZoomHigher}));
  // A current row other than 0 is set first, so that the 0 after Clear shows a real reset.
  playlist.SetCurrentIndex(4);
  window->menuAction(WindowText::Clear1)->trigger();
  EXPECT_TRUE(playlist.Empty());
  EXPECT_EQ(playlist.CurrentIndex(), 0);
  EXPECT_EQ(window->model()->rowCount(), 0);
}

}  // namespace
}  // namespace tandomo
