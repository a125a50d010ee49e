// The options dialog through its window (offscreen): opening and closing,
// the page-2 fields and the hooks it runs.

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <string>
#include <vector>

#include "core/text/ui_text_catalogue.h"
#include "ui/options_dialog.h"
#include "ui/options_page_info.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Drives the options dialog through its own widgets and checks what comes out at its hooks. The
// constructor plugs in lambdas that serve options_, keep what is written back and log most calls
// as a line in log_. A test sets options_ or a field, opens and hides the dialog, then compares
// log_, options_ and written_ with what it expects. Comparing the whole of log_ pins the order of
// the show and hide steps as well as their number. Opening reads options_, so a test that wants
// special values must set them before it shows the dialog.
class OptionsDialogTest : public testing::Test {
 protected:
  OptionsDialogTest() {
    OptionsHooks hooks;
    hooks.HotKeys = [this](bool attached) {
      log_.push_back(attached ? "hot keys on" : "hot keys off");
    };
    hooks.EnableOtherWindows = [this](bool enabled) {
      log_.push_back(enabled ? "windows on" : "windows off");
    };
    // Reading leaves no line in log_, so the expected logs below have no entry for it.
    hooks.ReadOptions = [this] { return options_; };
    hooks.WriteOptions = [this](const ProgramOptions& o) {
      options_ = o;
      log_.push_back("options written");
    };
    // A changed shift is reported here, apart from WriteOptions. Keeping it in options_ lets the
    // next opening show the new value.
    hooks.ExternalAudioShiftChanged = [this](int32_t shift) {
      options_.ExternalAudioShiftMs = shift;
      log_.push_back("audio shift " + std::to_string(shift));
    };
    hooks.PlaylistFontName = [] { return std::string("Comic Sans MS"); };
    // Sets one flag on top of the state passed in. A test can then tell whether the dialog shows
    // and gives back what the reader returned or only what it had itself.
    hooks.ReadAssociations = [this](AssociationBoxes current) {
      current.MovFile = true;
      log_.push_back("associations read");
      return current;
    };
    hooks.WriteAssociations = [this](const AssociationBoxes& boxes) {
      written_ = boxes;
      log_.push_back("associations written");
      return Status::Ok();
    };
    dialog_.SetHooks(std::move(hooks));
    ProgramPageHooks page;
    page.AutoSavePeriodChanged = [this](int32_t ms) {
      log_.push_back("period " + std::to_string(ms));
    };
    page.SkipSecondsChanged = [this](int32_t s) { log_.push_back("skip " + std::to_string(s)); };
    dialog_.programPage()->SetHooks(std::move(page));
  }

  // Members are initialised in the order they are declared, and Qt needs its application object
  // before the first widget. The comma expression makes that call and gives the bool its value, so
  // app_ must stay ahead of dialog_.
  bool app_ = (test::WindowTestApp(), true);
  // display_ is built from track_ and dialog_ from display_, so these three must keep this order.
  SubtitleTrack track_;
  SubtitleDisplay display_{track_};
  TForm5 dialog_{display_};
  ProgramOptions options_;
  AssociationBoxes written_;
  std::vector<std::string> log_;
};

TEST_F(OptionsDialogTest, IsABorderlessWindowOfItsDesignSize) {
  EXPECT_EQ(dialog_.size(), QSize(485, 306));
  EXPECT_TRUE(dialog_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dialog_.tabBar()->count(), 3);
  // The element type is spelled out because the pages have different classes, from which a plain
  // braced list could not deduce one type.
  for (QWidget* page : std::initializer_list<QWidget*>{dialog_.infoPage(), dialog_.programPage(),
                                                       dialog_.subtitlePage()})
    EXPECT_EQ(page->size(), QSize(477, 278));
  EXPECT_EQ(dialog_.infoPage()->versionLabel()->text(), "Version 6.175");
  EXPECT_EQ(dialog_.programPage()->languageList()->currentIndex(), 0);
  EXPECT_EQ(dialog_.programPage()->languageList()->itemText(1), "Українська");
}

