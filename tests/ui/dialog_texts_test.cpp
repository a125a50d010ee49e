// The texts of the options dialog and of the editor as their widgets show
// them after a language is applied.

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>

#include <iterator>
#include <string>

#include "core/text/dialog_texts.h"
#include "core/text/ui_text_catalogue.h"
#include "ui/label_button.h"
#include "ui/options_dialog.h"
#include "ui/tag_editor_window.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Gives UTF-8, which is what the Cyrillic literals are compared as. The editor's buttons pass
// through here too, as QLabels.
std::string Shown(const QLabel* label) { return label->text().toStdString(); }

// The caption of a text on whichever page holds it.
QLabel* CaptionOf(const TForm5& dialog, OptionsText id) {
  // The heading has its own accessor. For other ids a null from the program page means "not here"
  // and the subtitle page is asked; its null goes back to the caller, who must check before
  // reading the text.
  if (id == OptionsText::InfoHeading) return dialog.infoPage()->heading();
  if (QLabel* label = dialog.programPage()->caption(id)) return label;
  return dialog.subtitlePage()->caption(id);
}

class DialogTextsTest : public testing::Test {
 protected:
  // Members are initialised in the order they are declared, so this one, through the comma
  // operator, sets up the application before the dialog and the editor are built. The track,
  // display, playlist and prompter likewise stand before the windows that take them; keep this
  // order.
  bool app_ = (test::WindowTestApp(), true);
  SubtitleTrack track_;
  SubtitleDisplay display_{track_};
  TForm5 dialog_{display_};
  Playlist playlist_;
  test::AnsweringPrompter prompter_;
  TForm6 editor_{playlist_, prompter_};
};

