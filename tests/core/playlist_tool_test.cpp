// The playlist and scan commands of tandomo-tool, run as a user runs them.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args) {
  std::string command = Quoted(TANDOMO_TOOL_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  const std::string out = dir.File("tool.out"), err = dir.File("tool.err");
  command += " >" + Quoted(out) + " 2>" + Quoted(err);
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

TEST(PlaylistTool, MakeThenShowListsTheSevenFieldsOfEachRecord) {
  TempDir dir;
  const std::string a = dir.Write("Clips/Band - Song.avi", "x");
  const std::string b = dir.Write("Clips/Other.wmv", "x");
  const std::string list = dir.File("made.m4u");

  const ToolRun made = RunTool(dir, {"playlist", "make", list, a, b});
  ASSERT_EQ(made.status, 0) << made.err;
  Playlist expected;
  ASSERT_TRUE(expected.AddFile(a).ok());
  ASSERT_TRUE(expected.AddFile(b).ok());
  EXPECT_EQ(ReadFileBytes(list), EncodeM4u(expected.Entries()));

  const ToolRun shown = RunTool(dir, {"playlist", "show", list});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::string lines;
  for (const PlaylistEntry& e : expected.Entries())
    lines += e.FilePath + "\t" + e.Artist + "\t" + e.Title + "\t" + e.Album + "\t" + e.Year + "\t" +
             e.Comment + "\t" + e.DisplayName + "\n";
  EXPECT_EQ(shown.out, lines);
  EXPECT_EQ(shown.out.substr(0, a.size() + 6), a + "\tBand\t");
}

TEST(PlaylistTool, FailuresExitNonZeroAndChangeNoFile) {
  TempDir dir;
  const std::string a = dir.Write("Clips/a.avi", "x");
  const std::string keep = dir.Write("keep.m4u", "old");
  const std::string missing = dir.File("Clips/missing.avi");

  const ToolRun made = RunTool(dir, {"playlist", "make", keep, a, missing});
  EXPECT_NE(made.status, 0);
  EXPECT_NE(made.err.find("Cannot open file " + missing), std::string::npos) << made.err;
  EXPECT_EQ(ReadFileBytes(keep), "old");

  const ToolRun cut = RunTool(dir, {"playlist", "show", keep});  // 3 bytes: a partial record
  EXPECT_NE(cut.status, 0);
  EXPECT_EQ(cut.out, "");
  EXPECT_NE(cut.err.find("Read beyond end of file"), std::string::npos) << cut.err;

  const ToolRun absent = RunTool(dir, {"playlist", "show", dir.File("absent.m4u")});
  EXPECT_NE(absent.status, 0);
  EXPECT_NE(absent.err.find("Cannot open file"), std::string::npos);

  EXPECT_NE(RunTool(dir, {"playlist", "frobnicate"}).status, 0);
}

TEST(PlaylistTool, ScanPrintsWhatAFolderAddAppends) {
  TempDir dir;
  dir.Write("Top/a.avi", "x");
  dir.Write("Top/b.wmv", "x");
  dir.Write("Top/Sub/c.avi", "x");
  dir.Write("Top/Sub/d.wmv", "x");
  dir.Write("Top/.hidden/e.avi", "x");
  const std::string top = dir.File("Top");
  const ToolRun scanned = RunTool(dir, {"scan", top});
  ASSERT_EQ(scanned.status, 0) << scanned.err;
  EXPECT_EQ(scanned.out,
            top + "/b.wmv\n" + top + "/Sub/d.wmv\n" + top + "/a.avi\n" + top + "/Sub/c.avi\n");

  dir.Write("Top/Sub/bad.wmv/x", "x");  // a folder named like a video stops the add
  const ToolRun stopped = RunTool(dir, {"scan", top + "/"});
  EXPECT_NE(stopped.status, 0);
  EXPECT_EQ(stopped.out, top + "/b.wmv\n");
  EXPECT_NE(stopped.err.find("Cannot open file " + top + "/Sub/bad.wmv"), std::string::npos);

  EXPECT_NE(RunTool(dir, {"scan", ""}).status, 0);
}

}  // namespace
}  // namespace tandomo
