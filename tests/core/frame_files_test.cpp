#include "core/modes/frame_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

TEST(FrameFiles, PicturesAreNumberedAfterTheWholeFileNameLowestFreeFirst) {
  struct Case {
    const char* video;
    std::set<std::string> existing;
    const char* path;
    const char* notice;
  } cases[] = {
      {"/films/clip.avi", {}, "/films/clip.avi0.bmp", "File clip.avi0.bmp Saved"},
      {"/films/clip.avi",
       {"/films/clip.avi0.bmp"},
       "/films/clip.avi1.bmp",
       "File clip.avi1.bmp Saved"},
      // A gap left by a deleted picture is filled first.
      {"/films/clip.avi",
       {"/films/clip.avi0.bmp", "/films/clip.avi2.bmp"},
       "/films/clip.avi1.bmp",
       "File clip.avi1.bmp Saved"},
      {"/films/clip.avi",
       {"/films/clip.avi0.bmp", "/films/clip.avi1.bmp", "/films/clip.avi2.bmp"},
       "/films/clip.avi3.bmp",
       "File clip.avi3.bmp Saved"},
      // After a stop there is no file: the number alone, in the working folder.
      {"", {"0.bmp"}, "1.bmp", "File 1.bmp Saved"},
  };
  for (const Case& c : cases) {
    const FramePictureName name = NextFramePictureName(
        c.video, [&](const std::string& p) { return c.existing.count(p) > 0; });
    EXPECT_EQ(name.Path, c.path) << c.video;
    EXPECT_EQ(name.Notice, c.notice) << c.video;
  }
}

TEST(FrameFiles, BmpIsBottomUp24BitWithPaddedRows) {
  // 2 x 2 pixels, 32-bit blue green red x; a stride longer than the row.
  const uint8_t pixels[] = {
      1, 2, 3, 0xFF, 4,  5,  6,  0xFF, 9, 9, 9, 9,  // top row, then stride filler
      7, 8, 9, 0xFF, 10, 11, 12, 0xFF, 9, 9, 9, 9,  // bottom row
  };
  const std::string bmp = EncodeBmp24(pixels, 2, 2, 12);
  const unsigned char expected[] = {
      'B',
      'M',
      70,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      54,
      0,
      0,
      0,  // file header
      40,
      0,
      0,
      0,
      2,
      0,
      0,
      0,
      2,
      0,
      0,
      0,
      1,
      0,
      24,
      0,  // size, width, height,
          // planes, bits
      0,
      0,
      0,
      0,
      16,
      0,
      0,
      0,
      0x13,
      0x0B,
      0,
      0,
      0x13,
      0x0B,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      7,
      8,
      9,
      10,
      11,
      12,
      0,
      0,  // bottom row first, padded
          // to 8 bytes
      1,
      2,
      3,
      4,
      5,
      6,
      0,
      0,
  };
  ASSERT_EQ(bmp.size(), sizeof expected);
  for (size_t i = 0; i < sizeof expected; ++i)
    EXPECT_EQ(static_cast<unsigned char>(bmp[i]), expected[i]) << "byte " << i;
}

TEST(FrameFiles, NothingToEncodeGivesNoBytes) {
  const uint8_t pixel[4] = {};
  EXPECT_TRUE(EncodeBmp24(nullptr, 1, 1, 4).empty());
  EXPECT_TRUE(EncodeBmp24(pixel, 0, 1, 4).empty());
  EXPECT_TRUE(EncodeBmp24(pixel, 1, 0, 4).empty());
  EXPECT_TRUE(EncodeBmp24(pixel, 2, 1, 4).empty());  // stride shorter than a row
}

TEST(FrameFiles, SaveWritesTheFileOrReportsTheFolderAndWritesNothing) {
  test::TempDir dir;
  const uint8_t pixel[4] = {30, 20, 10, 0};
  const std::string path = dir.File("clip.avi0.bmp");
  ASSERT_TRUE(SaveBmp24(path, pixel, 1, 1, 4).ok());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, EncodeBmp24(pixel, 1, 1, 4));

  // A folder that cannot be written (here a file stands where the folder
  // should be, which stops root as well).
  const std::string notFolder = dir.Write("clip.avi", "not a folder");
  const Status refused = SaveBmp24(notFolder + "/clip.avi0.bmp", pixel, 1, 1, 4);
  EXPECT_FALSE(refused.ok());
  if (!refused.ok()) {
    EXPECT_NE(refused.message().find(notFolder), std::string::npos);
  }
  struct stat st {};
  EXPECT_NE(stat((notFolder + "/clip.avi0.bmp").c_str(), &st), 0);
}

}  // namespace
}  // namespace tandomo
