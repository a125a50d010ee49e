#include "core/subtitles/time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tandomo {
namespace {

TEST(TimeText, FormatsHoursMinutesSecondsAndMilliseconds) {
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {
      {0, "0:00:00,000"},
      {3'723'004, "1:02:03,004"},
      {59'999, "0:00:59,999"},
      {86'399'999, "23:59:59,999"},
      {86'400'000, "24:00:00,000"},
      {360'000'010, "100:00:00,010"},  // hours are neither padded nor limited
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.ms), c.text) << c.ms;
}

TEST(ParseTimeText, ReadsTheGrammarWithSpacesAndOptionalParts) {
  const struct {
    const char* text;
    TimeValue ms;
  } cases[] = {
      {"0", 0},
      {"1:02:03,004", 3'723'004},
      {"00:01:02,500", 62'500},
      {"23:59:59,999", 86'399'999},
      {" 1 : 2 : 3 , 4 ", 3'723'004},  // spaces before numbers, separators and at the end
      {"1:2", 3'720'000},
      {"1,5", 3'600'005},  // each optional part is tried on its own
      {"1:2,5", 3'720'005},
      {"0:00:00,5", 5},  // a number is taken at face value
      {"0:00:00,50", 50},
      {"0:00:00,500", 500},
      {"0001:0002", 3'720'000},  // leading zeros do not count towards the limit
      {"0:00:20,500", 20'500},
      {"12:34:56,789", 45'296'789},
      {"9:59:59,999", 35'999'999},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseTimeText(c.text);
    ASSERT_TRUE(parsed.ok()) << c.text;
    EXPECT_EQ(*parsed, c.ms) << c.text;
  }
}

TEST(ParseTimeText, RejectsEverythingElseWithTheTextInTheMessage) {
  const char* const cases[] = {
      "",
      "   ",
      "12345",         // reading stops at 1234, "5" is left over
      "0:00:00,1000",  // milliseconds reach 1000
      "24:00:00,000",
      "0:60",
      "0:00:60",
      "1:",  // a separator without a number
      "1:2:",
      "1,",
      "1.5",
      "1:2:3:4",
      "1:2:3,4,5",
      "1:2:3,4 x",
      "-1",
      "+1",
      "\t1",  // only code 32 counts as a space
      "00:00:04,000 X1:10",
      "00:00:60,000",
      "00:60:00,000",
      "0:00:00,00a",
      "0:00:00;000",
  };
  for (const char* text : cases) {
    const auto parsed = ParseTimeText(text);
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_EQ(parsed.error().code, ErrorCode::InvalidValue);
    EXPECT_EQ(parsed.error().message, "'" + std::string(text) + "' is not a valid time");
  }
}

TEST(PositionToTime, SharesTheLimitOfOneDay) {
  for (int64_t ms = 0; ms < 86'400'000; ms += 999'983) {
    const auto time = PositionToTime(ms);
    ASSERT_TRUE(time.ok()) << ms;
    EXPECT_EQ(*time, ms);
  }
  const auto last = PositionToTime(86'399'999);
  ASSERT_TRUE(last.ok());
  EXPECT_EQ(*last, 86'399'999);

  // Outside one day the conversion fails with the message of the time text.
  const struct {
    int64_t ms;
    const char* message;
  } failures[] = {
      {-1, "'0:00:00,-001' is not a valid time"},
      {-86'400'000, "'-24:00:00,000' is not a valid time"},
      {86'400'001, "'24:00:00,001' is not a valid time"},
      {999'999'999'999, "'277777:46:39,999' is not a valid time"},
  };
  for (const auto& c : failures) {
    const auto time = PositionToTime(c.ms);
    ASSERT_FALSE(time.ok()) << c.ms;
    EXPECT_EQ(time.error().message, c.message) << c.ms;
  }
  const auto hour = PositionToTime(3'599'999);
  ASSERT_TRUE(hour.ok());
  EXPECT_EQ(*hour, 3'599'999);

  const auto day = PositionToTime(86'400'000);
  ASSERT_FALSE(day.ok());
  EXPECT_EQ(day.error().message, "'24:00:00,000' is not a valid time");
}

TEST(IsCueNumber, AcceptsWhole32BitIntegersOnly) {
  const struct {
    const char* line;
    bool number;
  } cases[] = {
      {"1", true},
      {"1984", true},
      {"  12", true},
      {"007", true},
      {"-5", true},
      {"+5", true},
      {"2147483647", true},
      {"-2147483648", true},
      {"$1F", true},
      {"x1f", true},
      {"X1F", true},
      {"0x1F", true},
      {"0X1f", true},
      {"xface", true},  // a word of hex digits after 'x' reads as a number
      {"$FFFFFFFF", true},
      {"", false},
      {"   ", false},
      {"12 ", false},  // nothing may follow the digits
      {"1\t", false},
      {"- 5", false},
      {"+", false},
      {"-", false},
      {"2147483648", false},
      {"-2147483649", false},
      {"99999999999999999999", false},
      {"$100000000", false},
      {"$", false},
      {"0x", false},
      {"-$1", false},
      {"$1G", false},
      {"12a", false},
      {"1.0", false},
      {"00:00:01,000 --> 00:00:02,000", false},
      {"Hello", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCueNumber(c.line), c.number) << '"' << c.line << '"';
}

}  // namespace
}  // namespace tandomo
