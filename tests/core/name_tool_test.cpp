// tandomo-tool's name and rename commands, run as a user runs them, on the
// cases the file-name editor's window is tested with.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tags/avi_tag.h"
#include "support/name_editor_cases.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

using test::RunTool;
using test::ToolRun;

// Every case gets its own folder, so a file left by one case cannot affect the next. The output is
// compared whole: three lines in the order artist, title, year, with an empty field still printing
// its key.
TEST(NameTool, PrintsWhatTheFileNameEditorFillsIn) {
  for (const test::NameCase& c : test::NameCases()) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    const std::string path = test::MakeNameCaseFile(dir, c);
    // An empty path means the case's file could not be made, so the tool is not run on nothing.
    ASSERT_FALSE(path.empty());
    const ToolRun run = RunTool(dir, {"name", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              std::string("Artist=") + c.artist + "\nTitle=" + c.title + "\nYear=" + c.year + "\n");
  }
}

// A failure leaves standard output empty and names the file on the error stream, so a script
// reading the output never takes an error for a field.
TEST(NameTool, AMissingFileFails) {
  TempDir dir;
  const ToolRun run = RunTool(dir, {"name", dir.File("gone.avi")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("gone.avi"), std::string::npos);
}

// Each row is either a rename or a refusal, told apart by newName: a null one means the tool must
// refuse with the row's message. Both branches check content and file time, since a rename may
// change the time and a refusal may not.
TEST(RenameTool, RenamesAsSaveAndExitDoesAndRefusesWithoutChangingAnything) {
  for (const test::RenameCase& c : test::RenameCases()) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.artist + "(" + c.title + ") " + c.year);
    TempDir dir;
    const std::string path = dir.Write(c.file, "video");
    // A known old time makes a change visible. Without it, a file just written would carry the
    // present time, and a kept date could not be told from a lost one.
    test::SetModified(path, test::MidJune(2003));
    const std::string other = dir.File("A(B).avi");
    // This is the name a row with artist A and title B renames to. Putting a file there first
    // shows that the rename does not overwrite it.
    if (c.targetExists) dir.Write("A(B).avi", "another file");

    const ToolRun run =
        RunTool(dir, {"rename", path, "--artist", c.artist, "--title", c.title, "--year", c.year});
    if (c.newName != nullptr) {
      const std::string renamed = dir.File(c.newName);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, renamed + "\n");
      EXPECT_EQ(ReadFileBytes(renamed), "video");
      // A file may already bear the name its fields give. Then the old path is the new one and
      // must still exist.
      if (renamed != path) {
        EXPECT_FALSE(std::filesystem::exists(path));
      }
      // A datedYear of 0 marks a row whose year sets no file time, so June 2003 has to survive the
      // rename.
      EXPECT_EQ(test::ModifiedOf(renamed),
                c.datedYear ? test::NewYear(c.datedYear) : test::MidJune(2003));
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(MessageFormsOf(c.refusal).Initial), std::string::npos) << run.err;
      EXPECT_EQ(ReadFileBytes(path), "video");
      EXPECT_EQ(test::ModifiedOf(path), test::MidJune(2003));
      if (c.targetExists) {
        EXPECT_EQ(ReadFileBytes(other), "another file");
      }
    }
  }
}

// The year is the option left out. A partial command must not be carried out with a guessed value,
// so the file stays under its old name.
TEST(RenameTool, AskedWithoutAllThreeFieldsPrintsTheUsage) {
  TempDir dir;
  const std::string path = dir.Write("x.avi", "video");
  const ToolRun run = RunTool(dir, {"rename", path, "--artist", "A", "--title", "B"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("usage"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(path), "video");
}

// The tag area is found by scanning for chunk ids, so a text holding "JUNK" would end a later scan
// inside the title. The refusal has to come before the backup as well as before the write, hence
// the check that no backup file appeared.
TEST(TagTool, ATitleTheScanWouldStopInIsRefusedAndNothingIsWritten) {
  test::ScopedXdgHome home;  // the backup would go to the data folder
  const TempDir& dir = home.dir();
  const std::string path = dir.Write("clip.avi", test::TagAreaFileBytes());
  const ToolRun run = RunTool(dir, {"tag", "write", path, "--title", "My JUNK song"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(MessageFormsOf(Msg::MsgTagTextHasChunkId).Initial), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFileBytes(path), test::TagAreaFileBytes());
  EXPECT_FALSE(std::filesystem::exists(dir.File("XDG_DATA_HOME/tandomo/TDavi.fil")));
}

// "Кино", "Звезда" and "Группа крови" in code page 1251.
constexpr const char* kKinoCp1251 = "\xCA\xE8\xED\xEE";
constexpr const char* kZvezdaCp1251 = "\xC7\xE2\xE5\xE7\xE4\xE0";
constexpr const char* kGruppaCp1251 = "\xC3\xF0\xF3\xEF\xEF\xE0 \xEA\xF0\xEE\xE2\xE8";

// Each row writes a tag, changes one field through the tool and compares all five. The code page
// 1251 strings are not valid UTF-8, so a tool that decoded and rewrote the untouched fields as
// UTF-8 would change their bytes and fail here.
TEST(TagTool, AWriteKeepsTheFieldsNotGivenByteForByte) {
  struct Case {
    const char* what;
    TAviTag before;
    std::vector<std::string> options;
    TAviTag after;
  };
  const Case cases[] = {
      {"CP1251, the year",
       {kKinoCp1251, kZvezdaCp1251, "Album", "1989", "note"},
       {"--year", "2001"},
       {kKinoCp1251, kZvezdaCp1251, "Album", "2001", "note"}},
      {"UTF-8, the year",
       {"Кино", "Звезда", "Альбом", "1989", "примечание"},
       {"--year", "2001"},
       {"Кино", "Звезда", "Альбом", "2001", "примечание"}},
      {"CP1251, a title given in UTF-8 takes the tag's code page",
       {kKinoCp1251, kZvezdaCp1251, "", "1989", "note"},
       {"--title", "Группа крови"},
       {kKinoCp1251, kGruppaCp1251, "", "1989", "note"}},
      {"no comment before: the default one",
       {"A", "T", "", "", ""},
       {"--album", "B"},
       {"A", "T", "B", "", "Tag is written by QuillonXX's Tandomo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScopedXdgHome home;
    const TempDir& dir = home.dir();
    const std::string path = dir.Write("clip.avi", test::TagAreaFileBytes());
    // The setup's own backup goes to files in the test folder, apart from the data folder the tool
    // uses.
    ASSERT_TRUE(WriteTag(path, c.before, {dir.File("TDavi.fil"), dir.File("TDavi.tag")}));
    std::vector<std::string> args = {"tag", "write", path};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunTool(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Result<TAviTag> written = ReadTag(path);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, c.after);
  }
}

// The arguments arrive in UTF-8 while the old name is in code page 1251. The new name must be
// converted to the old one's encoding, and the printed path carries those same raw bytes, so a
// script can open what it reads.
TEST(RenameTool, TheNewNameKeepsTheEncodingOfTheOldOne) {
  TempDir dir;
  const std::string path =
      dir.Write(std::string(kKinoCp1251) + " - " + kZvezdaCp1251 + ".avi", "video");
  const ToolRun run = RunTool(
      dir, {"rename", path, "--artist", "Кино", "--title", "Группа крови", "--year", "1989"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string renamed = dir.File(std::string(kKinoCp1251) + "(" + kGruppaCp1251 + ").avi");
  EXPECT_EQ(run.out, renamed + "\n");
  EXPECT_EQ(ReadFileBytes(renamed), "video");
}

}  // namespace
}  // namespace tandomo