// The cases share one dialog and one editor. The English row comes first, while both still have
// their design wording; placed later, it would depend on -1 bringing the English words back.
TEST_F(DialogTextsTest, EachLanguageShowsItsOwnWords) {
  struct Case {
    int language;
    const char* programTab;
    const char* subtitleTab;
    const char* subtitleFile;
    const char* scroll;
    const char* artist;
    const char* save;  // as shown: "&&" is one "&"
    // The buttons move with the wording: in Russian Exit stands 4 pixels further left (180 for
    // 184) and Restore 4 further right (108 for 104).
    int exitLeft;
    int restoreLeft;
  };
  const Case cases[] = {
      {-1, "Program Options", "Subtitle Options", "SubTitle File", "Scroll in taskbar", "Artist",
       "Save&Exit", 184, 104},
      {0, "Настройки", "Настройка субтитров", "Файл титров", "\"Бежать\" в таскбаре", "Испол",
       "Сохр&Выйти", 180, 108},
      {1, "Настройки Програми", "Настройка субтитрів", "Файл субтитрів", "\"Бігти\" в таскбарі",
       "Викон", "Збер&Вийти", 184, 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    dialog_.ApplyLanguage(c.language);
    editor_.ApplyLanguage(c.language);
    EXPECT_EQ(dialog_.tabBar()->tabText(1).toStdString(), c.programTab);
    EXPECT_EQ(dialog_.tabBar()->tabText(2).toStdString(), c.subtitleTab);
    EXPECT_EQ(Shown(CaptionOf(dialog_, OptionsText::SubtitleFile)), c.subtitleFile);
    EXPECT_EQ(Shown(CaptionOf(dialog_, OptionsText::ScrollInTaskbar)), c.scroll);
    EXPECT_EQ(Shown(editor_.label(1)), c.artist);
    EXPECT_EQ(Shown(editor_.saveButton()), c.save);
    EXPECT_EQ(editor_.exitButton()->x(), c.exitLeft);
    EXPECT_EQ(editor_.restoreButton()->x(), c.restoreLeft);
  }
}

TEST_F(DialogTextsTest, EveryCaptionTakesItsLanguageAndAnOtherIndexKeepsTheLast) {
  struct Caption {
    OptionsText id;
    const char* russian;
    const char* ukrainian;
  };
  // The comparison is exact to the letter, so a wording changed in the dialog has to be changed in
  // this table too.
  const Caption captions[] = {
      {OptionsText::ProgramTab, "Настройки", "Настройки Програми"},
      {OptionsText::SubtitleTab, "Настройка субтитров", "Настройка субтитрів"},
      {OptionsText::InfoHeading, "Некоторая информация о продукте", "Деяка інформація про продукт"},
      {OptionsText::ContinueOnStart, "Продолжать со стартом", "Продовжувати зі стартом"},
      {OptionsText::ScrollInTaskbar, "\"Бежать\" в таскбаре", "\"Бігти\" в таскбарі"},
      {OptionsText::ExtendedBs, "Разширеный BS", "Розширений BS"},
      {OptionsText::AutoSave, "Авто запись", "Авто запис"},
      {OptionsText::Period, "Интервал", "Інтервал"},
      {OptionsText::Language, "Язык", "Мова"},
      {OptionsText::ExtAudioShift, "Смещ внешнего звука", "Зміщ зовнішнього звуку"},
      {OptionsText::ExtAudioFile, "Внешний звук", "Зовнішій звук"},
      {OptionsText::PlaylistFont, "Шрифт списка", "Шрифт списку"},
      {OptionsText::AssociateWith, "Асоциировать с", "Асоціювати з"},
      {OptionsText::SubtitleFile, "Файл титров", "Файл субтитрів"},
      {OptionsText::SubtitleTimeShift, "Смещение титров", "Зміщ часу субтитрів"},
      {OptionsText::SubtitleFontShift, "Размер фрифта титров", "Розмір фрифта субтитрів"},
      {OptionsText::SubtitleFontColor, "Цвет шрифра субтитров", "Колір шрифра субтитрів"},
      {OptionsText::SubtitleGlowColor, "Цвет обвода субтитров", "Колір обводу субтитрів"},
      {OptionsText::SubtitleShadowColor, "Цвет тени субтитров", "Колір тіні субтитрів"},
      {OptionsText::ShadowX, "X тени", "X тіні"},
      {OptionsText::ShadowY, "Y тени", "Y тіні"},
      {OptionsText::GlowX, "X обвода", "X обводу"},
      {OptionsText::GlowY, "Y обвода", "Y обводу"},
  };
  // A caption added to the dialog needs its row here.
  ASSERT_EQ(std::size(captions), static_cast<size_t>(kOptionsTextCount));
  // The order matters: 5 has to follow 1, since the Ukrainian words expected for it are the ones
  // left by the step before. Straight after 0 the Russian ones would remain.
  for (int language : {0, 1, 5}) {
    SCOPED_TRACE(language);
    dialog_.ApplyLanguage(language);
    editor_.ApplyLanguage(language);
    const bool russian = language == 0;  // 5 assigns nothing: Ukrainian stays
    for (const Caption& c : captions) {
      const std::string expected = russian ? c.russian : c.ukrainian;
      // The number of the id goes into the failure message, to tell which row of the table failed.
      const int i = static_cast<int>(c.id);
      // These two texts are tab titles, not labels, so they are read from the tab bar, at index 1
      // for the program and 2 for the subtitles. Index 0 is the information tab, checked after the
      // loop.
      if (c.id == OptionsText::ProgramTab || c.id == OptionsText::SubtitleTab) {
        EXPECT_EQ(dialog_.tabBar()->tabText(c.id == OptionsText::ProgramTab ? 1 : 2).toStdString(),
                  expected);
        continue;
      }
      QLabel* label = CaptionOf(dialog_, c.id);
      // An ASSERT, because Shown dereferences the label: an id that no page holds ends the test
      // here instead of crashing it.
      ASSERT_NE(label, nullptr) << i;
      EXPECT_EQ(Shown(label), expected) << i;
    }
    struct EditorCaption {
      QLabel* label;
      const char* russian;
      const char* ukrainian;
    };
    const EditorCaption editor[] = {
        {editor_.label(1), "Испол", "Викон"},
        {editor_.label(2), "Назван", "Назва"},
        {editor_.label(3), "Год", "Рік"},
        {editor_.restoreButton(), "Откатить", "Відновити"},
        {editor_.exitButton(), "Выйти", "Вийти"},
    };
    for (const EditorCaption& c : editor)
      EXPECT_EQ(Shown(c.label), russian ? c.russian : c.ukrainian);
  }
  // The first tab, the labels that keep their design wording and the
  // association boxes stay in every language.
  EXPECT_EQ(dialog_.tabBar()->tabText(0), "Information");
  // Russian, Ukrainian and the unknown index have all been applied by now, so the English text has
  // outlasted each of them.
  EXPECT_EQ(dialog_.programPage()->associationBox(6)->text(), "m4u playlists");
}

// ApplyLanguage is not called here: FormHide and FormShow set the window title and label 5
// themselves, from the texts in force at the call. FormHide gives the file name editor, where
// label 5 is the old name; FormShow gives the tag editor, where it is the album.
TEST_F(DialogTextsTest, TheEditorsCaptionsComeFromTheMessageTexts) {
  struct Case {
    int language;
    const char* fileNameTitle;
    const char* oldName;
    const char* tagTitle;
    const char* album;
  };
  // The tag title and the album read the same in both languages, so only the file name columns
  // tell the languages apart; the other two show that the mode has changed.
  const Case cases[] = {
      {0, "Редактор имени файла", "Старое имя", "Редактор AviTag", "Альбом"},
      {1, "Редактор назви файлу", "Стара назва", "Редактор AviTag", "Альбом"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop. The editor was built before it, so captions fixed at
    // construction would not match.
    const ScopedTexts texts(c.language);
    editor_.FormHide();
    EXPECT_EQ(editor_.windowTitle().toStdString(), c.fileNameTitle);
    EXPECT_EQ(Shown(editor_.label(5)), c.oldName);
    editor_.FormShow();
    EXPECT_EQ(editor_.windowTitle().toStdString(), c.tagTitle);
    EXPECT_EQ(Shown(editor_.label(5)), c.album);
  }
}

}  // namespace
}  // namespace tandomo
