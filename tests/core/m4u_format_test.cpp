/*
 * Checks the playlist file format from single bytes up to whole files on disk. Entries are encoded
 * to fixed-size records and decoded again, in memory first and then through a reader that hands
 * out one record at a time. Paths too long for a record are cut there and kept whole in a second
 * file beside the list, so later tests write both files and match them up by record index and
 * path. The file tests work in temporary folders, and the small helpers at the top supply a sample
 * entry and collect all paths of a file.
 */
#include "core/playlist/m4u_format.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/text_codec.h"
#include "core/playlist/m4u_long_paths.h"
#include "support/long_paths.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::TempDir;

PlaylistEntry SampleEntry() {
  PlaylistEntry entry;
  entry.FilePath = "/v/Band - Song.avi";
  entry.Artist = "Band";
  entry.Title = "Song";
  entry.Album = "v";
  entry.Year = "2003";
  entry.Comment = "Not Avi";
  entry.DisplayName = "Band - Song [v; 2003]";
  return entry;
}

// A field is one length byte followed by a run of fixed size, so the next offset is offset + 1 +
// size: the path at 0 puts the artist at 256, and the artist puts the title at 357. The last field
// ends at byte 1122.
TEST(M4uFormat, RecordLayoutIsByteExact) {
  const std::string bytes = EncodeM4u({SampleEntry()});
  ASSERT_EQ(bytes.size(), kM4uRecordSize);
  struct Field {
    size_t offset;
    size_t size;
    std::string text;
  };
  const Field fields[] = {
      {0, 255, "/v/Band - Song.avi"},
      {256, 100, "Band"},
      {357, 100, "Song"},
      {458, 100, "v"},
      {559, 50, "2003"},
      {610, 255, "Not Avi"},
      {866, 255, "Band - Song [v; 2003]"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.offset);
    // Plain char may be signed, and a length above 127 would then compare as a negative number;
    // the cast keeps it in 0 to 255.
    EXPECT_EQ(static_cast<unsigned char>(bytes[f.offset]), f.text.size());
    EXPECT_EQ(bytes.substr(f.offset + 1, f.text.size()), f.text);
    // What the text leaves free must be zero, not leftover memory: "Band" in a run of 100 is
    // followed by 96 zero bytes.
    const std::string filler = bytes.substr(f.offset + 1 + f.text.size(), f.size - f.text.size());
    EXPECT_EQ(filler, std::string(f.size - f.text.size(), '\0'));
  }
  EXPECT_EQ(DecodeM4uRecord(bytes), SampleEntry());
  EXPECT_EQ(DecodeM4uFilePath(bytes), "/v/Band - Song.avi");
}

// Each text fills its run exactly, so there is no filler and the path's length byte reaches 255,
// the largest value it can hold. Three records in a row also show that nothing separates them.
TEST(M4uFormat, FullFieldsAndRecordsBackToBack) {
  PlaylistEntry full;
  full.FilePath = std::string(255, 'p');
  full.Artist = std::string(100, 'a');
  full.Title = std::string(100, 't');
  full.Album = std::string(100, 'l');
  full.Year = std::string(50, 'y');
  full.Comment = std::string(255, 'c');
  full.DisplayName = std::string(255, 'd');
  const std::string bytes = EncodeM4u({full, SampleEntry(), PlaylistEntry{}});
  ASSERT_EQ(bytes.size(), 3 * kM4uRecordSize);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  EXPECT_EQ(DecodeM4uRecord(std::string_view(bytes).substr(0, kM4uRecordSize)), full);
  EXPECT_EQ(DecodeM4uRecord(std::string_view(bytes).substr(kM4uRecordSize, kM4uRecordSize)),
            SampleEntry());
  // An empty entry still takes a whole record: all its lengths are 0 and all its runs are filler.
  EXPECT_EQ(bytes.substr(2 * kM4uRecordSize), std::string(kM4uRecordSize, '\0'));
}

