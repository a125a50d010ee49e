/*
 * Tests how a playlist entry gets its artist, title, album, year and comment from a video file. A
 * file of more than 10250 bytes with a usable tag region gives the tag's texts; otherwise they are
 * parsed from the file name, the folder and the modification time. The tests write real files into
 * a temporary directory and set their modification time afterwards, since writing changes it. One
 * test compares BuildEntry with the separate tag reader over odd and pseudo-random layouts; others
 * cover unreadable paths, sizes and the cutting of long names.
 */
#include "core/playlist/display_name.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/text_codec.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::TempDir;

// Sets the modification time to noon of 15 June of year, local time.
void SetLocalYear(const std::string& path, int year) {
  // Noon in the middle of the year keeps the date well away from a change of year, and tm_isdst of
  // -1 lets mktime work out daylight saving. tm_year counts from 1900 and tm_mon from 0, so 5 is
  // June.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  // A failed assertion only leaves this helper; the calling test goes on, though it is marked as
  // failed.
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// The default of 100 bytes is far below the size at which a tag is looked for, so such clips are
// always parsed by name.
std::string MakeClip(const TempDir& dir, const std::string& relative, int year = 2003,
                     size_t size = 100) {
  const std::string path = dir.Write(relative, std::string(size, 'x'));
  SetLocalYear(path, year);
  return path;
}

struct NameCase {
  const char* fileName;
  const char* artist;
  const char* title;
  // The artist above is the bare guess and is empty when none was found; only the entry and its
  // display name replace that with "Unknown".
  const char* displayName;
};

TEST(DisplayName, FileNamesWithoutTagGiveArtistTitleAlbumAndYear) {
  // The parser drops the last four characters whatever the extension is, so "Clip.divx" leaves
  // "Clip." and "Clip.rm" leaves "Cli". An empty title makes the display name fall back to the
  // whole file name.
  const NameCase cases[] = {
      {"Band - Song.avi", "Band", "Song", "Band - Song [Clips; 2003]"},
      {"Song.avi", "", "Song", "Unknown - Song [Clips; 2003]"},
      {"Band-Song.avi", "Band", "Song", "Band - Song [Clips; 2003]"},
      {"Band (Song).avi", "Band", "Song", "Band - Song [Clips; 2003]"},
      {"Band(Song).avi", "Band", "Song", "Band - Song [Clips; 2003]"},
      {"Clip.divx", "", "Clip.", "Unknown - Clip. [Clips; 2003]"},
      {"Clip.rm", "", "Cli", "Unknown - Cli [Clips; 2003]"},
      {" - Song.avi", "", "Song", "Unknown - Song [Clips; 2003]"},
      // The first "-" may sit inside a word; " - " wins over an earlier "-".
      {"Jean-Luc - Song.avi", "Jean-Luc", "Song", "Jean-Luc - Song [Clips; 2003]"},
      {"Jean-Luc Song.avi", "Jean", "Luc Song", "Jean - Luc Song [Clips; 2003]"},
      // ")" before "(": nothing lies between them.
      {"A)B(C.avi", "A)B", "", "A)B - A)B(C.avi [Clips; 2003]"},
      // Characters, not bytes: the last four characters of a UTF-8 name.
      {"\xd0\xa4\xd0\xb8\xd0\xbb\xd1\x8c\xd0\xbc.rm", "", "\xd0\xa4\xd0\xb8\xd0\xbb\xd1\x8c",
       "Unknown - \xd0\xa4\xd0\xb8\xd0\xbb\xd1\x8c [Clips; 2003]"},
      // A name of four characters or fewer has no title left.
      {"a.rm", "", "", "Unknown - a.rm [Clips; 2003]"},
  };
  TempDir dir;
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    const std::string path = MakeClip(dir, std::string("Clips/") + c.fileName);
    const TAviTag guess = ParseFileName(path);
    EXPECT_EQ(guess.Artist, c.artist);
    EXPECT_EQ(guess.Title, c.title);
    EXPECT_EQ(guess.Album, "Clips");
    EXPECT_EQ(guess.Year, "2003");
    EXPECT_EQ(guess.Comment, "Not Avi");

    const Result<PlaylistEntry> entry = BuildEntry(path);
    ASSERT_TRUE(entry.ok()) << entry.error().message;
    EXPECT_EQ(entry->FilePath, path);
    // The first character is tested, so an empty expected artist turns into "Unknown".
    EXPECT_EQ(entry->Artist, *c.artist ? c.artist : "Unknown");
    EXPECT_EQ(entry->DisplayName, c.displayName);
    EXPECT_EQ(entry->Comment, "Not Avi");
  }
}

