// The playlist window's arithmetic and list editing: tool bar controls that
// fit, row height, popup row, deleting rows, dragging rows, deleting a file
// from the disk, the caption and the playlist file name.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ui_layout/playlist_rows.h"
#include "core/ui_layout/playlist_window_layout.h"
#include "core/ui_layout/position_caption.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace tandomo {
namespace {

using test::TempDir;

// A playlist of n small files named r0.avi, r1.avi, ...
struct Rows {
  // Failures here use EXPECT because gtest's ASSERT macros return from the function, which a
  // constructor does not allow. A file that cannot be added therefore fails the test but lets it
  // run on.
  explicit Rows(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string path = dir.Write("r" + std::to_string(i) + ".avi", "x");
      EXPECT_TRUE(playlist.AddFile(path).ok());
    }
    // The flags are reset after the last file is in, so tests that mark or count them start from a
    // known state.
    EXPECT_TRUE(playlist.ResetPlayedFlags().ok());
  }
  // The file numbers in row order.
  std::vector<int> Order() const {
    // The order is read from the file names, not from the positions: "r3.avi" has the stem "r3",
    // and dropping its first letter gives 3. A name without a number after that letter would make
    // stoi throw.
    std::vector<int> order;
    for (const PlaylistEntry& e : playlist.Entries()) {
      const std::string name = std::filesystem::path(e.FilePath).stem().string();
      order.push_back(std::stoi(name.substr(1)));
    }
    return order;
  }
  // Declared before the playlist, so the folder is made first and outlives the playlist that names
  // files in it.
  TempDir dir;
  Playlist playlist;
};

// A control shows when its right edge is at most the width less 15. At width 430 the limit is 415,
// so an edge at 415 just fits, and at 429 the limit is 414 and it does not.
TEST(PlaylistWindowLayout, ToolBarControlsFitTheWidthLess15) {
  struct Case {
    int Width;
    ToolBarControl Control;
    bool Visible;
  };
  const Case cases[] = {
      {417, ToolBarControl::StripCheckBox, false},  // right edge 415 > 402
      {417, ToolBarControl::ColourControl, true},   // right edge 365
      {430, ToolBarControl::StripCheckBox, true},   // 415 <= 415
      {429, ToolBarControl::StripCheckBox, false}, {300, ToolBarControl::Filters, false},
      {300, ToolBarControl::FullScreen, true},  // 253 <= 285
      {30, ToolBarControl::AddFolder, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolBarControlVisible(c.Control, c.Width), c.Visible)
        << c.Width << " " << static_cast<int>(c.Control);
  }
}

TEST(PlaylistWindowLayout, ToolBarControlsAtTheirPositions) {
  // The table is indexed by the enum's value, so a control added or moved in ToolBarControl needs
  // the same change here.
  const int lefts[kToolBarControlCount] = {2,   24,  48,  70,  93,  117, 141, 163,
                                           185, 207, 231, 257, 280, 335, 370};
  for (int i = 0; i < kToolBarControlCount; ++i) {
    EXPECT_EQ(ToolBarSlotOf(static_cast<ToolBarControl>(i)).Left, lefts[i]) << i;
  }
}

TEST(PlaylistWindowLayout, ScrollBarRowHeightAndPopupRow) {
  // The sampled values put the scroll bar 24 below the window width and the row height 2 above the
  // value given.
  EXPECT_EQ(PlaylistScrollBarWidth(430), 406);
  EXPECT_EQ(PlaylistRowHeight(19), 21);
  // With true, a missing row (-1) turns into 10, one past the last index of ten rows. With false
  // the -1 is passed on unchanged.
  EXPECT_EQ(PopupRowFor(true, 3, 10), 3);
  EXPECT_EQ(PopupRowFor(true, -1, 10), 10);  // below the last row
  EXPECT_EQ(PopupRowFor(false, -1, 10), -1);
}

// Row numbers refer to the list before the call, whatever their order: removing 0 and 3 from six
// files leaves 1, 2, 4, 5. In the last case row 9 is ignored and row 1, named twice, removes a
// single file.
TEST(PlaylistRows, DeletingRows) {
  struct Case {
    int Current;
    std::vector<int> Rows;
    int CurrentAfter;
    std::vector<int> Order;
  };
  const Case cases[] = {
      // The current row 3 is removed: it steps back to 2 until the next paint.
      {3, {0, 3}, 2, {1, 2, 4, 5}},
      {3, {3, 0}, 2, {1, 2, 4, 5}},  // any order
      {4, {0, 3}, 4, {1, 2, 4, 5}},  // rows before it do not move it
      {0, {0}, 0, {1, 2, 3, 4, 5}},  // -1 becomes 0
      {2, {0, 1, 2, 3, 4, 5}, 0, {}},
      {1, {9, 1, 1}, 0, {0, 2, 3, 4, 5}},  // outside the list and repeated
  };
  for (const Case& c : cases) {
    Rows rows(6);
    rows.playlist.SetCurrentIndex(c.Current);
    ASSERT_TRUE(DeleteRows(rows.playlist, c.Rows).ok());
    EXPECT_EQ(rows.playlist.CurrentIndex(), c.CurrentAfter);
    EXPECT_EQ(rows.Order(), c.Order);
    // Flags must shrink together with the entries. Two rows taken from six leave four flags, and a
    // missed removal would pair later flags with the wrong files.
    EXPECT_EQ(rows.playlist.PlayedFlags().size(), c.Order.size());
  }
}

