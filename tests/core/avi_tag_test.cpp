/*
 * Checks how a tag is written into, read from and restored in the header area of an AVI file
 * between offsets 8700 and 10240. MakeFile builds small files with that layout; the tests run the
 * tag functions on them and compare bytes, error codes and the two backup files. A write saves the
 * old region to the backup pair before it changes the file, and a restore needs that pair, so
 * several tests make an earlier write first. The later tests repeat their steps on the disk and in
 * memory, with HookedFiles stopping or disturbing a write midway.
 */
#include "core/tags/avi_tag.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tags/default_tag_comment.h"
#include "core/tags/tag_backup.h"
#include "core/tags/tag_files.h"
#include "core/text/ui_text_catalogue.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// The region runs from 8700 up to, but not including, 10240, which is 1540 bytes for the zero run,
// the list and the JUNK chunk together.
constexpr size_t kFirst = 8700;
constexpr size_t kEnd = 10240;

// Lowest byte first, as RIFF stores its sizes: 1280 is 0x500 and becomes 00 05 00 00.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
          static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

// Starts at the highest byte and shifts it up. The cast to unsigned char matters: a plain char of
// 0x80 or more could be negative and would fill the upper bits with ones. The caller must make
// sure that four bytes exist at the offset.
uint32_t Le32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Adds no pad byte and no terminating zero, so a caller that wants either puts it into data, where
// the size counts it too.
std::string Chunk(const std::string& id, const std::string& data) {
  return id + Le32(static_cast<uint32_t>(data.size())) + data;
}

// An INFO sub-chunk as writers lay it out: size = text + 1, then the text, its
// terminating zero and a pad byte to an even length.
std::string SubChunk(const char* id, const std::string& text) {
  // The size leaves the pad byte out: "ab" gives the size 3 but four data bytes, "abc" gives the
  // size 4 and four data bytes.
  std::string data = text + '\0';
  if (data.size() % 2) data.push_back('\0');
  return id + Le32(static_cast<uint32_t>(text.size() + 1)) + data;
}

// The list size also counts the four bytes of "INFO", so a list holding one 22-byte sub-chunk has
// the size 26 and takes 34 bytes in the file.
std::string InfoList(const std::string& subChunks) { return Chunk("LIST", "INFO" + subChunks); }

// A file laid out like a padded AVI header: header bytes that are never zero
// up to offset 8700, zeroRun zero bytes, the given chunks at the region start,
// then a JUNK chunk that ends at 10240 (its data starts with junkData, the
// rest zero) and a movie list after it.
struct Layout {
  // With the default of 150 the region's first chunk stands at 8850, the offset that several tests
  // use directly.
  size_t zeroRun = 150;
  std::string list;
  std::string junkData;
};

// The JUNK size is worked out from what comes before it, so the chunk ends at 10240 whatever the
// layout. The zero run and the list together must leave at least 8 bytes for its head, otherwise
// the subtraction wraps around.
std::string MakeFile(const Layout& layout) {
  std::string bytes;
  // The values run from 1 to 250 and start again, so no zero byte stands before the region.
  for (size_t i = 0; i < kFirst; ++i) bytes.push_back(static_cast<char>(1 + i % 250));
  bytes.append(layout.zeroRun, '\0');
  bytes += layout.list;
  // For the default layout this is 10240 - 8850 - 8 = 1382.
  const size_t junkSize = kEnd - bytes.size() - 8;
  std::string junk = layout.junkData;
  // resize works both ways: shorter junkData is filled up with zeros, longer junkData is cut at
  // the region end.
  junk.resize(junkSize, '\0');
  bytes += Chunk("JUNK", junk);
  std::string movie = "movi";
  // The values 7 to 206 make a change past the region end show up when a test compares the bytes
  // there.
  for (int i = 0; i < 3000; ++i) movie.push_back(static_cast<char>(7 + i % 200));
  bytes += Chunk("LIST", movie);
  return bytes;
}

// The bytes of a file with [from, to) blanked out, for comparing the rest.
std::string Outside(std::string bytes, size_t from, size_t to = kEnd) {
  // Overwriting instead of erasing keeps the length and the offsets, so two results are equal only
  // when both files have the same size and agree outside the range.
  for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = '#';
  return bytes;
}

// A tag made without a comment carries the default one, so a test that expects no comment at all
// must pass an empty string.
TAviTag Tag(std::string artist, std::string title, std::string album, std::string year,
            std::string comment = std::string(kDefaultTagComment)) {
  return TAviTag{std::move(artist), std::move(title), std::move(album), std::move(year),
                 std::move(comment)};
}

// Gives each test its own folder, so a backup or a clip made by one test is not seen by the next.
class AviTagTest : public testing::Test {
 protected:
  std::string Make(const Layout& layout, const std::string& name = "clip.avi") {
    return dir_.Write(name, MakeFile(layout));
  }
  TagBackupPaths backup() const {
    return {dir_.File("backup/TDavi.fil"), dir_.File("backup/TDavi.tag")};
  }
  // The backup folder is made here because saving a backup into a folder that does not exist
  // fails, as ABackupThatCannotBeSavedStopsTheWrite shows.
  void SetUp() override { std::filesystem::create_directories(dir_.File("backup")); }

  TempDir dir_;
};