// A file of size bytes whose header region holds an empty JUNK chunk from
// offset 8700 to 10240, the layout the tag writer fills; the tag is then
// written into it when one is given.
std::string MakeTaggable(const TempDir& dir, const std::string& relative, size_t size,
                         const TAviTag* tag) {
  // Size must be at least 8700, or the replace at that offset throws.
  std::string bytes(size, '\0');
  bytes.replace(0, 4, "RIFF");
  // The explicit length of 8 keeps the two zero bytes at the end of the size field, which a plain
  // C string would lose.
  bytes.replace(8700, 8, std::string("JUNK\xfc\x05\0\0", 8));  // 8 + 1532 = 1540
  const std::string path = dir.Write(relative, bytes);
  SetLocalYear(path, 2003);
  if (tag) {
    const TagBackupPaths backup{dir.File("TDavi.fil"), dir.File("TDavi.tag")};
    const Status written = WriteTag(path, *tag, backup);
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(written.ok()) << written.message();
    // Writing the tag has changed the modification time, which serves as the year when the tag has
    // none.
    SetLocalYear(path, 2003);
  }
  return path;
}

// 10251 bytes is the smallest size at which the tag counts. The file name would give "Band" and
// "Song", so the tag's texts in the entry show that it took precedence.
TEST(DisplayName, TagOfAFileLargerThan10250BytesWins) {
  TempDir dir;
  const TAviTag tag{"Tag Artist", "Tag Title", "Tag Album", "1984", "Tag Comment"};
  const std::string tagged = MakeTaggable(dir, "Clips/Band - Song.avi", 10251, &tag);
  const Result<PlaylistEntry> entry = BuildEntry(tagged);
  ASSERT_TRUE(entry.ok()) << entry.error().message;
  EXPECT_EQ(entry->Artist, "Tag Artist");
  EXPECT_EQ(entry->Title, "Tag Title");
  EXPECT_EQ(entry->Album, "Tag Album");
  EXPECT_EQ(entry->Year, "1984");
  EXPECT_EQ(entry->Comment, "Tag Comment");
  EXPECT_EQ(entry->DisplayName, "Tag Artist - Tag Title [Tag Album; 1984]");

  // 10250 bytes or less: never asked for a tag, even with one.
  std::string bytes = test::ReadFileBytes(tagged);
  // Drops just the last byte. The tag region ends at 10240 and stays complete, so the size alone
  // makes the difference.
  bytes.resize(10250);
  const std::string small = dir.Write("Clips/Band - Small.avi", bytes);
  SetLocalYear(small, 2003);
  EXPECT_EQ(BuildEntry(small)->DisplayName, "Band - Small [Clips; 2003]");
  EXPECT_EQ(BuildEntry(small)->Comment, "Not Avi");
}

// These files are all large enough to be searched for a tag, but none has a region that can be
// used, so each must give the same entry as a small file.
TEST(DisplayName, LargeFilesWithoutAUsableTagRegionAreParsedByName) {
  struct Layout {
    const char* what;
    size_t size;
    std::string at8700;
  };
  // In the second layout the ISFT sub-chunk claims 255 bytes inside a LIST of 64. In the third the
  // JUNK chunk ends at 8700 + 8 + 16 = 8724 instead of 10240.
  const Layout layouts[] = {
      {"no JUNK before 10240", 20000, ""},
      {"file ends inside a sub-chunk", 10300,
       std::string("LIST\x40\0\0\0INFOISFT\xff\0\0\0ab", 22)},
      {"JUNK that does not end at 10240", 12000, std::string("JUNK\x10\0\0\0", 8)},
      {"not even the region start", 10251, ""},
  };
  TempDir dir;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    std::string bytes(layout.size, '\0');
    // Replaces as many bytes as it inserts, so the file keeps the size given in the table.
    bytes.replace(8700, layout.at8700.size(), layout.at8700);
    const std::string path = dir.Write("Clips/Band - Plain.avi", bytes);
    SetLocalYear(path, 2003);
    const Result<PlaylistEntry> entry = BuildEntry(path);
    ASSERT_TRUE(entry.ok()) << entry.error().message;
    EXPECT_EQ(entry->DisplayName, "Band - Plain [Clips; 2003]");
    EXPECT_EQ(entry->Comment, "Not Avi");
  }
}

