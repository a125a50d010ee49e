// The editor's file rules: the split with another title default, the nine
// forbidden characters, the year field, the owner's write bit and the test
// for a file another process holds.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "core/tags/file_name_split.h"
#include "core/tags/name_editor.h"
#include "support/name_editor_cases.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::TempDir;

// Pins how a name falls apart when a half is missing. An empty artist becomes "Unknown" ("-.avi"),
// while an empty title takes whatever default the caller hands in, even the whole file name. "A -
// B.avi" has a title, so its default "ignored" must not show up.
TEST(SplitFileName, TheTitleDefaultFillsOnlyAnEmptyTitle) {
  struct Case {
    const char* name;
    const char* titleDefault;
    ArtistTitle expected;
  };
  // The Cyrillic row has no extension, yet four characters still go: "Песняпесня" has ten letters
  // and "Песняп" keeps six. Cutting four bytes would leave eight, as each letter takes two bytes
  // in UTF-8.
  const Case cases[] = {
      {"Artist - .avi", "Artist - .avi", {"Artist", "Artist - .avi"}},
      {"-.avi", "x", {"Unknown", "x"}},
      {"A - B.avi", "ignored", {"A", "B"}},
      // Counted in characters: the last four letters go, not bytes.
      {"А - Песняпесня", "x", {"А", "Песняп"}},
      // ")" before "(": nothing between them.
      {"Band ) x (y.avi", "d", {"Band ) x", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitFileName(c.name, c.titleDefault), c.expected);
  }
}

TEST(NameEditor, TheNineCharactersAreRefusedAndNoOthers) {
  // Each character is tried alone inside an otherwise good name, so a failure points to the one
  // that slipped through.
  for (char c : std::string("\\/:*?\"<>|")) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(HasForbiddenNameChars(std::string("A(B") + c + ").avi"));
  }
  EXPECT_FALSE(HasForbiddenNameChars("Кино(Звезда по имени Солнце!).avi"));
  EXPECT_FALSE(HasForbiddenNameChars("A&B(C's [live] #1, 100%).avi"));
}

TEST(NameEditor, YearsAreWholeNumbersAndDateOnlyFrom1980To2107) {
  struct Case {
    const char* text;
    int year;  // 0: not a year
    bool dated;
  };
  // Both ends of the dated range are inclusive and stand beside their outer neighbours, 1979 and
  // 2108. Those two are still years, they just give no file time.
  const Case cases[] = {
      {"1999", 1999, true},  {"1980", 1980, true}, {"2107", 2107, true},  {"1979", 1979, false},
      {"2108", 2108, false}, {"1", 1, false},      {"9999", 9999, false}, {"0", 0, false},
      {"10000", 0, false},   {"-5", 0, false},     {"19 99", 0, false},   {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<int> year = YearOfText(c.text);
    // A text that is no year reads as 0 here, which lets the table do without an optional column.
    EXPECT_EQ(year.value_or(0), c.year);
    if (year) {
      const std::optional<std::time_t> time = ModificationTimeForYear(*year);
      EXPECT_EQ(time.has_value(), c.dated);
      if (time) {
        EXPECT_EQ(*time, test::NewYear(c.year));
      }
    }
  }
}

TEST(NameEditor, MakingAFileWritableAddsOnlyTheOwnersWriteBit) {
  TempDir dir;
  const std::string path = dir.Write("x.avi", "video");
  // 0554 lacks the owner's write bit. Adding 0200 gives 0754, and the group's and others' bits
  // must come through untouched.
  ASSERT_EQ(::chmod(path.c_str(), 0554), 0);
  EXPECT_TRUE(IsReadOnlyFile(path));
  ASSERT_TRUE(MakeWritable(path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that stat puts into the same field.
  EXPECT_EQ(info.st_mode & 07777, 0754u);
  EXPECT_FALSE(IsReadOnlyFile(path));
  EXPECT_FALSE(MakeWritable(dir.File("gone.avi")));
}

TEST(NameEditor, TheTagEditorTakesOnlyLargeFilesWithATagArea) {
  TempDir dir;
  const std::string small = dir.Write("small.avi", std::string(5000, 'x'));
  const std::string plain = dir.Write("plain.avi", std::string(12000, 'x'));
  // Size alone is not enough: 5000 and 12000 bytes without a tag area end in the same error,
  // whereas a missing file gets a different one.
  for (const std::string& path : {small, plain}) {
    const Result<TagEdit> tag = TagEditorFields(path);
    ASSERT_FALSE(tag.ok());
    EXPECT_EQ(tag.error().code, ErrorCode::NoTagArea);
  }
  EXPECT_EQ(TagEditorFields(dir.File("gone.avi")).error().code, ErrorCode::CannotOpen);
}

}  // namespace
}  // namespace tandomo