// Pins the exact bytes of a written tag. The title goes in twice, as INAM and as ISBJ, the empty
// album gets no sub-chunk, and the year is stored under ICMT while the comment is stored under
// ISFT.
TEST_F(AviTagTest, WritesTheListAndAJunkChunkEndingAtTheRegionEnd) {
  const std::string path = Make({});
  const std::string before = ReadFileBytes(path);
  const TAviTag tag = Tag("A", "T", "", "1999");
  ASSERT_TRUE(WriteTag(path, tag, backup()));

  const std::string after = ReadFileBytes(path);
  const std::string comment(kDefaultTagComment);
  // The parts add up as 12 for the list head, 8 + 38 for the 37-byte comment with its zero, three
  // times 10 for the one-letter texts, and 14 for the year, whose five bytes need a pad byte. The
  // explicit lengths keep the zeros inside the literals.
  const std::string expected =
      std::string("LIST\x5e\0\0\0INFO", 12) + std::string("ISFT\x26\0\0\0", 8) + comment +
      std::string(1, '\0') + std::string("INAM\x02\0\0\0T\0", 10) +
      std::string("ISBJ\x02\0\0\0T\0", 10) + std::string("IART\x02\0\0\0A\0", 10) +
      std::string(
          "ICMT\x05\0\0\0"
          "1999\0\0",
          14);
  ASSERT_EQ(expected.size(), 102u);  // L = 94
  // The list starts where the zero run ended, at 8700 + 150, and the new JUNK follows directly at
  // 8850 + 102 = 8952.
  EXPECT_EQ(after.substr(8850, expected.size()), expected);
  EXPECT_EQ(after.substr(8952, 4), "JUNK");
  EXPECT_EQ(Le32At(after, 8956), 1280u);  // 8952 + 8 + 1280 = 10240
  EXPECT_EQ(after.substr(8960, kEnd - 8960), std::string(kEnd - 8960, '\0'));
  EXPECT_EQ(after.size(), before.size());
  // The header with its zero run and the movie list behind the region must come through unchanged.
  EXPECT_EQ(Outside(after, 8850), Outside(before, 8850));

  Result<TAviTag> read = ReadTag(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, tag);
  EXPECT_TRUE(HasTagArea(path));
}

// Covers odd and even lengths up to 254, the longest text that a write accepts.
TEST_F(AviTagTest, PadsTheTextOnlyWhenItsLengthIsEven) {
  for (size_t length : {1u, 2u, 3u, 100u, 254u}) {
    SCOPED_TRACE(length);
    const std::string path = Make({.zeroRun = 0});
    const std::string title(length, 't');
    ASSERT_TRUE(WriteTag(path, Tag("", title, "", ""), backup()));
    const std::string after = ReadFileBytes(path);
    const size_t inam = after.find("INAM", kFirst);
    ASSERT_NE(inam, std::string::npos);
    EXPECT_EQ(Le32At(after, inam + 4), length + 1);
    // The next sub-chunk starts on an even distance from INAM: a title of 1 byte puts ISBJ 8 + 2 =
    // 10 bytes further on, one of 2 bytes puts it 8 + 3 + 1 = 12 bytes further on.
    const size_t next = inam + 8 + length + 1 + (length % 2 == 0 ? 1 : 0);
    EXPECT_EQ(after.substr(next, 4), "ISBJ");
    Result<TAviTag> read = ReadTag(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, title);
  }
}

