// The language change across the windows: the main and playlist windows, the
// options dialog and the editor, the message texts and the copy step, driven
// by the options dialog's language list as the user chooses.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <map>
#include <memory>
#include <string>

#include "core/text/ui_text_catalogue.h"
#include "support/simulated_engine.h"
#include "ui/filter_property_page.h"
#include "ui/language_change.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/playlist_font_dialog.h"
#include "ui/playlist_window.h"
#include "ui/tag_editor_window.h"
#include "ui/tray_icon.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// Builds the main window, playlist window, options dialog, editor and tray icon for each test and
// gathers them in one LanguageWindows value. A choice in the options dialog's language list runs
// the LanguageChanged hook, which calls LanguageChange on that value; the tests then read the
// texts back from the widgets. Texts that the copy step sends to the tray land in the tray map,
// while the tray icon's own items are retexted through ApplyLanguage. The hook has to be set
// before a test touches the list, or the choice would reach no window.
class LanguageChangeTest : public testing::Test {
 protected:
  LanguageChangeTest() {
    // Qt widgets can only be built once an application object exists, so this comes before the
    // first window is made.
    WindowTestApp();
    trayIcon = std::make_unique<TrayIcon>(QIcon{});
    list = std::make_unique<TForm2>(playlist, prompter);
    main = std::make_unique<TForm1>(new QWidget, prompter);
    main->SetPlaylistWindow(list.get());
    options = std::make_unique<TForm5>(subtitles);
    editor = std::make_unique<TForm6>(playlist, prompter);
    // The four pointers are borrowed from the unique_ptr members, which keep ownership. Both
    // callbacks capture this: the first files each copied text under its target, the second passes
    // the language index on to the tray icon.
    windows =
        LanguageWindows{main.get(),
                        list.get(),
                        options.get(),
                        editor.get(),
                        [this](CopiedText target, const std::string& text) { tray[target] = text; },
                        [this](int index) { trayIcon->ApplyLanguage(index); }};
    // As the application connects the list.
    ProgramPageHooks hooks;
    // The index is dropped because LanguageChange takes only the windows and so has to get the
    // choice from them.
    hooks.LanguageChanged = [this](int) { LanguageChange(windows); };
    options->programPage()->SetHooks(std::move(hooks));
  }
  // The catalogue belongs to the process: the one before the test comes
  // back after it.
  ScopedTexts texts_;

  std::string Hint(StripButton b) const { return main->stripWidget(b)->toolTip().toStdString(); }
  std::string Item(WindowText t) const { return list->menuAction(t)->text().toStdString(); }
  std::string Tab(int i) const { return options->tabBar()->tabText(i).toStdString(); }

  TempDir dir;
  // Members are destroyed in reverse order, so the playlist, prompter and subtitle display
  // declared here outlive the windows that were given them, and main goes before the list it was
  // pointed at.
  Playlist playlist;
  AnsweringPrompter prompter;
  SubtitleDisplay subtitles;
  std::unique_ptr<TForm2> list;
  std::unique_ptr<TForm1> main;
  std::unique_ptr<TForm5> options;
  std::unique_ptr<TForm6> editor;
  LanguageWindows windows;
  // Looking up a target that was not copied yields an empty string, so a missing copy shows up as
  // a text mismatch.
  std::map<CopiedText, std::string> tray;
  // Made once the application is there.
  std::unique_ptr<TrayIcon> trayIcon;
};

