// The window texts: each language's form, an index that assigns nothing, and
// the copy step's order.

#include <gtest/gtest.h>

#include <iterator>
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

// Each step of the copy step, in its order: the control it fills and the
// text that control then shows in Russian and in Ukrainian (the text of the
// control it copies), and its design text.
TEST(WindowTexts, CopyStepOrder) {
  struct Step {
    CopiedText target;
    const char* design;
    const char* russian;
    const char* ukrainian;
  };
  const Step steps[] = {
      {CopiedText::ListPreviousHint, "", "Предидущий файл", "Попередній файл"},
      {CopiedText::ListNextHint, "", "Следующий файл", "Наступний файл"},
      {CopiedText::ListPlayHint, "", "Запустить вибранное", "Програти вибране"},
      {CopiedText::ListPauseHint, "", "Пауза/Продолжение", "Пауза/Продовження"},
      {CopiedText::ListAddFolderHint, "", "Добавить дирикторию", "Додати каталог"},
      {CopiedText::ListAddFilesHint, "", "Добавить файл", "Додати файл"},
      {CopiedText::TrayPlay, "Play", "Запустить вибранное", "Програти вибране"},
      {CopiedText::TrayNext, "Next Clip", "Следующий файл", "Наступний файл"},
      {CopiedText::TrayPause, "Pause", "Пауза/Продолжение", "Пауза/Продовження"},
      {CopiedText::TrayPrevious, "Previous Clip", "Предидущий файл", "Попередній файл"},
      {CopiedText::TrayDesktopMode, "BS (Desktop Mode)", "Режим экрана(BS)", "Режим екрану(BS)"},
      // The Russian text ends in a Latin "a".
      {CopiedText::TrayDesktopChange, "Desktop Change",
       "Изменение экран"
       "a",
       "Зміна екрану"},
      {CopiedText::TrayScreenShotMode, "ScreenShot Mode", "Режим сохранения кадров",
       "Режим збереження кадрів"},
  };
  ASSERT_EQ(std::size(steps), static_cast<size_t>(kCopiedTextCount));
  for (int i = 0; i < kCopiedTextCount; ++i) {
    SCOPED_TRACE(i);
    const Step& step = steps[i];
    const CopyRule& rule = CopyRuleOf(i);
    EXPECT_EQ(rule.Target, step.target);
    EXPECT_STREQ(rule.Design, step.design);
    EXPECT_EQ(LanguageText(rule.Source, 0).value_or("?"), step.russian);
    EXPECT_EQ(LanguageText(rule.Source, 1).value_or("?"), step.ukrainian);
  }
}

}  // namespace
}  // namespace tandomo