// Once a tag is found, the file name is no longer parsed for missing parts. The artist becomes
// "Unknown" and not "Band", the title becomes the whole file name with its extension, and the year
// comes from the modification time. Album and comment stay empty if the tag leaves them so.
TEST(DisplayName, EmptyTagFieldsFallBackButAlbumAndCommentStay) {
  TempDir dir;
  const TAviTag tag{"", "", "", "", "Only a comment"};
  const std::string path = MakeTaggable(dir, "Clips/Band - Song.avi", 12000, &tag);
  const Result<PlaylistEntry> entry = BuildEntry(path);
  ASSERT_TRUE(entry.ok()) << entry.error().message;
  EXPECT_EQ(entry->Artist, "Unknown");
  EXPECT_EQ(entry->Title, "Band - Song.avi");
  EXPECT_EQ(entry->Album, "");
  EXPECT_EQ(entry->Year, "2003");
  EXPECT_EQ(entry->Comment, "Only a comment");
  EXPECT_EQ(entry->DisplayName, "Unknown - Band - Song.avi [; 2003]");

  // An empty tag region counts as a tag with nothing in it.
  const std::string blank = MakeTaggable(dir, "Clips/Blank.avi", 12000, nullptr);
  EXPECT_EQ(BuildEntry(blank)->DisplayName, "Unknown - Blank.avi [; 2003]");
  // An empty comment, where a file without a tag would have "Not Avi", shows that the tag path was
  // taken.
  EXPECT_EQ(BuildEntry(blank)->Comment, "");
}