// The rows run in order on one set of windows, so the last one shows that Russian replaces
// Ukrainian again and not just the initial texts.
TEST_F(LanguageChangeTest, TheStartRunsInRussianAndChoosingUkrainianChangesEverything) {
  struct Case {
    int choose;  // -1: the start, the list as the dialog was created
    const char* tab;
    const char* play;
    const char* next;
    const char* artist;
    const char* editorTitle;
    const char* deleteFailed;
    const char* trayScreenshot;
    const char* trayExit;
  };
  const Case cases[] = {
      {-1, "Настройки", "Проиграть файл", "Следующий файл", "Испол", "Редактор имени файла",
       "По неизвесным причинам Tandomo не смог стереть файл :-(", "Режим сохранения кадров",
       "Выйти"},
      {1, "Настройки Програми", "Програти файл", "Наступний файл", "Викон", "Редактор назви файлу",
       "Я не знаю чому, але Tandomo не зміг видалити файл :-(", "Режим збереження кадрів", "Вийти"},
      {0, "Настройки", "Проиграть файл", "Следующий файл", "Испол", "Редактор имени файла",
       "По неизвесным причинам Tandomo не смог стереть файл :-(", "Режим сохранения кадров",
       "Выйти"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    if (c.choose < 0) {
      // Nothing has been chosen yet, so the hook has not run and the step is called by hand; it
      // returns 0, the Russian entry of the list.
      EXPECT_EQ(LanguageChange(windows), 0);
    } else {
      // Changing the index from code emits the combo box's change signal at once, so the windows
      // are retexted before the checks below.
      options->programPage()->languageList()->setCurrentIndex(c.choose);
    }
    EXPECT_EQ(Tab(1), c.tab);
    EXPECT_EQ(Item(WindowText::Play1), c.play);
    EXPECT_EQ(Hint(StripButton::Next), c.next);
    EXPECT_EQ(editor->label(1)->text().toStdString(), c.artist);
    EXPECT_EQ(editor->windowTitle().toStdString(), c.editorTitle);
    EXPECT_EQ(Texts().Text(Msg::MsgDeleteFailed), c.deleteFailed);
    // The copy step: the tray items and the playlist's buttons take their
    // sources' texts.
    EXPECT_EQ(tray[CopiedText::TrayScreenShotMode], c.trayScreenshot);
    // The tray's own items.
    EXPECT_EQ(trayIcon->action(TrayItem::Exit)->text().toStdString(), c.trayExit);
    EXPECT_EQ(tray[CopiedText::TrayNext], c.next);
    // Compared with the source widget and not with a literal, which ties the tray text to whatever
    // the strip shows.
    EXPECT_EQ(tray[CopiedText::TrayPlay], Hint(StripButton::Play));
    EXPECT_EQ(tray[CopiedText::TrayDesktopChange], Item(WindowText::Desktopchange1));
    EXPECT_EQ(list->toolBarControl(ToolBarControl::Next)->toolTip().toStdString(), c.next);
  }
}

TEST_F(LanguageChangeTest, NoItemChosenAssignsNothingButStillCopies) {
  options->programPage()->languageList()->setCurrentIndex(1);
  // Emptied so that the pause text found below can only come from the change to -1, not from the
  // one to Ukrainian.
  tray.clear();
  options->programPage()->languageList()->setCurrentIndex(-1);
  EXPECT_EQ(Tab(1), "Настройки Програми");
  EXPECT_EQ(Item(WindowText::Play1), "Програти файл");
  EXPECT_EQ(tray[CopiedText::TrayPause], "Пауза/Продовження");
}

// The texts this player shows beyond the tables above: the settings page of
// a stage, the playlist font dialog, the subtitle page's encoding list and
// the messages, in windows open before the change and in ones opened after.
TEST_F(LanguageChangeTest, TheSettingsPageFontDialogAndMessagesFollowTheLanguage) {
  struct Case {
    int choose;
    const char* properties;
    const char* settings;
    const char* close;
    const char* notRunning;
    const char* fontTitle;
    const char* colour;
    const char* cancel;
    const char* automatic;
    const char* rename;
    const char* optionsTitle;
  };
  const Case cases[] = {
      {1, "Властивості", "Налаштування", "Закрити", "Цей фільтр більше не працює.", "Шрифт",
       "Колір...", "Скасувати", "Авто", "Не можу перейменувати /a.avi на /b.avi: Busy",
       "Налаштування"},
      {0, "Свойства", "Настройки", "Закрыть", "Этот фильтр больше не работает.", "Шрифт", "Цвет...",
       "Отмена", "Авто", "Не могу переименовать /a.avi в /b.avi: Busy", "Настройки"},
  };
  SimulatedEngine engine;
  // Open before any language is applied: the initial texts.
  auto open = std::make_unique<FilterPropertyPage>(engine, 0, "Gone", nullptr);
  // The engine was given no stage, so refreshing the page leads to the not-running status checked
  // below.
  open->Refresh();
  PlaylistFontDialog openFont(QFont(), Qt::black);
  openFont.show();
  open->show();
  EXPECT_EQ(open->propertiesBox()->title().toStdString(), "Properties");
  EXPECT_EQ(open->statusLabel()->text().toStdString(), "This stage is no longer running.");
  EXPECT_EQ(openFont.colourButton()->text().toStdString(), "Colour...");
  EXPECT_EQ(options->subtitlePage()->encodingChoice()->itemText(0).toStdString(), "Auto");
  EXPECT_EQ(options->windowTitle().toStdString(), "Options");
  // Ukrainian comes first because the list starts at the Russian entry: setting that index first
  // would be no change, and the windows would keep their English texts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    options->programPage()->languageList()->setCurrentIndex(c.choose);
    FilterPropertyPage opened(engine, 0, "Gone", nullptr);
    PlaylistFontDialog openedFont(QFont(), Qt::black);
    for (FilterPropertyPage* page : {open.get(), &opened}) {
      EXPECT_EQ(page->propertiesBox()->title().toStdString(), c.properties);
      EXPECT_EQ(page->settingsBox()->title().toStdString(), c.settings);
      EXPECT_EQ(page->closeButton()->text().toStdString(), c.close);
    }
    // Only the page opened earlier was refreshed, so only its status label is checked.
    EXPECT_EQ(open->statusLabel()->text().toStdString(), c.notRunning);
    for (PlaylistFontDialog* font : {&openFont, &openedFont}) {
      EXPECT_EQ(font->windowTitle().toStdString(), c.fontTitle);
      EXPECT_EQ(font->colourButton()->text().toStdString(), c.colour);
      EXPECT_EQ(font->cancelButton()->text().toStdString(), c.cancel);
    }
    EXPECT_EQ(options->subtitlePage()->encodingChoice()->itemText(0).toStdString(), c.automatic);
    EXPECT_EQ(options->windowTitle().toStdString(), c.optionsTitle);
    // FillText puts the arguments into the message in order: the old path, the new path, then the
    // reason.
    EXPECT_EQ(FillText(Texts().Text(Msg::MsgCannotRename), {"/a.avi", "/b.avi", "Busy"}), c.rename);
  }
  // No item chosen: the texts stay in the last language.
  options->programPage()->languageList()->setCurrentIndex(-1);
  // Russian was the last row of the table, so its texts are the ones that must remain.
  EXPECT_EQ(open->closeButton()->text().toStdString(), "Закрыть");
  EXPECT_EQ(openFont.cancelButton()->text().toStdString(), "Отмена");
}