// A length byte can claim more than its run holds. Decoding must stop at the end of the run, or
// the text would spill into the next field.
TEST(M4uFormat, LengthByteBeyondItsFieldReadsAsTheFieldsSize) {
  std::string record = EncodeM4u({SampleEntry()});
  record[256] = static_cast<char>(200);  // Artist holds 100 at most
  record[559] = static_cast<char>(255);  // Year holds 50 at most
  record[866] = static_cast<char>(0);    // empty display name, text ignored
  const PlaylistEntry entry = DecodeM4uRecord(record);
  // The claimed 200 is lowered to 100, so the result is the whole run, "Band" together with its 96
  // zero bytes.
  EXPECT_EQ(entry.Artist, record.substr(257, 100));
  EXPECT_EQ(entry.Year, record.substr(560, 50));
  EXPECT_EQ(entry.DisplayName, "");
  EXPECT_EQ(entry.FilePath, SampleEntry().FilePath);
}

// Only a trailing ".m4u" with its dot counts, so "mine.m4u.txt" and the bare name "m4u" both get
// the extension added. A name that already has it keeps its own letter case.
TEST(M4uFormat, SaveNamesGetTheExtensionUnlessTheyEndInItInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/lists/mine", "/lists/mine.m4u"},
      {"/lists/mine.m4u", "/lists/mine.m4u"},
      {"/lists/MINE.M4U", "/lists/MINE.M4U"},
      {"/lists/mine.M4u", "/lists/mine.M4u"},
      {"/lists/mine.m4u.txt", "/lists/mine.m4u.txt.m4u"},
      {"m4u", "m4u.m4u"},
      {"", ".m4u"},
  };
  for (const auto& [given, saved] : cases) EXPECT_EQ(WithM4uExtension(given), saved) << given;
}

// Reads every record of a file; the final status tells how it ended.
struct ReadAll {
  std::vector<std::string> paths;
  Status end;
};
// Next has three outcomes: an error goes into end and stops the loop, false means a clean end and
// leaves end ok, and true delivers a record. Paths read before an error stay in the result.
ReadAll ReadPaths(const std::string& file) {
  ReadAll all;
  M4uReader reader;
  all.end = reader.Open(file);
  while (all.end.ok()) {
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      all.end = next.error();
    } else if (!*next) {
      break;
    } else {
      // The record is only a view, so its path is decoded into a string of its own before Next is
      // called again.
      all.paths.push_back(DecodeM4uFilePath(record));
    }
  }
  return all;
}

TEST(M4uFormat, ReaderStopsAtAPartialRecord) {
  TempDir dir;
  std::vector<PlaylistEntry> entries(600, SampleEntry());  // more than one buffer
  entries[599].FilePath = "/last.avi";
  const std::string bytes = EncodeM4u(entries);

  const ReadAll whole = ReadPaths(dir.Write("whole.m4u", bytes));
  EXPECT_TRUE(whole.end.ok());
  ASSERT_EQ(whole.paths.size(), 600u);
  EXPECT_EQ(whole.paths.back(), "/last.avi");

  // Two whole records and 7 bytes of a third: both paths must be delivered before the error is
  // reported.
  const std::string partialFile = dir.Write("partial.m4u", bytes.substr(0, 2 * kM4uRecordSize + 7));
  const ReadAll partial = ReadPaths(partialFile);
  ASSERT_FALSE(partial.end.ok());
  EXPECT_EQ(partial.end.code(), ErrorCode::Truncated);
  EXPECT_EQ(partial.end.message(), "Read beyond end of file " + partialFile);
  EXPECT_EQ(partial.paths.size(), 2u);

  // A file of no bytes holds zero records and is a valid list, not a truncated one.
  EXPECT_TRUE(ReadPaths(dir.Write("empty.m4u", "")).paths.empty());
  EXPECT_TRUE(ReadPaths(dir.Write("empty.m4u", "")).end.ok());
}

