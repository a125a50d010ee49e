/*
 * Settings are written as 28 lines of text in a fixed order, and a line's position alone says
 * which setting it holds. Loading splits the text into lines and applies them in order to a
 * default Settings, together with a pending window size. A bad integer stops the loading with an
 * error but leaves the values already applied. The tests therefore start from a full set of
 * non-default values and damage or replace single lines.
 */
#include "core/settings/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/integer_text.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// The file a save writes when every value is at its default.
const char kDefaultFile[] =
    "386\r\n275\r\n0\r\n16777215\r\n0\r\n-2147483632\r\n1\r\n1\r\n0\r\n0\r\n4000\r\n3\r\n3\r\n"
    "1\r\n0\r\n0\r\n430\r\n-2147483640\r\nComic Sans MS\r\n12\r\n0\r\n0\r\n0\r\n0\r\n"
    "\r\n0\r\n\r\n0\r\n";

// Every value away from its default; the subtitle font is not bold.
Settings Changed() {
  Settings s;
  s.MainClientWidth = 640;
  s.MainClientHeight = 480;
  s.KeepSize = true;
  s.SubtitleFontColor = 255;
  s.SubtitleGlowColor = 65280;
  s.SubtitleShadowColor = -2147483647;
  s.SubtitleShadowX = -2;
  s.SubtitleShadowY = 4;
  s.LanguageIndex = 1;
  s.SkipSeconds = 30;
  s.Volume = 0;
  s.SubtitleGlowX = 5;
  s.SubtitleGlowY = 6;
  s.SubtitleBold = false;
  s.SubtitleItalic = true;
  s.StickPlaylist = true;
  s.PlaylistWidth = 300;
  s.PlaylistFontColor = 16711680;
  s.PlaylistFontName = "\xC0\xF0\xE8\xE0\xEB";  // code page 1251 bytes
  s.PlaylistFontSize = 9;
  s.PlaylistFontBold = true;
  s.PlaylistFontItalic = true;
  s.PlaylistFontUnderline = true;
  s.PlaylistFontStrikeOut = true;
  s.LastFile = "/media/\xCA\xE8\xED\xEE/film.avi";
  s.LastPosition = 1234;
  s.LastDisplayName = "Artist - Title";
  s.CurrentIndex = 7;
  return s;
}

// Uses the same line limit as the format itself, so text after the last setting is dropped.
std::vector<std::string> Lines(const std::string& text) {
  return SplitConfigLines(text, kConfigLineCount);
}

TEST(ConfigFileTest, DefaultsAreWrittenAsTheTwentyEightLines) {
  EXPECT_EQ(FormatConfigText(Settings{}), kDefaultFile);
}

TEST(ConfigFileTest, EveryLineSurvivesASaveAndALoad) {
  const Settings saved = Changed();
  const std::string text = FormatConfigText(saved);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[13], "0") << "subtitle bold is stored as 0";
  EXPECT_EQ(lines[24], saved.LastFile);
  EXPECT_EQ(lines[25], "1234");
  EXPECT_EQ(lines[26], saved.LastDisplayName);
  EXPECT_EQ(lines[27], "7");

  // Starts at the defaults, which differ from every saved value, so a line that was not applied
  // would show in the comparison below.
  Settings loaded;
  PendingMainSize pending;
  ASSERT_TRUE(ApplyConfigLines(ConfigLines(lines), loaded, pending));
  // Lines 25 to 28 belong to the resume step; the rest must match exactly.
  loaded.LastFile = saved.LastFile;
  loaded.LastPosition = saved.LastPosition;
  loaded.LastDisplayName = saved.LastDisplayName;
  loaded.CurrentIndex = saved.CurrentIndex;
  EXPECT_EQ(loaded, saved);
  EXPECT_FALSE(loaded.SubtitleBold);
  EXPECT_EQ(FormatConfigText(loaded), text);
}

TEST(ConfigFileTest, BadIntegerLineStopsLoadingAndKeepsWhatCameBefore) {
  struct Case {
    int line;
    std::string text;
  };
  // Line numbers count from 1. A trailing space and an empty line are errors too, since integer
  // lines get no trimming at the end and no fallback value.
  const Case cases[] = {{1, "wide"}, {7, "1.5"}, {11, "4000 "}, {17, ""}, {20, "12pt"}};
  const std::vector<std::string> good = Lines(FormatConfigText(Changed()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = good;
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    Settings loaded;
    PendingMainSize pending;
    const Status status = ApplyConfigLines(ConfigLines(lines), loaded, pending);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.code(), ErrorCode::InvalidValue);
    EXPECT_EQ(status.message(), "'" + c.text + "' is not a valid integer value");
    // Applied before the bad line, defaults after it.
    EXPECT_EQ(loaded.MainClientWidth, c.line > 1 ? 640 : 386);
    EXPECT_EQ(loaded.SubtitleFontColor, c.line > 4 ? 255 : 16777215);
    EXPECT_EQ(loaded.Volume, c.line > 11 ? 0 : 4000);
    EXPECT_EQ(loaded.SubtitleBold, c.line <= 14);
    EXPECT_EQ(loaded.PlaylistWidth, c.line > 17 ? 300 : 430);
    EXPECT_EQ(loaded.PlaylistFontName, c.line > 19 ? Changed().PlaylistFontName : "Comic Sans MS");
    EXPECT_FALSE(loaded.PlaylistFontBold);
  }
}