// BuildEntry reads the tag on its own open of the file; it must take the tag
// exactly when HasTagArea would, with ReadTag's texts.
TEST(DisplayName, TagUseAgreesWithTheTagReaderOnOddLayouts) {
  TempDir dir;
  const TagBackupPaths backup{dir.File("TDavi.fil"), dir.File("TDavi.tag")};
  const TAviTag tag{"Tag Artist", "Tag Title", "Tag Album", "1984", "Tag Comment"};
  std::vector<std::pair<std::string, std::string>> layouts;  // what, file bytes
  auto base = [](size_t size) {
    std::string bytes(size, '\0');
    bytes.replace(0, 4, "RIFF");
    return bytes;
  };
  {
    std::string bytes = base(12000);
    // The size bytes 98 05 are 1432, and 8800 + 8 + 1432 = 10240, so the chunk ends where the
    // region does.
    bytes.replace(8800, 8, std::string("JUNK\x98\x05\0\0", 8));  // after a zero run
    layouts.emplace_back("zero run", bytes);
    // Changes only the third size byte, which adds 65536 and puts the end of the chunk far beyond
    // 10240.
    bytes.replace(8800, 8, std::string("JUNK\x98\x05\x01\0", 8));
    layouts.emplace_back("wrong JUNK size", bytes);
  }
  {
    std::string bytes = base(13000);
    // The two low size bytes are those of a proper region, 1532, but the high ones are not zero.
    bytes.replace(8700, 8, std::string("JUNK\xfc\x05\x01\x01", 8));
    for (size_t i = 8708; i < 11500; ++i) bytes[i] = '\x01';  // the junk head runs on
    layouts.emplace_back("long junk head", bytes);
    // The same bytes, but the file now ends before the run of non-zero bytes does.
    bytes.resize(10600);
    layouts.emplace_back("long junk head cut by the file end", bytes);
    bytes = base(13000);
    bytes.replace(8700, 8, std::string("JUNK\xfc\x05\0\0", 8));
    for (size_t i = 8708; i < 11000; ++i) bytes[i] = '\x07';  // JUNK data read past 10240
    layouts.emplace_back("writable region with a long junk head", bytes);
  }
  // A fixed seed gives the same files on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  auto setSize = [](std::string& bytes, size_t at, size_t size) {
    // Writes the size with its lowest byte first, as the chunk sizes above are laid out.
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<char>((size >> (8 * b)) & 0xff);
  };
  // The rounds take turns between three layouts: a JUNK chunk alone, one behind a LIST, and one
  // whose size stays whatever random bytes lay there.
  for (int round = 0; round < 30; ++round) {
    std::string bytes = base(10240 + 2048 + (next() % 600));
    // Sparse random bytes over the whole region and beyond.
    for (size_t i = 8700; i < bytes.size(); ++i)
      bytes[i] = (next() % 3 == 0) ? static_cast<char>(next() >> 16) : '\0';
    const size_t start = 8700 + next() % 40;
    // Zeros from 8700 up to the first chunk, which starts up to 39 bytes later.
    std::fill(bytes.begin() + 8700, bytes.begin() + static_cast<long>(start), '\0');
    size_t junk = start;
    if (round % 3 == 1) {  // a LIST of random sub-chunk bytes before the JUNK
      const size_t list = 4 + next() % 600;
      bytes.replace(start, 4, "LIST");
      setSize(bytes, start + 4, list);
      bytes.replace(start + 8, 4, "INFO");
      static const char* ids[] = {"ISFT", "INAM", "IART", "ICOP", "ICMT"};
      // Plants known ids but leaves the sizes behind them random, so sub-chunks may overlap or run
      // past the LIST. The loop condition keeps each id inside the LIST.
      for (size_t at = start + 12; at + 12 < start + 8 + list; at += 8 + next() % 40)
        bytes.replace(at, 4, ids[next() % 5]);
      // Chunks begin at even distances, so an odd LIST gets a pad byte: with start 8700 and a list
      // of 5, the JUNK begins at 8700 + 8 + 5 + 1 = 8714.
      junk = start + 8 + list + list % 2;
    }
    bytes.replace(junk, 4, "JUNK");
    // The JUNK begins at 9351 at the latest, so this unsigned subtraction cannot wrap.
    if (round % 3 != 2) setSize(bytes, junk + 4, 10240 - junk - 8);  // ends at 10240
    layouts.emplace_back("random " + std::to_string(round), bytes);
  }

  int tagged = 0;
  // Runs one step beyond the vector on purpose; that last pass uses a file with a tag written by
  // WriteTag.
  for (size_t i = 0; i <= layouts.size(); ++i) {
    std::string path;
    if (i == layouts.size()) {
      path = MakeTaggable(dir, "Clips/Band - Written.avi", 12000, &tag);
    } else {
      SCOPED_TRACE(layouts[i].first);
      path = dir.Write("Clips/Band - Odd " + std::to_string(i) + ".avi", layouts[i].second);
    }
    SetLocalYear(path, 2003);
    // HasTagArea decides which texts are expected, so BuildEntry fails here as soon as it
    // disagrees with the reader about the presence of a tag.
    const bool hasTag = HasTagArea(path);
    tagged += hasTag;
    // Without a tag the name speaks, as written here; the written tag is the
    // one given; the random regions' tags are whatever the tag reader (tested
    // on its own) finds there.
    TAviTag expected;
    if (!hasTag) {
      ASSERT_NE(i, layouts.size()) << "the written tag was not found";
      expected = {"Band", "Odd " + std::to_string(i), "Clips", "2003", "Not Avi"};
    } else if (i == layouts.size()) {
      expected = tag;
    } else {
      expected = ReadTag(path).value();
      // The same fallbacks that BuildEntry applies to a tag; album and comment have none.
      if (expected.Artist.empty()) expected.Artist = "Unknown";
      if (expected.Title.empty()) expected.Title = path.substr(path.rfind('/') + 1);
      if (expected.Year.empty()) expected.Year = "2003";
    }

    const Result<PlaylistEntry> entry = BuildEntry(path);
    ASSERT_TRUE(entry.ok()) << entry.error().message;
    // Random regions can hold texts longer than a playlist field, so the expected text is cut as
    // the entry's is.
    EXPECT_EQ(entry->Artist, CutToField(expected.Artist, PlaylistEntry::kMaxArtist)) << path;
    EXPECT_EQ(entry->Title, CutToField(expected.Title, PlaylistEntry::kMaxTitle)) << path;
    EXPECT_EQ(entry->Album, CutToField(expected.Album, PlaylistEntry::kMaxAlbum)) << path;
    EXPECT_EQ(entry->Year, CutToField(expected.Year, PlaylistEntry::kMaxYear)) << path;
    EXPECT_EQ(entry->Comment, CutToField(expected.Comment, PlaylistEntry::kMaxComment)) << path;
  }
  // Guards the test itself: if nearly all files fell on one side, the comparison would hardly
  // exercise the other.
  EXPECT_GE(tagged, 3);  // the set holds tagged and untagged files
  EXPECT_LE(tagged, static_cast<int>(layouts.size()) - 3);
}