// Looks for the ID itself in the region and not just for an empty text, since an empty sub-chunk
// would read back the same way.
TEST_F(AviTagTest, EmptyFieldsAreLeftOutOfTheList) {
  struct Case {
    TAviTag tag;
    const char* missingId;
  };
  const Case cases[] = {
      {Tag("", "Title", "Album", "2001"), "IART"},
      {Tag("Artist", "", "Album", "2001"), "INAM"},
      {Tag("Artist", "Title", "", "2001"), "ICOP"},
      {Tag("Artist", "Title", "Album", ""), "ICMT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missingId);
    const std::string path = Make({});
    ASSERT_TRUE(WriteTag(path, c.tag, backup()));
    const std::string region = ReadFileBytes(path).substr(kFirst, kEnd - kFirst);
    EXPECT_EQ(region.find(c.missingId), std::string::npos);
    // An empty title must drop its ISBJ copy as well as INAM.
    if (c.tag.Title.empty()) {
      EXPECT_EQ(region.find("ISBJ"), std::string::npos);
    }
    Result<TAviTag> read = ReadTag(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, c.tag);
  }
}

// Tries both limits, the length of one text and the room in the region, from either side. A text
// of 254 bytes has the size 255 with its zero, the most that the low byte of a size can hold, and
// the reader uses only that byte.
TEST_F(AviTagTest, RefusesATagThatDoesNotFitWithoutTouchingTheFile) {
  // With a zero run of z and only a 37-byte comment the list is 50 bytes long,
  // so the JUNK data has 1474 - z bytes; it needs 10 beyond its 6-byte head.
  struct Case {
    const char* name;
    size_t zeroRun;
    TAviTag tag;
    bool fits;
  };
  const std::string longest(254, 'x');
  const std::string tooLong(255, 'x');
  // At a zero run of 1458 the JUNK data has 16 bytes, exactly the 6 + 10 needed; at 1459 it has
  // 15. Five texts of 254 bytes are each within their limit, but with the second copy of the title
  // they make six sub-chunks of 264 bytes, 1584 in all, more than the 1540 of the whole region.
  const Case cases[] = {
      {"254-byte title", 150, Tag("A", longest, "", ""), true},
      {"255-byte title", 150, Tag("A", tooLong, "", ""), false},
      {"255-byte artist", 150, Tag(tooLong, "T", "", ""), false},
      {"255-byte comment", 0, Tag("A", "T", "", "", tooLong), false},
      {"255-byte year", 0, Tag("A", "T", "", tooLong), false},
      {"ten bytes to spare", 1458, Tag("", "", "", ""), true},
      {"nine bytes to spare", 1459, Tag("", "", "", ""), false},
      {"five long texts", 150, Tag(longest, longest, longest, longest, longest), false},
  };
  // The backup of an earlier write.
  ASSERT_TRUE(WriteTag(Make({}, "earlier.avi"), Tag("A", "T", "", ""), backup()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Make({.zeroRun = c.zeroRun});
    const std::string before = ReadFileBytes(path);
    // Read again for each case, because a case that fits replaces the backup and the following
    // ones must be compared with that newer pair.
    const std::string fil = ReadFileBytes(backup().FilFile);
    const std::string tag = ReadFileBytes(backup().TagFile);
    const Status written = WriteTag(path, c.tag, backup());
    if (c.fits) {
      EXPECT_TRUE(written);
      Result<TAviTag> read = ReadTag(path);
      ASSERT_TRUE(read);
      EXPECT_EQ(*read, c.tag);
      continue;
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.code(), ErrorCode::TooLong);
    EXPECT_EQ(written.message(), Texts().Text(Msg::MsgTagTooLong));
    EXPECT_EQ(ReadFileBytes(path), before);
    // The backup of the last write that went ahead stays.
    EXPECT_EQ(ReadFileBytes(backup().FilFile), fil);
    EXPECT_EQ(ReadFileBytes(backup().TagFile), tag);
  }
}

// The first write replaces a list that was already there, the second one replaces a longer list by
// a shorter one, so old bytes could stay behind in the part that the new list no longer covers.
TEST_F(AviTagTest, ASecondShorterWriteLeavesNoTraceOfTheFirst) {
  const std::string path =
      Make({.list = InfoList(Chunk("ISFT", std::string("Lavf59.27.100\0", 14)))});
  ASSERT_TRUE(WriteTag(
      path, Tag("Somebody with a long name", "A rather long title here", "An album", "1987"),
      backup()));
  const TAviTag second = Tag("B", "C", "", "", "x");
  ASSERT_TRUE(WriteTag(path, second, backup()));
  const std::string after = ReadFileBytes(path);
  const std::string region = after.substr(kFirst, kEnd - kFirst);
  // "Lavf" comes from the list the file started with, the other texts from the first write. ICOP
  // must be gone too, as the second tag has no album.
  for (const char* trace : {"Somebody", "long title", "album", "1987", "Lavf", "ICOP"})
    EXPECT_EQ(region.find(trace), std::string::npos) << trace;
  const size_t junk = after.find("JUNK", kFirst);
  ASSERT_NE(junk, std::string::npos);
  // The shorter list makes the JUNK chunk start earlier, so its size has to grow for it to end at
  // 10240 still.
  EXPECT_EQ(junk + 8 + Le32At(after, junk + 4), kEnd);
  EXPECT_EQ(after.substr(junk + 8, kEnd - junk - 8), std::string(kEnd - junk - 8, '\0'));
  Result<TAviTag> read = ReadTag(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, second);
}

TEST_F(AviTagTest, CarriesTheOldJunkDataOverAndNeverClearsPastTheRegionEnd) {
  // Data right after the JUNK size is part of the junk head and moves with it.
  std::string junkData = "ab";
  // Then four zero bytes and no further run of four zeros up to the region end.
  junkData += std::string(4, '\0');
  junkData += std::string(kEnd - kFirst, '\xff');
  // The JUNK chunk starts at 8720, which leaves 10240 - 8720 - 8 = 1512 data bytes. Cutting
  // junkData to that length fills the chunk completely, so MakeFile adds no zeros of its own that
  // a scan could stop at.
  const std::string path = Make({.zeroRun = 20, .junkData = junkData.substr(0, kEnd - 8720 - 8)});
  const std::string before = ReadFileBytes(path);
  ASSERT_TRUE(WriteTag(path, Tag("A", "T", "", ""), backup()));

  const std::string after = ReadFileBytes(path);
  const size_t junk = after.find("JUNK", kFirst);
  ASSERT_NE(junk, std::string::npos);
  EXPECT_EQ(junk + 8 + Le32At(after, junk + 4), kEnd);
  // The two bytes have moved along with the head and again follow the size directly; the 0xff
  // bytes after them are cleared to zero.
  EXPECT_EQ(after.substr(junk + 8, 2), "ab");
  EXPECT_EQ(after.substr(junk + 10, kEnd - junk - 10), std::string(kEnd - junk - 10, '\0'));
  // The file changed only between 8720 and 10240, so the clearing stopped before the movie list.
  EXPECT_EQ(Outside(after, 8720), Outside(before, 8720));
}

// Restores over a region that began with zeros, with only a JUNK chunk, or with a list of one or
// two texts. The file must come back byte for byte, including the old JUNK data that the write had
// cleared.
TEST_F(AviTagTest, RestoreGivesBackTheRegionAsItWasBeforeTheWrite) {
  const Layout layouts[] = {
      {.zeroRun = 0},
      {.zeroRun = 150},
      {.zeroRun = 3, .list = InfoList(Chunk("ISFT", std::string("Lavf59.27.100\0", 14)))},
      {.zeroRun = 0,
       .list = InfoList(Chunk("INAM", std::string("Old\0", 4)) +
                        Chunk("IART", std::string("Someone\0", 8)))},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.zeroRun);
    const std::string path = Make(layout);
    const std::string before = ReadFileBytes(path);
    const size_t start = kFirst + layout.zeroRun;
    ASSERT_TRUE(WriteTag(path, Tag("New artist", "New title", "Album", "2024"), backup()));
    // Makes sure that the write changed the file; without this the comparison after the restore
    // could pass with nothing done.
    ASSERT_NE(ReadFileBytes(path), before);

    // The backup names the file and holds the region from its start through
    // the junk head and the four zero bytes that end it.
    EXPECT_TRUE(CheckTagBackupOwner(path, backup()));
    const size_t junk = start + layout.list.size();
    // The head counts as six bytes, the ID and the two low bytes of the size. The chunks here are
    // shorter than 65536 bytes, so the high size bytes are zero and open the run of four zeros:
    // 1382 is stored as 66 05 00 00.
    const size_t headEnd = junk + 6 + 4;
    EXPECT_EQ(ReadFileBytes(backup().TagFile), before.substr(start, headEnd - start));

    ASSERT_TRUE(RestoreTagBackup(path, backup()));
    EXPECT_EQ(ReadFileBytes(path), before);
  }
}

// The title is met again byte by byte in its "ISBJ" copy, where a word the
// scan stops at would end the tag early and misplace the region: such a tag
// is refused before anything, the backup included, is written.
TEST_F(AviTagTest, ATitleHoldingAScannedWordIsRefusedUntouched) {
  const std::string path = Make({});
  const std::string before = ReadFileBytes(path);
  // The words are tried alone, at the start, in the middle and at the end of a title, because a
  // scan that goes byte by byte meets them at any position.
  for (const char* title : {"My JUNK song", "ISFT", "xINAMx", "IART", "the ICOP", "ICMT!"}) {
    SCOPED_TRACE(title);
    const Status written = WriteTag(path, Tag("Artist", title, "Album", "2000"), backup());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.code(), ErrorCode::InvalidValue);
    EXPECT_EQ(ReadFileBytes(path), before);
    // This test has made no earlier write, so a refusal that comes before the backup leaves
    // neither file behind.
    EXPECT_FALSE(std::filesystem::exists(backup().FilFile));
    EXPECT_FALSE(std::filesystem::exists(backup().TagFile));
  }
  // The other texts are read by their sizes: the same words there are kept.
  const TAviTag words = Tag("JUNK", "junk", "ISFT", "IART", "INAM ICMT");
  // The title "junk" is accepted here, so the scan tells lower case from upper case.
  ASSERT_TRUE(WriteTag(path, words, backup()));
  Result<TAviTag> read = ReadTag(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, words);
  EXPECT_TRUE(HasTagArea(path));
}