// POSIX systems let a folder be opened for reading, so a successful system call alone does not
// prove that the path is a file. Open itself has to fail here, not the first read.
TEST(M4uFormat, ReaderCannotOpenMissingFilesOrFolders) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.m4u"), dir.path()}) {
    M4uReader reader;
    const Status status = reader.Open(path);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Cannot open file " + path);
  }
}

// Paths over the record's 255 bytes: the records stay as the format defines
// them, and a reader that knows only the records reads each path's first
// whole characters; the whole paths are in the file beside the list.
TEST(M4uFormat, LongPathsLeaveTheRecordsAsTheFormatDefinesThem) {
  TempDir dir;
  const std::string longA = test::LongCyrillicPath("/home/u", "Кино - Звезда.avi");
  const std::string longB = test::LongCyrillicPath("/home/u", "Б.avi", 600);
  ASSERT_GE(longA.size(), 400u);
  // The middle entry keeps its short path, which shows that long paths are tied to their record
  // index and not just counted off in order.
  std::vector<PlaylistEntry> entries(3, SampleEntry());
  entries[0].FilePath = longA;
  entries[2].FilePath = longB;
  const std::string list = dir.File("long.m4u");
  ASSERT_TRUE(WriteM4uFile(list, entries).ok());

  // A reader of the records alone: three records, nothing else in the file.
  EXPECT_EQ(test::ReadFileBytes(list).size(), 3 * kM4uRecordSize);
  const ReadAll read = ReadPaths(list);
  ASSERT_TRUE(read.end.ok());
  ASSERT_EQ(read.paths.size(), 3u);
  EXPECT_EQ(read.paths[1], "/v/Band - Song.avi");
  for (const size_t i : {size_t{0}, size_t{2}}) {
    const std::string& whole = entries[i].FilePath;
    const std::string& field = read.paths[i];
    SCOPED_TRACE(i);
    // The longest run of whole characters that fits: 255 or 254 bytes.
    EXPECT_TRUE(field.size() == 255 || field.size() == 254) << field.size();
    EXPECT_TRUE(IsValidUtf8(field));
    EXPECT_EQ(whole.compare(0, field.size(), field), 0);
    // In UTF-8 a byte of the form 10xxxxxx continues a character. The first byte left out must not
    // be one, or the cut would have split a character.
    EXPECT_NE(static_cast<unsigned char>(whole[field.size()]) & 0xC0, 0x80);
  }
  // The whole paths, where this reader finds them.
  const std::map<size_t, std::string> whole = ReadM4uLongPaths(list);
  EXPECT_EQ(whole, (std::map<size_t, std::string>{{0, longA}, {2, longB}}));
  // Index 1 is not in the map, so its path comes from the record; 0 and 2 get their whole paths
  // back.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(WholeM4uPath(whole, i, read.paths[i]), entries[i].FilePath) << i;
}

