// The window texts: each language's form, an index that assigns nothing, and
// the copy step's order.

#include <gtest/gtest.h>

#include <string>

#include "core/text/window_texts.h"

namespace tandomo {
namespace {

TEST(WindowTexts, LanguageForms) {
  struct Case {
    WindowText Id;
    int Language;
    std::string Text;
  };
  const Case cases[] = {
      {WindowText::Play1, 0, "Проиграть файл"},
      {WindowText::Play1, 1, "Програти файл"},
      {WindowText::FontEdit1, 1, "Редагувати шрифт"},
      {WindowText::Exit1, 0, "Выйти"},
      {WindowText::ToggleVHint, 1, "Наявність рамки"},
      {WindowText::ListStripHint, 1, "Чи показувати панель\r\nуправління на головному вікні"},
      // The Russian caption ends in a Latin "a".
      {WindowText::Desktopchange1, 0,
       "Изменение экран"
       "a"},
  };
  for (const Case& c : cases) {
    // A missing form turns into "?", which no case expects. The number is printed because a scoped
    // enum has no name to show.
    EXPECT_EQ(LanguageText(c.Id, c.Language).value_or("?"), c.Text) << static_cast<int>(c.Id);
  }
}

// With no form for the index, AppliedText hands back the text it was given, so a caption already
// in place survives: "Sort" stays "Sort" for -1, 2 and 7.
TEST(WindowTexts, OtherIndexesAssignNothing) {
  for (int language : {-1, 2, 7}) {
    EXPECT_FALSE(LanguageText(WindowText::Sort1, language).has_value());
    EXPECT_EQ(AppliedText(WindowText::Sort1, language, "Sort"), "Sort");
  }
  EXPECT_EQ(AppliedText(WindowText::Sort1, 1, "Sort"), "Сортувати");
  EXPECT_STREQ(WindowTextFormsOf(WindowText::Clear1).Design, "Clear list");
  EXPECT_STREQ(WindowTextFormsOf(WindowText::MainPlayHint).Design, "");  // hints have none
}

// The cast relies on the enumerators running from 0 to kWindowTextCount - 1 without gaps. Design
// is left out of the check, since it may be empty.
TEST(WindowTexts, EveryTextHasBothLanguages) {
  for (int i = 0; i < kWindowTextCount; ++i) {
    const WindowTextForms& forms = WindowTextFormsOf(static_cast<WindowText>(i));
    EXPECT_NE(std::string(forms.Ukrainian), "") << i;
    EXPECT_NE(std::string(forms.Russian), "") << i;
  }
}

TEST(WindowTexts, CopyStepOrder) {
  // Listed by target: entry i is the text that target i takes. A source may serve several targets,
  // as MainPlayHint does for 2 and 6. A new target needs its source added here, because an entry
  // left out would be compared as the text numbered 0.
  const WindowText sources[kCopiedTextCount] = {WindowText::MainPreviousHint,
                                                WindowText::MainNextHint,
                                                WindowText::MainPlayHint,
                                                WindowText::MainPauseHint,
                                                WindowText::MainAddFolderHint,
                                                WindowText::MainAddFilesHint,
                                                WindowText::MainPlayHint,
                                                WindowText::MainNextHint,
                                                WindowText::MainPauseHint,
                                                WindowText::MainPreviousHint,
                                                WindowText::BS1,
                                                WindowText::Desktopchange1,
                                                WindowText::Screenshotmode1};
  for (int i = 0; i < kCopiedTextCount; ++i) {
    EXPECT_EQ(CopyRuleOf(i).Source, sources[i]) << i;
    // A rule's place in the table must equal its target's number, so the order cannot change on
    // one side alone.
    EXPECT_EQ(static_cast<int>(CopyRuleOf(i).Target), i);
  }
  // The rule carries a design text of its own, apart from the forms of its source, MainNextHint.
  EXPECT_STREQ(CopyRuleOf(7).Design, "Next Clip");
}

}  // namespace
}  // namespace tandomo