// Fixes what the reader makes of lists that WriteTag would not produce. The expected values follow
// the order in which the scan looks for the IDs, so a change to that order shows up here first.
TEST_F(AviTagTest, ReadsListsOfOtherWritersTheWayTheScanMeetsThem) {
  struct Case {
    const char* name;
    std::string subChunks;
    TAviTag expected;
  };
  // The comment is passed even where it is empty, because the helper would otherwise fill in the
  // default text. In the repeated ID case the ISBJ text "zz" is passed over, while "ab" and "cd"
  // are joined. In the last case the size 3 counts the terminating zero, so two letters are left
  // of the 258.
  const Case cases[] = {
      {"one muxer's list", SubChunk("ISFT", "Lavf59.27.100"), Tag("", "", "", "", "Lavf59.27.100")},
      {"all five in the pass order",
       SubChunk("ISFT", "c") + SubChunk("INAM", "t") + SubChunk("IART", "a") +
           SubChunk("ICOP", "b") + SubChunk("ICMT", "y"),
       Tag("a", "t", "b", "y", "c")},
      // An ID met again in a later pass adds its text to the first.
      {"a repeated ID", SubChunk("INAM", "ab") + SubChunk("ISBJ", "zz") + SubChunk("INAM", "cd"),
       Tag("", "abcd", "", "", "")},
      // After a pass the window slides on by one byte, past an ID that comes
      // earlier in the pass order than the last one read.
      {"out of the pass order", SubChunk("ICMT", "1999") + SubChunk("IART", "x"),
       Tag("", "", "", "1999", "")},
      // Only the low byte of a size counts: 0x103 reads as 3.
      {"a size above 255",
       std::string("INAM\x03\x01\0\0", 8) + std::string(258, 'n') + std::string("\0\0", 2),
       Tag("", "nn", "", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Make({.zeroRun = 10, .list = InfoList(c.subChunks)});
    Result<TAviTag> read = ReadTag(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, c.expected);
    EXPECT_TRUE(HasTagArea(path));
  }
}

// Reading and having a tag area are separate questions: ReadTag succeeds with the texts found on
// the way, while HasTagArea needs the JUNK chunk as well.
TEST_F(AviTagTest, AScanThatFindsNoJunkGivesTheTextsItMet) {
  std::string bytes =
      MakeFile({.list = InfoList(SubChunk("ISFT", "c") + SubChunk("INAM", "name"))});
  const size_t junk = bytes.find("JUNK", kFirst);
  // Only the ID changes; the size and the data stay, so the file differs in nothing but the
  // missing word.
  bytes.replace(junk, 4, "XXXX");
  const std::string path = dir_.Write("nojunk.avi", bytes);
  Result<TAviTag> read = ReadTag(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Comment, "c");
  EXPECT_EQ(read->Title, "name");
  EXPECT_FALSE(HasTagArea(path));
}

// Each file breaks one condition of the layout. A write must refuse it with NoTagArea before it
// touches either the file or the backup pair.
TEST_F(AviTagTest, FilesLaidOutOtherwiseHaveNoTagAreaAndStayUntouched) {
  // Builds a proper file and then only changes the JUNK size, so the chunk claims to end endShift
  // bytes away from 10240: with a zero run of 150, -16 makes the size 1366 and the end 10224.
  auto junkAt = [](size_t zeroRun, const std::string& before, int64_t endShift) {
    std::string bytes = MakeFile({.zeroRun = zeroRun, .list = before});
    const size_t junk = kFirst + zeroRun + before.size();
    bytes.replace(junk + 4, 4, Le32(static_cast<uint32_t>(kEnd - junk - 8 + endShift)));
    return bytes;
  };
  std::string noJunk = MakeFile({});
  // Runs 8 bytes past the region end, so the head of the movie list is overwritten together with
  // the JUNK chunk.
  for (size_t i = kFirst + 150; i < kEnd + 8; ++i) noJunk[i] = 'x';
  std::string junkPastTheEnd = MakeFile({});
  // Zeros from 8700 up to 10300 let a scan for the end of the zero run walk out of the region; the
  // JUNK placed at 10300 must not be taken.
  for (size_t i = kFirst; i < kEnd + 60; ++i) junkPastTheEnd[i] = '\0';
  junkPastTheEnd.replace(kEnd + 60, 8, "JUNK" + Le32(16));
  std::string listTooLong = MakeFile({.list = InfoList(Chunk("ISFT", std::string("x\0", 2)))});
  // Offset 8854 is the size field of the list that starts at 8850. A size of 5000 reaches far
  // beyond the 1540 bytes of the region.
  listTooLong.replace(kFirst + 154, 4, Le32(5000));
  std::string listShort = MakeFile({.list = InfoList(Chunk("ISFT", std::string("xyz\0", 4)))});
  // The true size is 4 + 8 + 4 = 16, which leads from 8858 to the JUNK at 8874. With 6 the list
  // seems to end at 8864, inside its own sub-chunk.
  listShort.replace(kFirst + 154, 4, Le32(6));

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"no JUNK before the region end", noJunk},
      {"JUNK only after the region end", junkPastTheEnd},
      {"another chunk at the region start", MakeFile({.list = Chunk("strl", "abcd")})},
      {"JUNK ending before the region end", junkAt(150, "", -16)},
      {"JUNK ending after the region end", junkAt(150, "", 4)},
      {"JUNK after the list ending early", junkAt(0, InfoList(Chunk("ISFT", "ab")), -2)},
      {"a list larger than the region", listTooLong},
      {"a list size that misses the JUNK", listShort},
  };
  // A backup of an earlier write stays as it was.
  ASSERT_TRUE(WriteTag(Make({}, "earlier.avi"), Tag("A", "T", "", ""), backup()));
  const std::string fil = ReadFileBytes(backup().FilFile);
  const std::string tag = ReadFileBytes(backup().TagFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.Write("other.avi", c.bytes);
    EXPECT_FALSE(HasTagArea(path));
    const Status written = WriteTag(path, Tag("A", "T", "", "2000"), backup());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.code(), ErrorCode::NoTagArea);
    EXPECT_EQ(written.message(), Texts().Text(Msg::MsgNotAviNoTag));
    // The restore must fail as well, so neither direction changes a file without a tag area.
    const Status restored = RestoreTagBackup(path, backup());
    EXPECT_FALSE(restored);
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
    EXPECT_EQ(ReadFileBytes(backup().FilFile), fil);
    EXPECT_EQ(ReadFileBytes(backup().TagFile), tag);
  }
}