// Qt's own buttons and dialogs take Qt's translation of the language, also
// in windows open before the change.
TEST_F(LanguageChangeTest, QtsOwnDialogsFollowTheLanguage) {
  QDialogButtonBox open(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  open.show();
  QFileDialog files;
  // Keeps the dialog a Qt widget; a platform dialog would bring its own texts.
  files.setOption(QFileDialog::DontUseNativeDialog);
  struct Case {
    int choose;
    const char* yes;
    const char* no;
    const char* cancel;
    const char* fileType;
  };
  const Case cases[] = {
      {1, "Т&ак", "&Ні", "Скасувати", "Тип файлів:"},
      {0, "&Да", "&Нет", "Отмена", "Типы файлов:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    options->programPage()->languageList()->setCurrentIndex(c.choose);
    // Qt posts the language change event to open windows, so the box built before the loop takes
    // its new texts only when the queue is run.
    QCoreApplication::processEvents();
    QDialogButtonBox opened(QDialogButtonBox::Yes | QDialogButtonBox::No |
                            QDialogButtonBox::Cancel);
    for (QDialogButtonBox* box : {&open, &opened}) {
      EXPECT_EQ(box->button(QDialogButtonBox::Yes)->text().toStdString(), c.yes);
      EXPECT_EQ(box->button(QDialogButtonBox::No)->text().toStdString(), c.no);
      EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text().toStdString(), c.cancel);
    }
    EXPECT_EQ(QFileDialog::tr("Files of type:").toStdString(), c.fileType);
  }
}

}  // namespace
}  // namespace tandomo