TEST(M4uFormat, LongPathsAreUsedOnlyWhereTheListStillMatchesThem) {
  const std::string path = test::LongCyrillicPath("/m", "клип.avi");
  // The same cut a record would hold, used below as the path read from the list.
  const std::string cut(CutUtf8(path, 255));
  const std::string text = EncodeM4uLongPaths({SampleEntry(), PlaylistEntry{.FilePath = path}});
  ASSERT_FALSE(text.empty());
  // The text is a version line, the record count, then for each long path its zero-based index,
  // its length in bytes and the path on a line of its own. The short entry 0 is not listed.
  EXPECT_EQ(text, "Tandomo playlist paths 1\nrecords 2\n1 " + std::to_string(path.size()) + "\n" +
                      path + "\n");
  EXPECT_EQ(EncodeM4uLongPaths({SampleEntry()}), "");

  const std::map<size_t, std::string> found{{1, path}};
  EXPECT_EQ(DecodeM4uLongPaths(text, 2), found);
  EXPECT_EQ(WholeM4uPath(found, 1, cut), path);
  // Another program rewrote the list: other records there, or other paths.
  EXPECT_EQ(WholeM4uPath(found, 0, cut), cut);
  // An index alone is not enough: the stored path is used only if the record's path is its cut
  // form, otherwise the record wins.
  EXPECT_EQ(WholeM4uPath(found, 1, "/other.avi"), "/other.avi");
  struct Case {
    const char* name;
    std::string text;
    size_t records;
  };
  const std::string head = "Tandomo playlist paths 1\nrecords 2\n";
  // One fault is enough to discard the whole text. The first 24 characters are the version line
  // without its line end, so substr(24) swaps that line and keeps the rest intact.
  const Case nothing[] = {
      {"another record count", text, 3},
      {"another first line", "Tandomo playlist paths 2" + text.substr(24), 2},
      {"an index past the records", head + "2 3\nabc\n", 2},
      {"a length past the end", head + "1 99\nabc\n", 2},
      {"no line end after the path", head + "1 3\nabcd", 2},
      {"a length over the longest path", head + "1 5000\n" + std::string(5000, 'a') + "\n", 2},
      {"not a number", head + "x 3\nabc\n", 2},
      {"empty", "", 2},
  };
  for (const Case& c : nothing)
    EXPECT_TRUE(DecodeM4uLongPaths(c.text, c.records).empty()) << c.name;
}

// The file beside the list follows every save: written while a path is too
// long, removed once none is; a file of that name this program did not write
// is never removed.
TEST(M4uFormat, TheFileBesideTheListFollowsEachSave) {
  TempDir dir;
  const std::string list = dir.File("list.m4u");
  const std::string beside = M4uLongPathsFileOf(list);
  EXPECT_EQ(beside, list + ".paths");
  const PlaylistEntry longEntry{.FilePath = test::LongCyrillicPath("/m", "клип.avi")};
  ASSERT_TRUE(WriteM4uFile(list, {longEntry}).ok());
  EXPECT_EQ(test::ReadFileBytes(beside), EncodeM4uLongPaths({longEntry}));
  // The same list saved again with a short path: a leftover file would offer a path for a record
  // that no longer has it.
  ASSERT_TRUE(WriteM4uFile(list, {SampleEntry()}).ok());
  EXPECT_FALSE(std::filesystem::exists(beside));
  ASSERT_TRUE(WriteM4uFile(list, {SampleEntry()}).ok());  // nothing to remove

  dir.Write("list.m4u.paths", "the user's own notes");
  ASSERT_TRUE(WriteM4uFile(list, {SampleEntry()}).ok());
  EXPECT_EQ(test::ReadFileBytes(beside), "the user's own notes");
  // The foreign text does not begin with the expected first line, so it yields no paths and the
  // list still reads normally.
  EXPECT_TRUE(ReadM4uLongPaths(list).empty());
}

// Every field longer than its run is cut at a character boundary.
TEST(M4uFormat, FieldsAreCutWithoutSplittingACharacter) {
  PlaylistEntry entry;
  for (int i = 0; i < 200; ++i) entry.DisplayName += "Ж";  // 400 bytes
  // "Ж" takes two bytes. The display name stops at 127 letters, 254 bytes, since a 255th would be
  // half a letter; the slash shifts the path by one, and 1 + 127 * 2 fills all 255.
  entry.FilePath = "/" + entry.DisplayName;                // "Ж" from an odd offset
  const std::string record = EncodeM4u({entry});
  const PlaylistEntry back = DecodeM4uRecord(record);
  EXPECT_EQ(back.DisplayName.size(), 254u);
  EXPECT_EQ(back.FilePath.size(), 255u);
  EXPECT_TRUE(IsValidUtf8(back.DisplayName));
  EXPECT_TRUE(IsValidUtf8(back.FilePath));
}

}  // namespace
}  // namespace tandomo