// The first page says whether yt-dlp, which plays pages of video sites, was
// found, in the language of the program.
TEST_F(OptionsDialogTest, TheInfoPageTellsWhetherYtDlpWasFound) {
  OptionsInfoPage* page = dialog_.infoPage();
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    page->ApplyLanguage(language);
    page->SetYtDlpPath("/usr/bin/yt-dlp");
    EXPECT_EQ(page->ytDlpLabel()->text().toStdString(),
              FillText(*LanguageText(Msg::TextYtDlpFound, language), {"/usr/bin/yt-dlp"}));
    page->SetYtDlpPath("");
    EXPECT_EQ(page->ytDlpLabel()->text().toStdString(),
              *LanguageText(Msg::TextYtDlpMissing, language));
    // The path was cleared just before, so this measures the label while it shows the "missing"
    // text, once in each language.
    EXPECT_LE(page->ytDlpLabel()->geometry().right(), page->width());
  }
}

TEST_F(OptionsDialogTest, TheTwoWaysOfOpeningChooseTheirPage) {
  dialog_.ToggleFromPlaylist();
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(dialog_.currentPage(), TForm5::Page::Info);
  EXPECT_TRUE(dialog_.infoPage()->isVisible());
  EXPECT_FALSE(dialog_.programPage()->isVisible());
  // The same call opens and closes: this second one hides the dialog, so the other way of opening
  // starts from a closed one.
  dialog_.ToggleFromPlaylist();
  EXPECT_FALSE(dialog_.isVisible());

  dialog_.ToggleFromMainWindow();
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(dialog_.currentPage(), TForm5::Page::Program);
  EXPECT_TRUE(dialog_.programPage()->isVisible());
  EXPECT_FALSE(dialog_.infoPage()->isVisible());
  EXPECT_EQ(dialog_.programPage()->fontEdit()->text(), "Comic Sans MS");
}

TEST_F(OptionsDialogTest, WhileShownTheHotKeysAndOtherWindowsAreOffUntilX) {
  dialog_.ToggleFromPlaylist();
  // Filling the fields runs their change handlers with the values as they are.
  EXPECT_EQ(log_, (std::vector<std::string>{"skip 0", "period 3000", "hot keys off", "windows off",
                                            "associations read"}));
  log_.clear();
  // click() works on a button that is enabled even if it is not on screen, so the button of page
  // three can be used while page one is shown.
  dialog_.subtitlePage()->closeButton()->click();
  EXPECT_FALSE(dialog_.isVisible());
  // "windows on" comes twice: once from the button itself, ahead of the rest, and once from the
  // hide steps. The start-up pass further down, which presses no button, logs it once.
  EXPECT_EQ(log_, (std::vector<std::string>{"windows on", "options written", "hot keys on",
                                            "windows on", "associations written"}));
}

TEST_F(OptionsDialogTest, PageTwoShowsTheOptionsAndGivesThemBackOnHide) {
  // The values go in by position: continue, taskbar scroll, extended desktop, auto-save, period,
  // skip, audio shift, audio file. The stored shift of -120 appears in its field as 120.
  options_ = ProgramOptions{false, true, true, false, 4500, 7, -120, "/m/a.mp3"};
  dialog_.ToggleFromMainWindow();
  OptionsProgramPage* page = dialog_.programPage();
  EXPECT_FALSE(page->continueBox()->isChecked());
  EXPECT_TRUE(page->scrollBox()->isChecked());
  EXPECT_TRUE(page->extendedBox()->isChecked());
  EXPECT_FALSE(page->autoSaveBox()->isChecked());
  EXPECT_EQ(page->periodEdit()->text(), "4500");
  EXPECT_EQ(page->skipEdit()->text(), "7");
  EXPECT_EQ(page->audioShiftEdit()->text(), "120");
  EXPECT_EQ(page->audioFileEdit()->text(), "/m/a.mp3");
  // The association state as read, the box the reader decides included.
  EXPECT_TRUE(page->associationBox(2)->isChecked());
  EXPECT_FALSE(page->associationBox(0)->isChecked());

  page->continueBox()->setChecked(true);
  page->autoSaveBox()->setChecked(true);
  page->associationBox(4)->setChecked(true);
  dialog_.hide();
  EXPECT_TRUE(options_.ContinueOnStart);
  EXPECT_TRUE(options_.AutoSaveEnabled);
  EXPECT_EQ(options_.ExternalAudioShiftMs, -120);  // unchanged: not resynchronised
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "audio shift -120"), 0);
  // Box 4 was ticked by hand and arrives as Directory. MovFile was set by the reader, shown as box
  // 2 and handed back untouched.
  EXPECT_TRUE(written_.Directory);
  EXPECT_TRUE(written_.MovFile);
}