// The name would parse to "Band" and "Song", but a missing file gives an empty result and no
// guess. BuildEntry reports an error instead of an entry.
TEST(DisplayName, MissingFileParsesToNothingAndCannotBeBuilt) {
  TempDir dir;
  const std::string missing = dir.File("Band - Song.avi");
  EXPECT_EQ(ParseFileName(missing), TAviTag{});

  const Result<PlaylistEntry> entry = BuildEntry(missing);
  ASSERT_FALSE(entry.ok());
  EXPECT_EQ(entry.error().code, ErrorCode::CannotOpen);
  EXPECT_EQ(entry.error().message, "Cannot open file " + missing);
}

// On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
// that the path is a file. The folder's name ends in ".avi" to look like a clip.
TEST(DisplayName, FolderCannotBeOpenedAsAFile) {
  TempDir dir;
  dir.Write("Clips.avi/inner.avi", "x");
  const Result<PlaylistEntry> entry = BuildEntry(dir.File("Clips.avi"));
  ASSERT_FALSE(entry.ok());
  EXPECT_EQ(entry.error().message, "Cannot open file " + dir.File("Clips.avi"));
  EXPECT_FALSE(FileSizeOf(dir.File("Clips.avi")).ok());
}

TEST(DisplayName, FileSizeOfReportsBytes) {
  TempDir dir;
  const Result<std::uint64_t> size = FileSizeOf(dir.Write("a.avi", std::string(12345, 'z')));
  ASSERT_TRUE(size.ok());
  EXPECT_EQ(*size, 12345u);
  // A size of zero is a valid result and not an error.
  EXPECT_EQ(FileSizeOf(dir.Write("empty.avi", "")).value(), 0u);
}

TEST(DisplayName, YearIsTheLocalYearOfTheModificationTime) {
  TempDir dir;
  const std::string path = MakeClip(dir, "Clips/Song.avi", 1999);
  EXPECT_EQ(BuildEntry(path)->DisplayName, "Unknown - Song [Clips; 1999]");
}

// Works on the text of the path alone; none of these files exist. A file in the root or without
// any folder has an empty album.
TEST(DisplayName, AlbumIsTheFolderName) {
  EXPECT_EQ(AlbumFromPath("/Name.avi"), "");
  EXPECT_EQ(AlbumFromPath("/home/me/Clips/Name.avi"), "Clips");
  EXPECT_EQ(AlbumFromPath("Name.avi"), "");
  EXPECT_EQ(AlbumFromPath("Clips/Name.avi"), "Clips");
}

TEST(DisplayName, LongPathsStayWholeAndNamesAreCutWithoutSplittingACharacter) {
  TempDir dir;
  const std::string zhe = "\xd0\x96";  // two bytes in UTF-8
  // The name's characters start at even offsets, so byte 255 is the second
  // byte of a character.
  std::string folder(60, 'f');
  // The name begins two bytes after the sum of both lengths, one for each slash, so an odd sum
  // needs one more character to make the offset even.
  if ((dir.path().size() + folder.size()) % 2 != 0) folder += 'x';
  std::string name;
  for (int i = 0; i < 100; ++i) name += zhe;
  const std::string path = dir.Write(folder + "/" + name + ".avi", "x");
  // Makes sure the path really exceeds the length at which a cut would show, however short the
  // temporary directory's path is.
  ASSERT_GT(path.size(), 256u);

  const Result<PlaylistEntry> entry = BuildEntry(path);
  ASSERT_TRUE(entry.ok()) << entry.error().message;
  EXPECT_EQ(entry->FilePath, path);  // kept whole: cut, it names no file
  std::string fiftyZhe;
  for (int i = 0; i < 50; ++i) fiftyZhe += zhe;
  // The 100 characters of the name take 200 bytes, and 100 bytes hold 50 of them.
  EXPECT_EQ(entry->Title, fiftyZhe);  // 200 bytes cut to 100
  EXPECT_LE(entry->DisplayName.size(), PlaylistEntry::kMaxDisplayName);
  // A cut in the middle of a two-byte character would leave invalid UTF-8 at the end.
  EXPECT_TRUE(IsValidUtf8(entry->DisplayName));
}

}  // namespace
}  // namespace tandomo
