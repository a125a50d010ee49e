// The one-pass text cleaners of the SAMI and SSA readers against the steps
// they stand for, run one after another with the separate text edits, on
// texts made of the pieces that meet in those steps.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/subtitles/sami_reader.h"
#include "core/subtitles/ssa_reader.h"
#include "core/subtitles/subtitle_text_edit.h"

namespace tandomo {
namespace {

std::string SamiSteps(std::string text) {
  ReplaceAllNoCase(text, {{"<br>", "\r\n", true}, {"&quot;", "\""}});
  RemoveBlocks(text, '<', '>');
  DeleteAllNoCase(text, "&nbsp;");
  std::erase(text, '\t');
  TrimControls(text);
  return text;
}

std::string SsaSteps(std::string text) {
  RemoveBlocks(text, '{', '}');
  DeleteAllNoCase(text, "&nbsp;");
  ReplaceAllNoCase(text, {{"\\n", "\r\n"}, {"&quot;", "\""}});
  TrimControls(text);
  return text;
}

std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces) {
  std::uniform_int_distribution<size_t> count(0, 12);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (size_t k = count(random); k > 0; --k) text += pieces[pick(random)];
  return text;
}

TEST(SubtitleCleaning, SamiCleanerGivesWhatItsStepsGive) {
  const std::vector<std::string> pieces = {
      "<br>", "<BR>", "<Br", ">", "<", "<P Class=ENCC>", "&quot;", "&QUOT", "&nbsp;", "&nb", "sp;",
      "&", ";", "\t", " ", "\r\n", "x", "\xcf\xf0", "<b&quot;r>", "\x01",
      // Ordinary text longer than the sixteen bytes the cleaner looks at in one go.
      "\xcf\xe5\xf0\xe2\xe0\xff \xf1\xf2\xf0\xee\xea\xe0 of text"};
  std::mt19937 random(1251);
  for (int i = 0; i < 50'000; ++i) {
    const std::string raw = RandomText(random, pieces);
    ASSERT_EQ(CleanSamiText(raw), SamiSteps(raw)) << "raw: " << raw;
  }
}

TEST(SubtitleCleaning, SsaCleanerGivesWhatItsStepsGive) {
  const std::vector<std::string> pieces = {
      "\\n", "\\N", "\\", "n", "N", "{\\i1}", "{", "}", "&nbsp;", "&quot;", "&nb", "sp;", "&", " ",
      "\t", "\r", "x", "\xcf\xf0",
      // Ordinary text longer than the sixteen bytes the cleaner looks at in one go.
      "\xcf\xe5\xf0\xe2\xe0\xff \xf1\xf2\xf0\xee\xea\xe0 of text"};
  std::mt19937 random(866);
  for (int i = 0; i < 50'000; ++i) {
    const std::string raw = RandomText(random, pieces);
    ASSERT_EQ(CleanSsaText(raw), SsaSteps(raw)) << "raw: " << raw;
  }
}

}  // namespace
}  // namespace tandomo