// A file that ends too early reports Truncated and not NoTagArea, so a caller can tell a cut file
// from one with another layout. A file that cannot be found reports CannotOpen.
TEST_F(AviTagTest, ShortAndMissingFilesAreErrors) {
  const std::string full = MakeFile({.zeroRun = 150});
  struct Case {
    const char* name;
    std::string bytes;
    ErrorCode code;
  };
  // The cuts fall at 8702, at 8700, at 8800 inside the zero run, and at 8856, which leaves "JUNK"
  // and two bytes of its size.
  const Case cases[] = {
      {"shorter than 8704 bytes", full.substr(0, 8702), ErrorCode::Truncated},
      {"nothing after 8700", full.substr(0, kFirst), ErrorCode::Truncated},
      {"zero to its end", full.substr(0, kFirst + 100), ErrorCode::Truncated},
      {"ends inside the junk head", full.substr(0, 8850 + 6), ErrorCode::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.Write("short.avi", c.bytes);
    Result<TAviTag> read = ReadTag(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, c.code);
    EXPECT_FALSE(HasTagArea(path));
    const Status written = WriteTag(path, Tag("A", "T", "", ""), backup());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.code(), c.code);
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }
  const std::string missing = dir_.File("missing.avi");
  EXPECT_FALSE(HasTagArea(missing));
  EXPECT_EQ(ReadTag(missing).error().code, ErrorCode::CannotOpen);
  EXPECT_EQ(WriteTag(missing, Tag("A", "T", "", ""), backup()).code(), ErrorCode::CannotOpen);
  // A failed write must not create the file it was asked to change.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The backup comes before the change: when it cannot be saved, the write stops with the file as it
// was, since a tag written then could not be taken back.
TEST_F(AviTagTest, ABackupThatCannotBeSavedStopsTheWrite) {
  const std::string path = Make({});
  const std::string before = ReadFileBytes(path);
  const TagBackupPaths nowhere{dir_.File("no/such/folder/TDavi.fil"),
                               dir_.File("no/such/folder/TDavi.tag")};
  const Status written = WriteTag(path, Tag("A", "T", "", ""), nowhere);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.code(), ErrorCode::CannotOpen);
  EXPECT_EQ(ReadFileBytes(path), before);
}

