/*
 * Checks that SubtitleLineReader splits a file into the same lines however its bytes fall across
 * the read buffer. Files are written to a temporary directory, read back through ReadAll with
 * several buffer sizes, and compared with the expected lines. LF ends a line, a CR cuts its text
 * short, Ctrl+Z ends the file and one leading byte-order mark is dropped. The last test covers
 * paths that must be refused without waiting.
 */
#include "core/subtitles/subtitle_line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Reads up to AtEnd, then checks that one more ReadLine is harmless and that no read error was
// recorded, since an error could otherwise pass for a short file.
std::vector<std::string> ReadAll(const std::string& path, size_t bufferSize) {
  auto reader = SubtitleLineReader::Open(path, bufferSize);
  EXPECT_TRUE(reader.ok());
  std::vector<std::string> lines;
  // EXPECT_TRUE lets the function go on, and the ASSERT macros cannot be used in a function that
  // returns a value, so a failed open has to leave here before the reader is used.
  if (!reader.ok()) return lines;
  while (!reader->AtEnd()) lines.emplace_back(reader->ReadLine());
  EXPECT_EQ(reader->ReadLine(), "");  // reading at the end yields empty lines
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_TRUE(reader->status().ok());
  return lines;
}

TEST(SubtitleLineReader, SplitsLinesTheSameWithAnyBufferSize) {
  // Longer than the three small buffers, so one line has to be put together from several fills.
  const std::string longLine(100, 'x');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"no line end at the end", "a\nb", {"a", "b"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"text stops at the first CR", "a\rb\rc\nd", {"a", "d"}},
      {"CR alone does not end a line", "a\rb", {"a"}},
      {"Ctrl+Z ends the file",
       "a\nb\x1a"
       "c\nd\n",
       {"a", "b"}},
      {"Ctrl+Z first",
       "\x1a"
       "a\n",
       {}},
      {"byte-order mark skipped",
       "\xef\xbb\xbf"
       "a\n",
       {"a"}},
      {"only a byte-order mark", "\xef\xbb\xbf", {}},
      {"byte-order mark and an empty line", "\xef\xbb\xbf\n", {""}},
      {"a second mark stays",
       "\xef\xbb\xbf\xef\xbb\xbf"
       "a",
       {"\xef\xbb\xbf"
        "a"}},
      {"part of a mark stays",
       "\xef\xbb"
       "a",
       {"\xef\xbb"
        "a"}},
      {"lines longer than the buffer",
       "s\n" + longLine + "\r\n" + longLine + longLine,
       {"s", longLine, longLine + longLine}},
      {"NUL bytes are text", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  test::TempDir dir;
  // In "a\rb\rc\nd" the text stops at the first CR and the rest is skipped up to the LF, giving
  // "a" and then "d".
  for (const auto& c : cases) {
    const std::string path = dir.Write("lines", c.bytes);
    // Sizes 16 and 17 put the buffer's edge at different places in the same bytes, so a CR LF pair
    // or a long line gets split differently.
    for (const size_t bufferSize :
         {size_t{16}, size_t{17}, size_t{64}, SubtitleLineReader::kDefaultBufferSize}) {
      EXPECT_EQ(ReadAll(path, bufferSize), c.lines) << c.name << ", buffer " << bufferSize;
    }
  }
}

// AtEnd must turn true once the last line is taken, not after a further read. Otherwise a loop on
// AtEnd would add an empty line to each file that ends with a line end.
TEST(SubtitleLineReader, IsAtTheEndRightAfterTheLastLine) {
  test::TempDir dir;
  auto reader = SubtitleLineReader::Open(dir.Write("f", "a\r\nb\r\n"));
  ASSERT_TRUE(reader.ok());
  EXPECT_FALSE(reader->AtEnd());
  EXPECT_EQ(reader->ReadLine(), "a");
  EXPECT_FALSE(reader->AtEnd());
  EXPECT_EQ(reader->ReadLine(), "b");
  EXPECT_TRUE(reader->AtEnd());
}

TEST(SubtitleLineReader, FindsTheLineEndWhereverItFallsInTheBytesSearchedTogether) {
  // Lines of every length from 0 to 40, so that each CR and LF stands at each
  // place of a sixteen-byte block and in the few bytes after the last block.
  std::string bytes;
  std::vector<std::string> lines;
  for (size_t length = 0; length <= 40; ++length) {
    // The letter changes with the length, so a line joined to its neighbour or returned out of
    // order does not compare equal. Length 2 gives "cc", and its third form "cc\rzz\n" must also
    // read as "cc".
    const std::string text(length, static_cast<char>('a' + length % 26));
    bytes += text + "\n";
    bytes += text + "\r\n";
    bytes += text + "\r" + std::string(length, 'z') + "\n";  // what follows a CR is dropped
    lines.insert(lines.end(), 3, text);
  }
  // One full block of sixteen bytes and five more, ended by the end of the file alone.
  bytes += std::string(21, 'e');  // the last line has no line end
  lines.push_back(std::string(21, 'e'));
  test::TempDir dir;
  const std::string path = dir.Write("lines", bytes);
  for (const size_t bufferSize :
       {size_t{16}, size_t{17}, size_t{64}, SubtitleLineReader::kDefaultBufferSize}) {
    EXPECT_EQ(ReadAll(path, bufferSize), lines) << "buffer " << bufferSize;
  }
}

// Each of these paths must fail with CannotOpen: a missing file, a directory, an empty path, a
// FIFO and a device that never runs out of bytes.
TEST(SubtitleLineReader, OnlyRegularFilesOpen) {
  test::TempDir dir;
  const std::string fifo = dir.File("film.srt");
  // The mode lets the owner read it, so Open has to refuse it for its type and not for lack of
  // permission.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it must not wait
  for (const std::string& path :
       {dir.File("missing"), dir.path(), std::string(), fifo, std::string("/dev/zero")}) {
    const auto reader = SubtitleLineReader::Open(path);
    // Stops the test here, because error() below is meaningful only for a failed open.
    ASSERT_FALSE(reader.ok()) << path;
    EXPECT_EQ(reader.error().code, ErrorCode::CannotOpen);
    EXPECT_EQ(reader.error().message, "Cannot open file " + path);
  }
}

}  // namespace
}  // namespace tandomo
