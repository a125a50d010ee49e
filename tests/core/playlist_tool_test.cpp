// The playlist and scan commands of tandomo-tool, run as a user runs them.

#include <sys/time.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "support/long_paths.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// The file dated 15 June of that year, local time (the year of a display name).
void SetYear(const std::string& path, int year) {
  std::tm local{};
  local.tm_year = year - 1900;
  // Months count from 0, so 5 is June. The middle of the year keeps the date clear of a change of
  // year.
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

using test::RunTool;
using test::ToolRun;

// Checks the record layout byte by byte with offsets written out as numbers, independent of the
// encoder's own constants, and then the same values as show prints them.
TEST(PlaylistTool, MakeThenShowListsTheSevenFieldsOfEachRecord) {
  TempDir dir;
  const std::string a = dir.Write("Clips/Band - Song.avi", "x");
  const std::string b = dir.Write("Clips/Other.wmv", "x");
  const std::string list = dir.File("made.m4u");

  // Must come before make, which stores the year in the record.
  for (const std::string& clip : {a, b}) SetYear(clip, 2003);

  const ToolRun made = RunTool(dir, {"playlist", "make", list, a, b});
  ASSERT_EQ(made.status, 0) << made.err;
  // Two records of 1122 bytes; each field a length byte and its characters.
  const std::string bytes = ReadFileBytes(list);
  ASSERT_EQ(bytes.size(), 2u * 1122);
  // The offset is that of the length byte. The title of record 1 is at 1122 + 357 = 1479: the byte
  // there is 5, and "Other" starts at 1480.
  const auto field = [&bytes](size_t record, size_t offset) {
    const size_t at = record * 1122 + offset;
    return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
  };
  // Each field takes its longest text plus one length byte: three of 256 bytes, three of 101 and
  // one of 51 make the 1122 of a record.
  const struct {
    size_t offset;
    std::string first, second;
  } fields[] = {
      {0, a, b},
      {256, "Band", "Unknown"},
      {357, "Song", "Other"},
      {458, "Clips", "Clips"},
      {559, "2003", "2003"},
      {610, "Not Avi", "Not Avi"},
      {866, "Band - Song [Clips; 2003]", "Unknown - Other [Clips; 2003]"},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(field(0, f.offset), f.first) << "offset " << f.offset;
    EXPECT_EQ(field(1, f.offset), f.second) << "offset " << f.offset;
  }

  const ToolRun shown = RunTool(dir, {"playlist", "show", list});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // One line for each record, its fields in record order with tabs between them.
  EXPECT_EQ(shown.out,
            a + "\tBand\tSong\tClips\t2003\tNot Avi\tBand - Song [Clips; 2003]\n" + b +
                "\tUnknown\tOther\tClips\t2003\tNot Avi\tUnknown - Other [Clips; 2003]\n");
}

// A 400-byte Cyrillic path: the record holds what fits of it, whole
// characters; show and the player's own load give it back whole.
TEST(PlaylistTool, MakeKeepsLongCyrillicPathsWhole) {
  TempDir dir;
  const std::string clip = test::WriteLongCyrillicFile(dir.path(), "Кино - Звезда.avi", "x");
  const std::string other = dir.Write("Clips/Other.wmv", "x");
  ASSERT_GE(clip.size(), 400u);
  for (const std::string& path : {clip, other}) SetYear(path, 2003);
  const std::string list = dir.File("made.m4u");
  const ToolRun made = RunTool(dir, {"playlist", "make", list, clip, other});
  ASSERT_EQ(made.status, 0) << made.err;

  const std::string bytes = ReadFileBytes(list);
  ASSERT_EQ(bytes.size(), 2u * 1122);
  // The length byte says how much of the path fitted into the 255 bytes of the field. Cyrillic
  // letters take two bytes in UTF-8, so stopping at a whole character may cost one byte, giving
  // 254.
  const size_t cut = static_cast<unsigned char>(bytes[0]);
  EXPECT_GE(cut, 254u);
  EXPECT_EQ(bytes.substr(1, cut), clip.substr(0, cut));
  // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte left out were one, its
  // character would have been cut in two.
  EXPECT_NE(static_cast<unsigned char>(clip[cut]) & 0xC0, 0x80) << "a character was split";

  const ToolRun shown = RunTool(dir, {"playlist", "show", list});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The text before the first tab is the path, here longer than the record could hold.
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\t')), clip);
  EXPECT_NE(shown.out.find("\n" + other + "\t"), std::string::npos) << shown.out;

  Playlist loaded;
  ASSERT_TRUE(loaded.OpenPlaylistFile(list).ok());
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.FilePathAt(0), clip);
  // The display name carries the name of the clip's own folder, not the whole path.
  const std::string folder = std::filesystem::path(clip).parent_path().filename().string();
  EXPECT_EQ(loaded.At(0).DisplayName, "Кино - Звезда [" + folder + "; 2003]");
  EXPECT_EQ(loaded.FilePathAt(1), other);
}

TEST(PlaylistTool, FailuresExitNonZeroAndChangeNoFile) {
  TempDir dir;
  const std::string a = dir.Write("Clips/a.avi", "x");
  const std::string keep = dir.Write("keep.m4u", "old");
  const std::string missing = dir.File("Clips/missing.avi");

  // The first clip is fine and the second is missing. Nothing may be written then, not even a list
  // with the first one.
  const ToolRun made = RunTool(dir, {"playlist", "make", keep, a, missing});
  EXPECT_NE(made.status, 0);
  EXPECT_NE(made.err.find("Cannot open file " + missing), std::string::npos) << made.err;
  EXPECT_EQ(ReadFileBytes(keep), "old");

  const ToolRun cut = RunTool(dir, {"playlist", "show", keep});  // 3 bytes: a partial record
  EXPECT_NE(cut.status, 0);
  // No whole record was read, so nothing is printed before the error.
  EXPECT_EQ(cut.out, "");
  EXPECT_NE(cut.err.find("Read beyond end of file"), std::string::npos) << cut.err;

  const ToolRun absent = RunTool(dir, {"playlist", "show", dir.File("absent.m4u")});
  EXPECT_NE(absent.status, 0);
  EXPECT_NE(absent.err.find("Cannot open file"), std::string::npos);

  EXPECT_NE(RunTool(dir, {"playlist", "frobnicate"}).status, 0);
}

// Files come out by type first: the .wmv files of the whole tree, then the .avi files, with a
// folder's own files before those of its subfolder. The folder starting with a dot is not entered.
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

  // Write creates the folders on the way, so bad.wmv becomes a folder.
  dir.Write("Top/Sub/bad.wmv/x", "x");  // a folder named like a video stops the add
  // The slash at the end must not be doubled in the printed paths.
  const ToolRun stopped = RunTool(dir, {"scan", top + "/"});
  EXPECT_NE(stopped.status, 0);
  // b.wmv was found before the error and is still printed; d.wmv and the .avi files would have
  // come later and are missing.
  EXPECT_EQ(stopped.out, top + "/b.wmv\n");
  EXPECT_NE(stopped.err.find("Cannot open file " + top + "/Sub/bad.wmv"), std::string::npos);

  EXPECT_NE(RunTool(dir, {"scan", ""}).status, 0);
}

}  // namespace
}  // namespace tandomo