// Tells two failures apart: no backup at all is NotFound, while a pair that exists but holds
// unusable bytes is Format. The file stays unchanged in both.
TEST_F(AviTagTest, RestoreRefusesMissingAndDamagedBackups) {
  const std::string path = Make({});
  const std::string before = ReadFileBytes(path);
  const Status missing = RestoreTagBackup(path, backup());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.code(), ErrorCode::NotFound);
  EXPECT_EQ(missing.message(), Texts().Text(Msg::MsgBackupTagMissing));

  const std::string good = before.substr(8850, 14);  // "JUNK", size, 4 zero bytes
  struct Case {
    const char* name;
    std::string backupBytes;
  };
  // The JUNK of size 100 would end at 8850 + 8 + 100 = 8958 instead of 10240. The last case is 14
  // bytes longer than the 1390 bytes left between 8850 and the region end.
  const Case cases[] = {
      {"empty", ""},
      {"cut inside the junk head", good.substr(0, 5)},
      {"no chunk head", "garbage bytes, not a tag"},
      {"a JUNK that misses the region end", "JUNK" + Le32(100) + std::string(4, '\0')},
      {"longer than the region", good + std::string(kEnd - 8850, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saving through SaveTagBackup records this file as the owner, so the refusal is due to the
    // damaged bytes and not to a path that differs.
    ASSERT_TRUE(SaveTagBackup(backup(), path, c.backupBytes));
    const Status restored = RestoreTagBackup(path, backup());
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.code(), ErrorCode::Format);
    EXPECT_EQ(ReadFileBytes(path), before);
  }
}

// The owner is compared as the exact path: another case, a trailing space or a different name each
// count as another file. Neither of the first two variants needs to exist on the disk for the
// check.
TEST_F(AviTagTest, TheBackupBelongsToTheFileItWasTakenFrom) {
  const std::string first = Make({}, "first.avi");
  const std::string odd = Make({}, "odd\r\nname.avi");
  const std::string upper = dir_.File("FIRST.avi");

  const Status none = CheckTagBackupOwner(first, backup());
  ASSERT_FALSE(none);
  EXPECT_EQ(none.code(), ErrorCode::NotFound);
  EXPECT_EQ(none.message(), Texts().Text(Msg::MsgBackupTagMissing));

  ASSERT_TRUE(WriteTag(first, Tag("A", "T", "", ""), backup()));
  EXPECT_TRUE(CheckTagBackupOwner(first, backup()));
  for (const std::string& other : {upper, odd, first + " "}) {
    const Status check = CheckTagBackupOwner(other, backup());
    ASSERT_FALSE(check);
    EXPECT_EQ(check.code(), ErrorCode::InvalidValue);
    // The message ends with the path of the owner, so the user learns which file the backup
    // belongs to.
    EXPECT_EQ(check.message(), Texts().Text(Msg::MsgBackupTagOtherFile) + first);
  }
  // A name holding a line break is still compared whole.
  ASSERT_TRUE(WriteTag(odd, Tag("A", "T", "", ""), backup()));
  EXPECT_TRUE(CheckTagBackupOwner(odd, backup()));
  // "odd" is the part of the name before the line break; a check that read only the first line of
  // TDavi.fil would accept it.
  EXPECT_FALSE(CheckTagBackupOwner(dir_.File("odd"), backup()));
}

// The files of a tag operation, passed on to the disk or to memory, with a
// hook that may stop a replacement (as a kill there would leave the files)
// or touch the file just before it is written.
class HookedFiles : public TagFiles {
 public:
  // Keeps only a reference, so the wrapped files must live longer than this object.
  explicit HookedFiles(TagFiles& inner) : inner_(inner) {}
  Result<RegionBytes> ReadRegion(const std::string& path) override {
    return inner_.ReadRegion(path);
  }
  Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                     std::string_view bytes, const std::function<Status()>& beforeWrite) override {
    // Runs before the inner call, which is given the bytes that the writer expects; a change made
    // by the hook is therefore already in the file when they are compared.
    if (beforeRegionWrite) beforeRegionWrite(path);
    return inner_.WriteRegion(path, expected, offset, bytes, beforeWrite);
  }
  Status ReplaceFile(const std::string& path, std::string_view bytes) override {
    // The count starts at 1 for the first replacement, so a stopAtReplace of 0 never matches.
    // Later replacements fail too, because a killed process would not have made them either.
    if (++replaced == stopAtReplace) return Error{ErrorCode::Io, "killed before " + path};
    if (stopAtReplace > 0 && replaced > stopAtReplace) return Error{ErrorCode::Io, "killed"};
    return inner_.ReplaceFile(path, bytes);
  }
  Result<std::string> ReadFile(const std::string& path) override { return inner_.ReadFile(path); }
  std::optional<int64_t> ModifiedNs(const std::string& path) override {
    return inner_.ModifiedNs(path);
  }

  int stopAtReplace = 0;  // the replacement that does not happen, 1-based; 0 none
  int replaced = 0;
  std::function<void(const std::string&)> beforeRegionWrite;

 private:
  TagFiles& inner_;
};