TEST(ConfigFileTest, ShortFileStopsAtItsFirstMissingIntegerLine) {
  // Four lines only: the missing fifth reads as empty text, which fails as an integer just like an
  // empty line in a full file.
  const std::vector<std::string> lines = Lines("500\r\n400\r\n1\r\n255\r\n");
  Settings loaded;
  PendingMainSize pending;
  const Status status = ApplyConfigLines(ConfigLines(lines), loaded, pending);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.message(), "'' is not a valid integer value");
  EXPECT_EQ(loaded.SubtitleFontColor, 255);
  EXPECT_TRUE(loaded.KeepSize);
  EXPECT_EQ(loaded.SubtitleGlowColor, 0);
  EXPECT_EQ(pending.Width, 500);
  EXPECT_EQ(pending.Height, 400);
}

TEST(ConfigFileTest, LineThreeDecidesWhetherThePendingSizeStays) {
  struct Case {
    const char* line3;
    bool keepSize;
  };
  for (const Case c :
       {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"11", false}, Case{" 1", false}}) {
    SCOPED_TRACE(c.line3);
    std::vector<std::string> lines = Lines(kDefaultFile);
    lines[0] = "800";
    lines[1] = "600";
    lines[2] = c.line3;
    Settings loaded;
    PendingMainSize pending;
    ASSERT_TRUE(ApplyConfigLines(ConfigLines(lines), loaded, pending));
    EXPECT_EQ(loaded.KeepSize, c.keepSize);
    // Any text other than exactly "1" clears the pending width alone. The pending height stays at
    // 600, and the settings still take the width of 800.
    EXPECT_EQ(pending.Width.has_value(), c.keepSize);
    EXPECT_EQ(pending.Height, 600);
    EXPECT_EQ(loaded.MainClientWidth, 800);
  }
}

TEST(ConfigFileTest, FlagsAreOnlyOnForOne) {
  // Flags are compared as text, not converted to numbers, so "01" and "1 " count as off. Unlike a
  // bad integer, an odd flag does not stop the load.
  for (const char* text : {"0", "", "true", "01", "1 ", "2"}) {
    SCOPED_TRACE(text);
    std::vector<std::string> lines = Lines(kDefaultFile);
    lines[13] = text;  // subtitle bold, on by default
    lines[20] = text;  // playlist font bold
    Settings loaded;
    PendingMainSize pending;
    ASSERT_TRUE(ApplyConfigLines(ConfigLines(lines), loaded, pending));
    EXPECT_FALSE(loaded.SubtitleBold);
    EXPECT_FALSE(loaded.PlaylistFontBold);
  }
}

TEST(ConfigFileTest, LinesEndAtCrLfLfOrCr) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A CR followed by LF is one break, not two. A break ends a line rather than starting another,
  // so "\n\n" gives two empty lines and "a\r\nb\r\n" has no empty third one.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
      {"\n\n", {"", ""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitConfigLines(c.text, 28), c.lines) << c.text;
  EXPECT_EQ(SplitConfigLines("1\n2\n3\n4\n", 2), (std::vector<std::string>{"1", "2"}));
}

// Each break character in a name becomes one space, so "\r\n" leaves two. A path changed that way
// would name a different file, so it is stored empty instead, and its line is still written to
// keep the later ones in place.
TEST(ConfigFileTest, LineBreaksInTextsCannotShiftTheLines) {
  Settings s = Changed();
  s.LastFile = "/media/two\nlines.avi";
  s.LastDisplayName = "one\r\ntwo";
  s.PlaylistFontName = "Sans\rSerif";
  const std::vector<std::string> lines = Lines(FormatConfigText(s));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[18], "Sans Serif");
  EXPECT_EQ(lines[24], "") << "a path that cannot be stored is no resume point";
  EXPECT_EQ(lines[25], "1234");
  EXPECT_EQ(lines[26], "one  two");
  EXPECT_EQ(lines[27], "7");
}

TEST(ConfigFileTest, ReadsOnlyTheFirstLinesOfAFile) {
  test::TempDir dir;
  std::string text = FormatConfigText(Changed());
  text += std::string(3 << 20, 'x');  // a long tail after line 28
  const Result<std::vector<std::string>> lines = ReadConfigLines(dir.Write("Tmp.cnf", text));
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 28u);
  EXPECT_EQ(lines->back(), "7");
  // A file that cannot be read is an error, not an empty list of lines.
  EXPECT_FALSE(ReadConfigLines(dir.File("missing.cnf")));
}

TEST(IntegerTextTest, ConvertsLikeStrToInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Leading spaces and a sign are accepted, and "$", "0x" or "x" starts a hexadecimal number.
  // Hexadecimal digits fill the 32 bits directly, so $FFFFFFFF is -1, while decimal text must lie
  // within the signed range.
  const Case good[] = {
      {"0", 0},
      {"-5", -5},
      {"+7", 7},
      {"   12", 12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"x10", 16},
      {"X1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000000001", 1},
  };
  for (const Case& c : good) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(StrToInt(c.text).has_value());
    EXPECT_EQ(*StrToInt(c.text), c.value);
  }
  // Only leading spaces are skipped, not tabs. "$100000000" needs 33 bits and fails, although
  // "$000000000001" passes because leading zeros add nothing. The last entry is a digit outside
  // ASCII.
  for (const char* bad : {"", " ", "-", "+", "12 ", "\t12", "2147483648", "-2147483649", "1e3",
                          "1.5", "--1", "+-1", "$", "0x", "$100000000", "$G", "1,000", "١"}) {
    EXPECT_FALSE(StrToInt(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tandomo
