// tandomo-tool's name and rename commands, run as a user runs them, on the
// cases the file-name editor's window is tested with.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/name_editor_cases.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

using test::RunTool;
using test::ToolRun;

// Standard output is compared as a whole, so the order of the three lines, the bare values after
// "=" and the final line break are all part of what scripts can count on.
TEST(NameTool, PrintsWhatTheFileNameEditorFillsIn) {
  for (const test::NameCase& c : test::NameCases()) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    const std::string path = test::MakeNameCaseFile(dir, c);
    // Stops before an empty path is handed to the tool as its argument.
    ASSERT_FALSE(path.empty());
    const ToolRun run = RunTool(dir, {"name", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              std::string("Artist=") + c.artist + "\nTitle=" + c.title + "\nYear=" + c.year + "\n");
  }
}

TEST(NameTool, AMissingFileFails) {
  TempDir dir;
  const ToolRun run = RunTool(dir, {"name", dir.File("gone.avi")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The path goes to the error stream while standard output stays empty, so a caller reading the
  // fields gets none.
  EXPECT_NE(run.err.find("gone.avi"), std::string::npos);
}

TEST(RenameTool, RenamesAsSaveAndExitDoesAndRefusesWithoutChangingAnything) {
  for (const test::RenameCase& c : test::RenameCases()) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.artist + "(" + c.title + ") " + c.year);
    // A new folder for each case keeps a file left by one rename from standing in the way of the
    // next.
    TempDir dir;
    const std::string path = dir.Write(c.file, "video");
    // A file just written would carry the present time. With a known date from 2003, the checks
    // below can tell a rename that sets the date from one that leaves it alone.
    test::SetModified(path, test::MidJune(2003));
    const std::string other = dir.File("A(B).avi");
    if (c.targetExists) dir.Write("A(B).avi", "another file");

    const ToolRun run =
        RunTool(dir, {"rename", path, "--artist", c.artist, "--title", c.title, "--year", c.year});
    // A null newName marks a case that must be refused; refusal then names the expected message.
    if (c.newName != nullptr) {
      const std::string renamed = dir.File(c.newName);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, renamed + "\n");
      EXPECT_EQ(ReadFileBytes(renamed), "video");
      // A case may ask for the name the file already has. The old path then has to exist, so its
      // absence is checked only when the name changed.
      if (renamed != path) {
        EXPECT_FALSE(std::filesystem::exists(path));
      }
      // A datedYear of 0 means the rename leaves the modification time as it was; another value
      // moves it to the new year of that year.
      EXPECT_EQ(test::ModifiedOf(renamed),
                c.datedYear ? test::NewYear(c.datedYear) : test::MidJune(2003));
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      // The wording is taken from the message table and searched for within the output, so the
      // tool may print more around it.
      EXPECT_NE(run.err.find(MessageFormsOf(c.refusal).Initial), std::string::npos) << run.err;
      // A refusal has to come before any change: content and date stay, and so does the file that
      // already holds the wanted name.
      EXPECT_EQ(ReadFileBytes(path), "video");
      EXPECT_EQ(test::ModifiedOf(path), test::MidJune(2003));
      if (c.targetExists) {
        EXPECT_EQ(ReadFileBytes(other), "another file");
      }
    }
  }
}

TEST(RenameTool, AskedWithoutAllThreeFieldsPrintsTheUsage) {
  TempDir dir;
  const std::string path = dir.Write("x.avi", "video");
  // Only --year is left out. The tool must not fill in a value for it but stop before touching the
  // file.
  const ToolRun run = RunTool(dir, {"rename", path, "--artist", "A", "--title", "B"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("usage"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(path), "video");
}

TEST(TagTool, ATitleTheScanWouldStopInIsRefusedAndNothingIsWritten) {
  test::ScopedXdgHome home;  // the backup would go to the data folder
  const TempDir& dir = home.dir();
  const std::string path = dir.Write("clip.avi", test::TagAreaFileBytes());
  // JUNK is also a chunk id in RIFF files such as AVI. Stored inside a title, it would be met by
  // the scan that looks for the tag area.
  const ToolRun run = RunTool(dir, {"tag", "write", path, "--title", "My JUNK song"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(MessageFormsOf(Msg::MsgTagTextHasChunkId).Initial), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFileBytes(path), test::TagAreaFileBytes());
  // No backup file exists either, so the title has to be checked before the backup is made and not
  // just before the write.
  EXPECT_FALSE(std::filesystem::exists(dir.File("XDG_DATA_HOME/tandomo/TDavi.fil")));
}

}  // namespace
}  // namespace tandomo