// Marking rows 0 and 2 of four gives true, false, true, false. Deleting row 3 drops the last flag
// and leaves the other three as they were.
TEST(PlaylistRows, DeletingRowsKeepsFlagsAtTheirPositions) {
  Rows rows(4);
  rows.playlist.MarkPlayed(0);
  rows.playlist.MarkPlayed(2);
  ASSERT_TRUE(DeleteRows(rows.playlist, {3}).ok());
  EXPECT_EQ(rows.playlist.PlayedFlags(), (std::vector<bool>{true, false, true}));
}

TEST(PlaylistRows, DraggingTheCurrentRowDownOneRowAtATime) {
  Rows rows(7);
  rows.playlist.SetCurrentIndex(2);
  RowDrag drag;
  // The drag needs a row to start from, and Moved is what records it, so this call has to come
  // before the press.
  ASSERT_TRUE(drag.Moved(rows.playlist, 2).ok());  // pointer over row 2
  drag.Pressed(true);
  // Each step swaps the dragged file with the next one: 0 1 3 2 4 5 6, then 0 1 3 4 2 5 6, then 0
  // 1 3 4 5 2 6. The current index goes along from 2 to 5, so it still names file 2.
  for (int row : {3, 4, 5}) ASSERT_TRUE(drag.Moved(rows.playlist, row).ok());
  drag.Released();
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 1, 3, 4, 5, 2, 6}));
  EXPECT_EQ(rows.playlist.CurrentIndex(), 5);
  EXPECT_FALSE(drag.DragActive());
}

// The move from row 1 to row 4 exchanges these two and leaves 2 and 3 in place. Shifting the rows
// between would give 0 2 3 4 1 5 instead.
TEST(PlaylistRows, AFastMoveSwapsOnlyTheTwoRows) {
  Rows rows(6);
  RowDrag drag;
  ASSERT_TRUE(drag.Moved(rows.playlist, 1).ok());
  drag.Pressed(true);
  ASSERT_TRUE(drag.Moved(rows.playlist, 4).ok());
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 4, 2, 3, 1, 5}));
  // Off the rows and back: no swap with "no row".
  ASSERT_TRUE(drag.Moved(rows.playlist, -1).ok());
  ASSERT_TRUE(drag.Moved(rows.playlist, 2).ok());
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 4, 2, 3, 1, 5}));
}

