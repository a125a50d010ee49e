/*
 * Checks a playlist format made of fixed-size binary records that follow each other without
 * separators. Entries are encoded and then compared byte by byte, decoded again, or altered in
 * place to see how bad lengths are read. M4uReader is run over files in a temporary folder: Open
 * comes first, then Next is repeated until it reports the end or an error. The extension that save
 * names receive is covered as well.
 */
#include "core/playlist/m4u_format.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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

TEST(M4uFormat, RecordLayoutIsByteExact) {
  const std::string bytes = EncodeM4u({SampleEntry()});
  ASSERT_EQ(bytes.size(), kM4uRecordSize);
  // The offset is that of the length byte; the text starts one byte later. The size is the room
  // for text, without the length byte.
  struct Field {
    size_t offset;
    size_t size;
    std::string text;
  };
  // Each offset is the previous one plus the length byte and the field's size, for example 256 + 1
  // + 100 = 357.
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
    EXPECT_EQ(static_cast<unsigned char>(bytes[f.offset]), f.text.size());
    EXPECT_EQ(bytes.substr(f.offset + 1, f.text.size()), f.text);
    // The unused rest of a field must be zero bytes: "Band" leaves 100 - 4 = 96 of them. Leftover
    // memory there would make equal entries differ in the file.
    const std::string filler = bytes.substr(f.offset + 1 + f.text.size(), f.size - f.text.size());
    EXPECT_EQ(filler, std::string(f.size - f.text.size(), '\0'));
  }
  EXPECT_EQ(DecodeM4uRecord(bytes), SampleEntry());
  EXPECT_EQ(DecodeM4uFilePath(bytes), "/v/Band - Song.avi");
}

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
  // Without the cast, a length of 255 would read as -1 where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  EXPECT_EQ(DecodeM4uRecord(std::string_view(bytes).substr(0, kM4uRecordSize)), full);
  EXPECT_EQ(DecodeM4uRecord(std::string_view(bytes).substr(kM4uRecordSize, kM4uRecordSize)),
            SampleEntry());
  // An empty entry has only zero lengths and zero filler, so its whole record is zeros.
  EXPECT_EQ(bytes.substr(2 * kM4uRecordSize), std::string(kM4uRecordSize, '\0'));
}

TEST(M4uFormat, LengthByteBeyondItsFieldReadsAsTheFieldsSize) {
  std::string record = EncodeM4u({SampleEntry()});
  record[256] = static_cast<char>(200);  // Artist holds 100 at most
  record[559] = static_cast<char>(255);  // Year holds 50 at most
  record[866] = static_cast<char>(0);    // empty display name, text ignored
  const PlaylistEntry entry = DecodeM4uRecord(record);
  // A length of 200 is cut to the field's 100 bytes, so the result is "Band" followed by 96 zero
  // bytes and does not run on into Title.
  EXPECT_EQ(entry.Artist, record.substr(257, 100));
  EXPECT_EQ(entry.Year, record.substr(560, 50));
  EXPECT_EQ(entry.DisplayName, "");
  EXPECT_EQ(entry.FilePath, SampleEntry().FilePath);
}

TEST(M4uFormat, SaveNamesGetTheExtensionUnlessTheyEndInItInAnyCase) {
  // Only an ending that includes the dot counts, which is why the bare name "m4u" and a name with
  // .m4u in the middle still get the extension.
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
ReadAll ReadPaths(const std::string& file) {
  ReadAll all;
  M4uReader reader;
  all.end = reader.Open(file);
  // A failed Open skips the loop and leaves its error in end. Inside, an error from Next replaces
  // end, while a false result is a regular end of file and leaves end ok.
  while (all.end.ok()) {
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      all.end = next.error();
    } else if (!*next) {
      break;
    } else {
      // The path is stored before Next is called again, so nothing here depends on how long the
      // record's view stays valid.
      all.paths.push_back(DecodeM4uFilePath(record));
    }
  }
  return all;
}

TEST(M4uFormat, ReaderStopsAtAPartialRecord) {
  TempDir dir;
  std::vector<PlaylistEntry> entries(600, SampleEntry());  // more than one buffer
  // A distinct last path shows that the reader got to the final record and did not repeat an
  // earlier one.
  entries[599].FilePath = "/last.avi";
  const std::string bytes = EncodeM4u(entries);

  const ReadAll whole = ReadPaths(dir.Write("whole.m4u", bytes));
  EXPECT_TRUE(whole.end.ok());
  ASSERT_EQ(whole.paths.size(), 600u);
  EXPECT_EQ(whole.paths.back(), "/last.avi");

  // Two whole records and 7 bytes of a third: both complete ones must be delivered before the
  // error appears.
  const std::string partialFile = dir.Write("partial.m4u", bytes.substr(0, 2 * kM4uRecordSize + 7));
  const ReadAll partial = ReadPaths(partialFile);
  ASSERT_FALSE(partial.end.ok());
  EXPECT_EQ(partial.end.code(), ErrorCode::Truncated);
  EXPECT_EQ(partial.end.message(), "Read beyond end of file " + partialFile);
  EXPECT_EQ(partial.paths.size(), 2u);

  EXPECT_TRUE(ReadPaths(dir.Write("empty.m4u", "")).paths.empty());
  // A file without any record is a valid empty list, not a truncated one.
  EXPECT_TRUE(ReadPaths(dir.Write("empty.m4u", "")).end.ok());
}

TEST(M4uFormat, ReaderCannotOpenMissingFilesOrFolders) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.m4u"), dir.path()}) {
    M4uReader reader;
    const Status status = reader.Open(path);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Cannot open file " + path);
  }
}

}  // namespace
}  // namespace tandomo