TEST_F(OptionsDialogTest, TheNumberFieldsTakeOnlyDecimalIntegers) {
  struct Case {
    QLineEdit* edit;
    const char* text;
    const char* logged;  // nullptr: nothing changes
  };
  OptionsProgramPage* page = dialog_.programPage();
  // The limits are those of int32_t: 2147483648 is one too large and is ignored, while -2147483648
  // is the smallest value and is taken. Blanks and a plus sign may lead, so "  +8" gives 8, but
  // the trailing blank makes "12 " unreadable.
  const Case cases[] = {
      {page->periodEdit(), "abc", nullptr},
      {page->periodEdit(), "$10", nullptr},
      {page->periodEdit(), "5000", "period 5000"},
      {page->skipEdit(), "-5", "skip -5"},
      {page->skipEdit(), "1.5", nullptr},
      {page->skipEdit(), "0 1 2", nullptr},
      {page->skipEdit(), "12 ", nullptr},
      {page->skipEdit(), "", nullptr},
      {page->skipEdit(), "-", nullptr},
      {page->skipEdit(), "0x10", nullptr},
      {page->skipEdit(), "2147483648", nullptr},
      {page->skipEdit(), "  +8", "skip 8"},
      {page->skipEdit(), "-2147483648", "skip -2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_.clear();
    // The dialog is never opened here: setText alone runs the change handler. It does so only when
    // the text differs from the one before, so neighbouring cases for one field need different
    // texts.
    c.edit->setText(c.text);
    EXPECT_EQ(log_, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
}

TEST_F(OptionsDialogTest, TheExternalAudioShiftIsEnteredWithTheOppositeSign) {
  dialog_.ToggleFromMainWindow();
  dialog_.programPage()->audioShiftEdit()->setText("300");
  dialog_.hide();
  // The field holds 300 and the hook gets -300, once for the whole hide. The next opening turns
  // the sign round again and shows 300.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "audio shift -300"), 1);
  EXPECT_EQ(options_.ExternalAudioShiftMs, -300);
  dialog_.ToggleFromMainWindow();
  EXPECT_EQ(dialog_.programPage()->audioShiftEdit()->text(), "300");

  dialog_.hide();

  // A text that does not read changes nothing; the other steps still run.
  for (const char* text : {"x", "0 1 2", "300 ", "", "$12C", "0x12C", "2147483648", "-"}) {
    SCOPED_TRACE(text);
    dialog_.ToggleFromMainWindow();
    // Cleared after the opening, so the count below covers the hide steps alone.
    log_.clear();
    dialog_.programPage()->audioShiftEdit()->setText(text);
    dialog_.hide();
    EXPECT_EQ(options_.ExternalAudioShiftMs, -300);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "associations written"), 1);
  }
  // Leading blanks and a sign read, as everywhere in the settings.
  dialog_.ToggleFromMainWindow();
  dialog_.programPage()->audioShiftEdit()->setText("  -25");
  dialog_.hide();
  EXPECT_EQ(options_.ExternalAudioShiftMs, 25);
}

TEST_F(OptionsDialogTest, TheStartUpPassRunsShowAndHideWithoutShowing) {
  options_ = ProgramOptions{false, false, true, true, 2000, 3, 50, ""};
  // A copy is needed because the pass writes through WriteOptions into options_ itself.
  const ProgramOptions before = options_;
  dialog_.RunShowAndHideOnce();
  EXPECT_FALSE(dialog_.isVisible());
  // The show steps end with "associations read" and the hide steps start with "options written".
  // Both halves must run in full although no window appears.
  EXPECT_EQ(log_, (std::vector<std::string>{"skip 3", "period 2000", "hot keys off", "windows off",
                                            "associations read", "options written", "hot keys on",
                                            "windows on", "associations written"}));
  EXPECT_EQ(options_.ContinueOnStart, before.ContinueOnStart);
  EXPECT_EQ(options_.TaskbarScroll, before.TaskbarScroll);
  EXPECT_EQ(options_.ExtendedDesktopMode, before.ExtendedDesktopMode);
  EXPECT_EQ(options_.AutoSaveEnabled, before.AutoSaveEnabled);
  EXPECT_EQ(options_.ExternalAudioShiftMs, before.ExternalAudioShiftMs);
  EXPECT_TRUE(written_.MovFile);
}

TEST_F(OptionsDialogTest, DraggingAPageOrItsLabelMovesTheDialog) {
  dialog_.ToggleFromPlaylist();
  for (QWidget* handle :
       std::initializer_list<QWidget*>{dialog_.infoPage(), dialog_.infoPage()->heading()}) {
    // Read afresh for each handle, since the first drag has already moved the dialog.
    const QPoint start = dialog_.pos();
    QCursor::setPos(200, 200);
    if (QCursor::pos() != QPoint(200, 200)) GTEST_SKIP() << "no cursor to move here";
    test::Press(handle, {5, 5});
    QCursor::setPos(230, 190);
    test::MoveTo(handle, {35, -5});
    test::Release(handle, {35, -5});
    QCursor::setPos(260, 260);
    // A move without a button after the release must not drag on. The expected shift is therefore
    // the cursor's way while pressed: (230, 190) less (200, 200) is (30, -10).
    test::MoveTo(handle, {65, 55}, Qt::NoButton);
    EXPECT_EQ(dialog_.pos(), start + QPoint(30, -10));
  }
}

TEST_F(OptionsDialogTest, TheSessionNoteStandsOnceAboveTheHelpInTheLanguageApplied) {
  QPlainTextEdit* help = dialog_.infoPage()->helpText();
  const QString helpAlone = help->toPlainText();
  dialog_.infoPage()->SetSessionNote(true);
  dialog_.infoPage()->SetSessionNote(true);  // said once, however often it is asked
  struct Case {
    int Language;
    QString Note;
    QString OtherNote;
  };
  const QString russian = QStringLiteral("Пристыковка списка, прилипание к краям экрана");
  const QString ukrainian = QStringLiteral("Пристикування списку, прилипання до країв екрана");
  // Going back to language 0 shows that a note is replaced and not stacked on the one before. The
  // help below it stays the same text in both languages.
  for (const Case& c :
       {Case{0, russian, ukrainian}, Case{1, ukrainian, russian}, Case{0, russian, ukrainian}}) {
    SCOPED_TRACE(c.Language);
    dialog_.ApplyLanguage(c.Language);
    const QString text = help->toPlainText();
    EXPECT_TRUE(text.startsWith(c.Note)) << text.left(80).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("X11")), 1);
    EXPECT_FALSE(text.contains(c.OtherNote));
    EXPECT_TRUE(text.endsWith(helpAlone));
  }
  dialog_.infoPage()->SetSessionNote(false);
  EXPECT_EQ(help->toPlainText(), helpAlone);
}

}  // namespace
}  // namespace tandomo