// The hover row follows the pointer with no button down, so a later press knows its row. A press
// with false starts no drag, and the move to row 1 changes nothing.
TEST(PlaylistRows, MovingWithoutThePressOrTheLeftButtonOnlyTracksTheRow) {
  Rows rows(4);
  RowDrag drag;
  ASSERT_TRUE(drag.Moved(rows.playlist, 0).ok());
  ASSERT_TRUE(drag.Moved(rows.playlist, 3).ok());
  EXPECT_EQ(drag.HoverRow(), 3);
  drag.Pressed(false);  // right button
  ASSERT_TRUE(drag.Moved(rows.playlist, 1).ok());
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(PlaylistRows, PressAndMoveRightAfterADoubleClickDoNotDrag) {
  Rows rows(4);
  RowDrag drag;
  ASSERT_TRUE(drag.Moved(rows.playlist, 1).ok());
  drag.DoubleClicked();
  // DoubleClicked leaves a mark that this press uses up, so the press starts no drag and the one
  // after it counts again.
  drag.Pressed(true);  // the press that comes with the double-click
  EXPECT_FALSE(drag.SkipNextPress());
  EXPECT_FALSE(drag.DragActive());
  // This move is swallowed: it clears the mark but does not update the hover row, which stays at
  // 1. The move to row 3 below then finds no drag to carry on.
  ASSERT_TRUE(drag.Moved(rows.playlist, 2).ok());  // clears JustPlayed only
  EXPECT_FALSE(drag.JustPlayed());
  EXPECT_EQ(drag.HoverRow(), 1);
  ASSERT_TRUE(drag.Moved(rows.playlist, 3).ok());
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(PlaylistRows, PlayFileEndsADragAtTheNextMove) {
  Rows rows(4);
  RowDrag drag;
  ASSERT_TRUE(drag.Moved(rows.playlist, 0).ok());
  drag.Pressed(true);
  // The drag is still on at this point. The next Moved ends it before any swap, so file 0 does not
  // trade places with file 1.
  drag.Played();
  ASSERT_TRUE(drag.Moved(rows.playlist, 1).ok());
  EXPECT_FALSE(drag.DragActive());
  EXPECT_EQ(rows.Order(), (std::vector<int>{0, 1, 2, 3}));
}

// Scripted file operations: each answer in turn, and what was called.
struct ScriptedDisk {
  // The test below fills these fields by position, in the order open, removes, chmod, calls, so
  // their order is part of the struct's use.
  bool openOk = true;
  std::vector<bool> removeResults;
  bool chmodOk = true;
  std::vector<std::string> calls;
  // The callbacks hold a pointer to this object, so it must stay alive and in place while the
  // returned operations are used.
  DiskOperations Ops() {
    DiskOperations ops;
    ops.OpenReadWrite = [this](const std::string&) {
      calls.push_back("open");
      return openOk;
    };
    ops.Remove = [this](const std::string&) {
      calls.push_back("remove");
      // Answers are used up from the front, and once the list is empty each further removal fails.
      // An unexpected extra call therefore cannot pass as a success.
      const bool ok = removeResults.empty() ? false : removeResults.front();
      if (!removeResults.empty()) removeResults.erase(removeResults.begin());
      return ok;
    };
    ops.ClearReadOnly = [this](const std::string&) {
      calls.push_back("chmod");
      return chmodOk;
    };
    return ops;
  }
};

// A failed open calls for a release before the removal. A failed removal leads to one chmod and
// one more try: a chmod that fails ends in NoWriteAccess, a second failed removal in Failed.
TEST(PlaylistRows, DeleteFromDiskSteps) {
  struct Case {
    bool OpenOk;
    std::vector<bool> Removes;
    bool ChmodOk;
    DiskDeleteOutcome Outcome;
    std::vector<std::string> Calls;
  };
  const Case cases[] = {
      {true, {true}, true, DiskDeleteOutcome::Deleted, {"open", "remove"}},
      {false, {true}, true, DiskDeleteOutcome::Deleted, {"open", "release", "remove"}},
      {true,
       {false, true},
       true,
       DiskDeleteOutcome::Deleted,
       {"open", "remove", "chmod", "remove"}},
      {true, {false}, false, DiskDeleteOutcome::NoWriteAccess, {"open", "remove", "chmod"}},
      {true,
       {false, false},
       true,
       DiskDeleteOutcome::Failed,
       {"open", "remove", "chmod", "remove"}},
  };
  for (const Case& c : cases) {
    ScriptedDisk disk{c.OpenOk, c.Removes, c.ChmodOk, {}};
    // The release action writes into the same list as the disk calls, so its place among them is
    // checked too.
    const auto outcome =
        DeleteFromDisk("/x.avi", disk.Ops(), [&disk] { disk.calls.push_back("release"); });
    EXPECT_EQ(outcome, c.Outcome);
    EXPECT_EQ(disk.calls, c.Calls);
  }
}

// Mode 0444 makes opening for writing fail for an ordinary user, hence the release. The removal
// still works, since it needs write permission on the folder and not on the file.
TEST(PlaylistRows, RealDiskDeletesAReadOnlyFile) {
  TempDir dir;
  const std::string path = dir.Write("ro.avi", "x");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  bool released = false;
  EXPECT_EQ(DeleteFromDisk(path, RealDiskOperations(), [&] { released = true; }),
            DiskDeleteOutcome::Deleted);
  EXPECT_FALSE(std::filesystem::exists(path));
  if (::geteuid() != 0) {
    EXPECT_TRUE(released);  // root may open it for writing anyway
  }
}

TEST(PlaylistRows, RealDiskReportsAFileInAFolderItCannotChange) {
  // Root may change any folder: the case is a user's.
  test::AsUnprivilegedUser([] {
    TempDir dir;
    const std::string path = dir.Write("locked/a.avi", "x");
    const std::string folder = dir.File("locked");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // Making the file writable does not help here because the folder forbids the removal, so the
    // second try fails too and the outcome is Failed, not NoWriteAccess.
    EXPECT_EQ(DeleteFromDisk(path, RealDiskOperations(), nullptr), DiskDeleteOutcome::Failed);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder is made writable again so that its contents can be removed when the test is over.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  });
}

// Positions are in tenths of a second: 650 is 65 s, shown as 0:01:05, and 2000 is 200 s, shown as
// 0:03:20. An empty name still leaves the two separating spaces.
TEST(PositionCaption, NamePositionAndDuration) {
  EXPECT_EQ(PositionCaption("Song", 650, 2000), "Song  0:01:05/0:03:20");
  EXPECT_EQ(PositionCaption("", 0, 0), "  0:00:00/0:00:00");
  EXPECT_EQ(ClockText(659), "0:01:05");  // seconds truncated
  EXPECT_EQ(ClockText(36000 * 10 + 10), "10:00:01");
  EXPECT_EQ(InitialPlaylistCaption("Main"), "Main - Tandomo v6.175");
}

}  // namespace
}  // namespace tandomo