// The same files on the disk or in memory.
struct FileSet {
  // Null means the disk; the other members choose by this pointer, so a test can use one set of
  // calls for both kinds.
  std::unique_ptr<MemoryTagFiles> memory;
  TempDir* dir = nullptr;
  // The cast gives both branches the type TagFiles&, so the result refers to the object itself.
  TagFiles& files() { return memory ? static_cast<TagFiles&>(*memory) : DiskTagFiles(); }
  std::string Put(const std::string& name, const std::string& bytes) {
    if (!memory) return dir->Write(name, bytes);
    memory->files["/m/" + name] = bytes;
    return "/m/" + name;
  }
  std::string Bytes(const std::string& path) {
    return memory ? memory->files[path] : ReadFileBytes(path);
  }
  TagBackupPaths Backup() {
    if (memory) return {"/m/TDavi.fil", "/m/TDavi.tag"};
    return {dir->File("backup/TDavi.fil"), dir->File("backup/TDavi.tag")};
  }
  // Sets the modification time of a file, in seconds.
  void SetTime(const std::string& path, int64_t seconds) {
    if (memory) {
      // The map holds nanoseconds: 2000 seconds are stored as 2000000000000.
      memory->modified[path] = seconds * 1000000000;
      return;
    }
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
};

class AviTagBackupTest : public AviTagTest, public testing::WithParamInterface<bool> {
 protected:
  // A parameter of true selects memory. The folder is set in either case, but it is used only when
  // memory is null.
  FileSet Files() {
    FileSet set;
    if (GetParam()) set.memory = std::make_unique<MemoryTagFiles>();
    set.dir = &dir_;
    return set;
  }
};

// A write killed between the two backup files leaves one file's path beside
// another file's tag: the restore refuses it for either file, and the next
// whole write makes a backup that restores again.
TEST_P(AviTagBackupTest, AKillBetweenTheTwoBackupWritesLeavesARestoreThatRefuses) {
  FileSet set = Files();
  // The different zero runs put the two regions at 8850 and 8740, so a tag taken from one file
  // does not fit the place in the other.
  const std::string a = set.Put("a.avi", MakeFile({.zeroRun = 150}));
  const std::string b = set.Put("b.avi", MakeFile({.zeroRun = 40}));
  const std::string bBefore = set.Bytes(b);
  const TagBackupPaths backup = set.Backup();
  ASSERT_TRUE(WriteTag(a, Tag("Artist A", "Title A", "", ""), backup, set.files()));
  const std::string aTagged = set.Bytes(a);

  // Killed at the second backup write (TDavi.fil) of the write into b.
  HookedFiles killed(set.files());
  // The first replacement, TDavi.tag, goes through and holds the region of b; the second does not,
  // so TDavi.fil still names a.
  killed.stopAtReplace = 2;
  EXPECT_FALSE(WriteTag(b, Tag("Artist B", "Title B", "", ""), backup, killed));
  ASSERT_EQ(killed.replaced, 2) << "the kill fell elsewhere";
  EXPECT_EQ(set.Bytes(b), bBefore);

  // Neither file may accept the mixed pair: the path points to a, but the bytes come from b. Both
  // get Format, which means a torn backup, and not InvalidValue, which means another file's
  // backup.
  for (const std::string& path : {a, b}) {
    SCOPED_TRACE(path);
    const Status check = CheckTagBackupOwner(path, backup, set.files());
    ASSERT_FALSE(check);
    EXPECT_EQ(check.code(), ErrorCode::Format);
    EXPECT_EQ(check.message(), Texts().Text(Msg::MsgBackupTagTorn));
    const Status restored = RestoreTagBackup(path, backup, set.files());
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.code(), ErrorCode::Format);
  }
  EXPECT_EQ(set.Bytes(a), aTagged);
  EXPECT_EQ(set.Bytes(b), bBefore);

  // A complete write replaces both files of the pair, so the torn state does not last.
  ASSERT_TRUE(WriteTag(b, Tag("Artist B", "Title B", "", ""), backup, set.files()));
  EXPECT_TRUE(CheckTagBackupOwner(b, backup, set.files()));
  ASSERT_TRUE(RestoreTagBackup(b, backup, set.files()));
  EXPECT_EQ(set.Bytes(b), bBefore);
  // And a restore never writes the backup of one file into another.
  const Status other = RestoreTagBackup(a, backup, set.files());
  ASSERT_FALSE(other);
  EXPECT_EQ(other.code(), ErrorCode::InvalidValue);
  EXPECT_EQ(set.Bytes(a), aTagged);
}

// A backup written by an earlier version: TDavi.fil of one line, written
// after TDavi.tag. Only a TDavi.fil newer than its TDavi.tag proves that the
// write finished; as old, or older, the pair is refused.
TEST_P(AviTagBackupTest, AnEarlierFormPairIsTakenOnlyWhenItsPathIsTheNewerFile) {
  struct Case {
    const char* name;
    int64_t filTime;
    int64_t tagTime;
    bool restores;
  };
  const Case cases[] = {
      {"path written after the tag", 2000, 1000, true},
      {"both in the same moment", 1000, 1000, false},
      {"tag written after the path", 1000, 2000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSet set = Files();
    const std::string path = set.Put("clip.avi", MakeFile({}));
    const std::string before = set.Bytes(path);
    const TagBackupPaths backup = set.Backup();
    ASSERT_TRUE(WriteTag(path, Tag("A", "T", "", ""), backup, set.files()));
    const std::string tagged = set.Bytes(path);
    // Puts the one-line form in place of the path file that WriteTag has just made, while
    // TDavi.tag keeps its contents.
    ASSERT_TRUE(set.files().ReplaceFile(backup.FilFile, path + "\r\n"));
    // Both times are set by hand, as the order of the real writes would depend on the clock and
    // could not show a tie.
    set.SetTime(backup.FilFile, c.filTime);
    set.SetTime(backup.TagFile, c.tagTime);

    EXPECT_EQ(CheckTagBackupOwner(path, backup, set.files()).ok(), c.restores);
    const Status restored = RestoreTagBackup(path, backup, set.files());
    EXPECT_EQ(restored.ok(), c.restores) << restored.message();
    // A refused restore must leave the new tag in the file; an accepted one gives back the bytes
    // from before the write.
    EXPECT_EQ(set.Bytes(path), c.restores ? before : tagged);
    if (!c.restores) {
      EXPECT_EQ(restored.code(), ErrorCode::Format);
    }
  }
}

// Every write that is refused keeps the backup of the last write that went
// ahead, so that file can still be restored.
TEST_P(AviTagBackupTest, ARefusedWriteKeepsTheBackupOfTheLastWrite) {
  struct Case {
    const char* name;
    TAviTag tag;
    // Prepares the refusal; false when this kind of file set cannot show it.
    std::function<bool(FileSet&, HookedFiles&, const std::string&)> refuse;
    ErrorCode code;
  };
  const auto none = [](FileSet&, HookedFiles&, const std::string&) { return true; };
  const auto changedMeanwhile = [](FileSet& set, HookedFiles& hooked, const std::string&) {
    // The lambda holds a reference to set, which is declared before hooked in the loop below and
    // so outlives it. It runs once WriteTag has read the region, so the bytes no longer match what
    // was read and the write ends with Io.
    hooked.beforeRegionWrite = [&set](const std::string& path) {
      std::string bytes = set.Bytes(path);
      bytes[9000] = 'X';  // inside the region: another program wrote there
      if (set.memory) {
        set.memory->files[path] = bytes;
      } else {
        // Opened without O_TRUNC and written in place, so only the byte at 9000 changes and the
        // file keeps its length.
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "X", 1, 9000), 1);
        ::close(fd);
      }
    };
    return true;
  };
  const auto readOnly = [](FileSet& set, HookedFiles&, const std::string& path) {
    if (set.memory) return false;
    // For an ordinary user, removing the write permission is enough; the superuser passes over
    // permission bits.
    if (::geteuid() != 0) return ::chmod(path.c_str(), 0444) == 0;
    // As the superuser only an immutable file refuses to be written.
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    // The comma expression sets the immutable bit between reading the flags and writing them back,
    // which keeps the other flags. Where the file system does not support this the result is false
    // and the case is skipped.
    const bool set_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) ::close(fd);
    return set_;
  };
  const Case cases[] = {
      {"too long", Tag("A", std::string(255, 'x'), "", ""), none, ErrorCode::TooLong},
      {"changed meanwhile", Tag("A", "T", "", ""), changedMeanwhile, ErrorCode::Io},
      {"read-only", Tag("A", "T", "", ""), readOnly, ErrorCode::CannotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSet set = Files();
    const TagBackupPaths backup = set.Backup();
    const std::string earlier = set.Put("earlier.avi", MakeFile({.zeroRun = 20}));
    const std::string earlierBefore = set.Bytes(earlier);
    ASSERT_TRUE(WriteTag(earlier, Tag("E", "Earlier", "", ""), backup, set.files()));
    const std::string fil = *set.files().ReadFile(backup.FilFile);
    const std::string tag = *set.files().ReadFile(backup.TagFile);

    const std::string path = set.Put("clip.avi", MakeFile({}));
    HookedFiles hooked(set.files());
    // False means that the refusal could not be set up, as with a read-only file in memory, so
    // there is nothing to check.
    if (!c.refuse(set, hooked, path)) continue;
    const Status written = WriteTag(path, c.tag, backup, hooked);
    // Comes before the assertions, because a failing ASSERT leaves the test at once and an
    // immutable file would then stop the folder from being removed. Clearing the bit where it was
    // not set does no harm.
    if (!set.memory && ::geteuid() == 0) {
      // The file may be removed again with the folder.
      const int fd = ::open(path.c_str(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.code(), c.code) << written.message();
    // The pair must still be the one of earlier.avi, byte for byte; the restore below then proves
    // that it also still works.
    EXPECT_EQ(*set.files().ReadFile(backup.FilFile), fil);
    EXPECT_EQ(*set.files().ReadFile(backup.TagFile), tag);
    ASSERT_TRUE(RestoreTagBackup(earlier, backup, set.files()));
    EXPECT_EQ(set.Bytes(earlier), earlierBefore);
  }
}

// Runs each test of the suite twice and names the runs by their parameter, false being "Disk" and
// true "Memory".
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, AviTagBackupTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Memory" : "Disk";
                         });

// The environment must be replaced before the paths are asked for, since they follow
// XDG_DATA_HOME. The calls without a backup argument must use the same paths, which the owner
// check on the explicit pair confirms.
TEST(AviTagBackupPaths, LiveInTheProgramDataFolder) {
  test::ScopedXdgHome home;
  const TagBackupPaths paths = DefaultTagBackupPaths();
  const std::string folder = home.dir().File("XDG_DATA_HOME") + "/tandomo/";
  EXPECT_EQ(paths.FilFile, folder + "TDavi.fil");
  EXPECT_EQ(paths.TagFile, folder + "TDavi.tag");
  const std::string path = home.dir().Write("clip.avi", MakeFile({}));
  ASSERT_TRUE(WriteTag(path, Tag("A", "T", "", "")));
  EXPECT_TRUE(CheckTagBackupOwner(path, paths));
  ASSERT_TRUE(RestoreTagBackup(path));
  EXPECT_EQ(ReadFileBytes(path), MakeFile({}));
}

}  // namespace
}  // namespace tandomo
