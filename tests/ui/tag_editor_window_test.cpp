// The file-name and tag editor through its window (offscreen), with scripted
// answers to its questions.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tags/tag_backup.h"
#include "support/name_editor_cases.h"
#include "ui/label_button.h"
#include "ui/tag_editor_window.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// Runs the file-name and tag editor offscreen against real files in temporary directories, with
// hooks that record what it asks of the player. A test adds a file to the playlist, opens one of
// the two layouts on its row, fills the numbered fields, clicks a button label, then checks the
// fields, the prompter's messages, the playlist and the bytes on disk. A save that succeeds closes
// the window, while a refused one leaves it open, so loops close it themselves before the next
// case. Tests that need an existing tag write it with WriteTag before opening the editor.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Googletest builds a new fixture for each test, so the playlist, the backup files and the
// recorded hook calls start empty in each one. Inside a test they persist, which is why loops
// clear them between cases.
class TagEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Points the editor at the same two files that the tests hand to WriteTag, so a backup made by
    // either can be found by the restore button.
    editor_.SetBackupPaths(backup_);
    EditorHooks hooks;
    hooks.HotKeys = [this](bool attached) { hotKeys_.push_back(attached); };
    hooks.EnableOtherWindows = [this](bool enabled) { enabled_.push_back(enabled); };
    // An exact string comparison: a test makes a file count as playing by putting into playing_
    // the very path it added. An empty playing_ matches none of the files.
    hooks.IsPlaying = [this](const std::string& path) { return path == playing_; };
    // Letting go of the file also clears playing_, so IsPlaying answers false from then on, as it
    // would once a player had closed the film.
    hooks.ReleaseFile = [this](bool) {
      released_ = true;
      playing_.clear();
    };
    hooks.Reopen = [this](int index) { reopened_.push_back(index); };
    editor_.SetHooks(std::move(hooks));
  }

  // Returns the row that the editor's open calls take. A failed add marks the test as failed but
  // lets it run on with -1.
  int Add(const std::string& path) {
    Result<int> added = playlist_.AddFile(path);
    EXPECT_TRUE(added.ok());
    return added.ok() ? *added : -1;
  }

  // The comma expression calls WindowTestApp() for its effect and stores true. Members are
  // initialised in the order of declaration, so this has to stay above editor_, because a Qt
  // widget cannot be built without an application object.
  bool app_ = (test::WindowTestApp(), true);  // before the window
  TempDir dir_;
  // Uses dir_, so it has to be declared after it. No backup exists until a tag is written.
  TagBackupPaths backup_{dir_.File("TDavi.fil"), dir_.File("TDavi.tag")};
  Playlist playlist_;
  test::AnsweringPrompter prompter_;
  // Constructed from playlist_ and prompter_, so both have to be declared before it; they are then
  // also destroyed after it.
  TForm6 editor_{playlist_, prompter_};
  // Each call's argument in order of arrival, so a test can check the number and order of the
  // calls as well as the last state.
  std::vector<bool> hotKeys_, enabled_;
  std::vector<int> reopened_;
  std::string playing_;
  bool released_ = false;
};

// Switches the one window between its two layouts and compares the geometry with fixed numbers.
// The file-name layout comes first, so the second pass also shows that switching moves controls
// that were already placed.
TEST_F(TagEditorTest, TheTwoLayoutsPlaceTheirControlsAsDesigned) {
  struct Place {
    int label, x, y, width;
  };
  struct Case {
    TForm6::Layout layout;
    int height;
    std::vector<std::pair<QWidget*, QPoint>> labels;
    std::vector<Place> edits;  // edit number, left, top, width
    int buttonsTop;
    bool restoreShown;
    bool fifthEditable;
  };
  // Fields are known by number, not by place: edit 1 sits at y 80 in the file-name layout and at y
  // 8 in the tag layout, and edit 5 is the top field in one but the third in the other.
  const Case cases[] = {
      {TForm6::Layout::FileName,
       182,
       {{editor_.label(5), {72, 0}}, {editor_.label(4), {72, 40}}},
       {{5, 8, 16, 217}, {4, 8, 56, 217}, {1, 48, 80, 177}, {2, 48, 104, 177}, {3, 48, 128, 177}},
       152,
       false,
       false},
      {TForm6::Layout::Tag,
       162,
       {{editor_.label(5), {1, 56}}, {editor_.label(4), {1, 104}}},
       {{5, 48, 56, 177}, {4, 48, 104, 177}, {1, 48, 8, 177}, {2, 48, 32, 177}, {3, 48, 80, 177}},
       128,
       true,
       true},
  };
  for (const Case& c : cases) {
    // The method names mislead here: FormHide goes with the file-name layout and FormShow with the
    // tag layout.
    if (c.layout == TForm6::Layout::FileName)
      editor_.FormHide();
    else
      editor_.FormShow();
    EXPECT_EQ(editor_.height(), c.height);
    for (const auto& [label, at] : c.labels) EXPECT_EQ(label->pos(), at);
    for (const Place& p : c.edits) {
      SCOPED_TRACE(p.label);
      EXPECT_EQ(editor_.edit(p.label)->geometry(), QRect(p.x, p.y, p.width, 21));
    }
    // Label 1 has to follow its field, to y 80 in one layout and y 8 in the other.
    EXPECT_EQ(editor_.label(1)->y(), editor_.edit(1)->y());
    EXPECT_EQ(editor_.saveButton()->y(), c.buttonsTop);
    EXPECT_EQ(editor_.exitButton()->y(), c.buttonsTop);
    // isVisibleTo asks whether the button would show if the editor did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_EQ(editor_.restoreButton()->isVisibleTo(&editor_), c.restoreShown);
    // Fields 4 and 5 hold the new and the present name in the file-name layout, where they are
    // read-only; in the tag layout they hold the comment and the album and can be typed in.
    EXPECT_EQ(!editor_.edit(5)->isReadOnly(), c.fifthEditable);
    EXPECT_EQ(!editor_.edit(4)->isReadOnly(), c.fifthEditable);
  }
}

// The title bar shows the whole title in every language: the window is
// widened beyond its design width where the title needs it, and asks for no
// minimise or maximise button.
TEST_F(TagEditorTest, TheWindowTitleIsNeverCut) {
  // The bold system font stands in for the title bar's, whose real metrics a widget cannot ask
  // for.
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const char* const titles[][2] = {
      {"Редактор имени файла", "Редактор AviTag"},
      {"Редактор назви файлу", "Редактор AviTag"},
  };
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    const ScopedTexts texts(language);
    editor_.ApplyLanguage(language);
    // Layout 0 is the file-name editor and 1 the tag editor, matching the columns of titles.
    for (int layout : {0, 1}) {
      if (layout == 0)
        editor_.FormHide();
      else
        editor_.FormShow();
      EXPECT_EQ(editor_.windowTitle().toStdString(), titles[language][layout]);
      // Room for the window menu's icon, three buttons and the frame's ends.
      EXPECT_GE(editor_.width() - 100, metrics.horizontalAdvance(editor_.windowTitle()));
      // The fields end at x 225 in both layouts (8 + 217 or 48 + 177), so 233 leaves at least 8
      // pixels to their right. A title wider than 133 pixels needs more than this because of the
      // 100 set aside above.
      EXPECT_GE(editor_.width(), 233);
      EXPECT_EQ(editor_.height(), layout == 0 ? 182 : 162);
    }
  }
  EXPECT_FALSE(editor_.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(editor_.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(editor_.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(TagEditorTest, TheFileNameEditorFillsInWhatTheToolPrints) {
  for (const test::NameCase& c : test::NameCases()) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    const std::string path = test::MakeNameCaseFile(dir, c);
    // Stops before an empty path gets into the playlist, where the failure would be harder to
    // trace.
    ASSERT_FALSE(path.empty());
    playlist_.Clear();
    const int row = Add(path);
    editor_.Info1Click(row);
    ASSERT_TRUE(editor_.isVisible());
    EXPECT_EQ(editor_.layout(), TForm6::Layout::FileName);
    EXPECT_EQ(Text(editor_.edit(1)), c.artist);
    EXPECT_EQ(Text(editor_.edit(2)), c.title);
    EXPECT_EQ(Text(editor_.edit(3)), c.year);
    EXPECT_EQ(Text(editor_.edit(5)), c.file);
    const std::string ext = std::filesystem::path(c.file).extension().string();
    // The proposed name is built from artist, title and the old extension with its dot: "Band" and
    // "Song" for an .avi give "Band(Song).avi". The year takes no part in it.
    EXPECT_EQ(Text(editor_.edit(4)), std::string(c.artist) + "(" + c.title + ")" + ext);
    // The window has to be hidden again, or the visibility check of the next case would pass
    // without Info1Click opening anything.
    editor_.close();
  }
}

// Each case either names the resulting file (newName) or, where that is null, the text of the
// refusal. A refusal must leave the name, the content and the date alone.
TEST_F(TagEditorTest, SaveAndExitRenamesAsTheToolDoes) {
  for (const test::RenameCase& c : test::RenameCases()) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.artist + "(" + c.title + ") " + c.year);
    TempDir dir;
    const std::string path = dir.Write(c.file, "video");
    // A known date tells the two outcomes apart: a case with a datedYear must move the file to the
    // new year of that year, and one without it must keep June 2003.
    test::SetModified(path, test::MidJune(2003));
    const std::string other = dir.File("A(B).avi");
    // The occupied target has other content than the source, so an overwrite would show up in the
    // comparison below.
    if (c.targetExists) dir.Write("A(B).avi", "another file");
    playlist_.Clear();
    const int row = Add(path);
    prompter_.messages.clear();

    editor_.Info1Click(row);
    editor_.edit(1)->setText(QString::fromStdString(c.artist));
    editor_.edit(2)->setText(QString::fromStdString(c.title));
    editor_.edit(3)->setText(QString::fromStdString(c.year));
    // The preview follows the fields.
    EXPECT_EQ(Text(editor_.edit(4)), std::string(c.artist) + "(" + c.title + ")" +
                                         std::filesystem::path(c.file).extension().string());
    editor_.saveButton()->Click();
    if (c.newName != nullptr) {
      const std::string renamed = dir.File(c.newName);
      EXPECT_TRUE(prompter_.messages.empty());
      EXPECT_FALSE(editor_.isVisible());
      EXPECT_EQ(playlist_.FilePathAt(row), renamed);
      EXPECT_EQ(ReadFileBytes(renamed), "video");
      EXPECT_EQ(test::ModifiedOf(renamed),
                c.datedYear ? test::NewYear(c.datedYear) : test::MidJune(2003));
    } else {
      ASSERT_EQ(prompter_.messages.size(), 1u);
      // rfind with position 0 can match only at the start, so this is a prefix test: the message
      // may go on after the fixed text, for example with a file name.
      EXPECT_EQ(prompter_.messages[0].rfind(Texts().Text(c.refusal), 0), 0u)
          << prompter_.messages[0];
      EXPECT_TRUE(editor_.isVisible());
      EXPECT_EQ(playlist_.FilePathAt(row), path);
      EXPECT_EQ(ReadFileBytes(path), "video");
      EXPECT_EQ(test::ModifiedOf(path), test::MidJune(2003));
      if (c.targetExists) {
        EXPECT_EQ(ReadFileBytes(other), "another file");
      }
      editor_.close();
    }
  }
}

// Opening must switch the hot keys and the other windows off exactly once, and closing must switch
// them on again exactly once. Field 5 is read-only in this layout and must still pass Esc on.
TEST_F(TagEditorTest, WhileShownTheOtherWindowsAreOffAndEscClosesFromAnyField) {
  const int row = Add(dir_.Write("Artist - Title.avi", "video"));
  for (int field : {1, 3, 5}) {
    hotKeys_.clear();
    enabled_.clear();
    editor_.Info1Click(row);
    EXPECT_EQ(hotKeys_, std::vector<bool>{false});
    EXPECT_EQ(enabled_, std::vector<bool>{false});
    test::Key(editor_.edit(field), Qt::Key_Escape);
    EXPECT_FALSE(editor_.isVisible());
    // The whole sequence is compared: a doubled call would fail here although the final state
    // would be the same.
    EXPECT_EQ(hotKeys_, (std::vector<bool>{false, true}));
    EXPECT_EQ(enabled_, (std::vector<bool>{false, true}));
  }
  // Pointing at a button label turns it blue and underlined.
  LabelButton* save = editor_.saveButton();
  // The events are sent directly to the label, since there is no real pointer offscreen to enter
  // it.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(save, &enter);
  EXPECT_EQ(save->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_TRUE(save->font().underline());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(save, &leave);
  EXPECT_EQ(save->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(save->font().underline());
  // "Exit" closes as Esc does.
  editor_.Info1Click(row);
  editor_.exitButton()->Click();
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_EQ(hotKeys_.back(), true);
}

TEST_F(TagEditorTest, AReadOnlyFileIsAskedAboutAndOnlyTheOwnerWriteBitIsAdded) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    TempDir dir;
    const std::string path = dir.Write("x.avi", "video");
    // Mode 0444 lets nobody write, the owner included, which is what brings up the question.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    playlist_.Clear();
    const int row = Add(path);
    prompter_.questions.clear();
    prompter_.answer = yes;
    editor_.Info1Click(row);
    editor_.edit(1)->setText("A");
    editor_.edit(2)->setText("B");
    editor_.saveButton()->Click();
    ASSERT_EQ(prompter_.questions.size(), 1u);
    EXPECT_EQ(prompter_.questions[0], Texts().Text(Msg::MsgReadOnlyContinue));
    struct stat info {};
    if (yes) {
      ASSERT_EQ(::stat(dir.File("A(B).avi").c_str(), &info), 0);
      // The mask drops the file-type bits that st_mode also carries. 0644 is 0444 plus the owner's
      // write bit 0200, so group and others gain nothing.
      EXPECT_EQ(info.st_mode & 07777, 0644u);
      EXPECT_FALSE(editor_.isVisible());
    } else {
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      // After a "no" the file keeps its old name and its mode, and the editor stays open.
      EXPECT_EQ(info.st_mode & 07777, 0444u);
      EXPECT_TRUE(editor_.isVisible());
      editor_.close();
    }
  }
  prompter_.answer = true;
}

// An address has neither a file name nor a tag on the disk: both editors
// stay closed and say nothing.
TEST_F(TagEditorTest, AnAddressOpensNeitherEditor) {
  // The last part of the address would split into an artist and a title if it were taken for a
  // file name, so the editors have to turn it away for being an address.
  const int row = Add("http://127.0.0.1:8000/Band%20-%20Song.avi");
  editor_.Info1Click(row);
  EXPECT_FALSE(editor_.isVisible());
  editor_.AVITagEditor1Click(row);
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_TRUE(prompter_.messages.empty());
  // No hot-key call at all means the editor never started to open, rather than opening and closing
  // at once.
  EXPECT_TRUE(hotKeys_.empty());
}

TEST_F(TagEditorTest, TheTagEditorRefusesSmallFilesAndFillsInTheTag) {
  // 5000 bytes end well before the region from byte 8700 to 10240 that a tag save may change.
  const std::string small = dir_.Write("Small - File.avi", std::string(5000, 'x'));
  const int smallRow = Add(small);
  editor_.AVITagEditor1Click(smallRow);
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_EQ(prompter_.messages, std::vector<std::string>{Texts().Text(Msg::MsgNotAviNoTag)});

  // An empty artist and title come from the name (the whole name as title
  // default), an empty year from the file's date.
  const std::string tagged = dir_.Write("Band - Song.avi", test::TagAreaFileBytes());
  // The values stand in the order artist, title, album, year, comment, which differs from the
  // field numbers: album is edit 5 and comment edit 4.
  ASSERT_TRUE(WriteTag(tagged, TAviTag{"", "", "Album", "", "Comm"}, backup_));
  // Has to come after WriteTag, because writing to a file can renew its date, and the year
  // expected below is taken from that date.
  test::SetModified(tagged, test::MidJune(2003));
  const int row = Add(tagged);
  editor_.AVITagEditor1Click(row);
  ASSERT_TRUE(editor_.isVisible());
  EXPECT_EQ(editor_.layout(), TForm6::Layout::Tag);
  EXPECT_EQ(Text(editor_.edit(1)), "Band");
  EXPECT_EQ(Text(editor_.edit(2)), "Song");
  EXPECT_EQ(Text(editor_.edit(3)), "2003");
  EXPECT_EQ(Text(editor_.edit(4)), "Comm");
  EXPECT_EQ(Text(editor_.edit(5)), "Album");
  editor_.close();
}

// "Кино", "Звезда", "Группа крови" and "Пісня" in code page 1251.
constexpr const char* kKinoCp1251 = "\xCA\xE8\xED\xEE";
// A \x escape swallows all hex digits that follow it, so a digit or a letter from a to f must not
// come right after one. In these strings another escape, a space or the end follows.
constexpr const char* kZvezdaCp1251 = "\xC7\xE2\xE5\xE7\xE4\xE0";
constexpr const char* kGruppaCp1251 = "\xC3\xF0\xF3\xEF\xEF\xE0 \xEA\xF0\xEE\xE2\xE8";
constexpr const char* kPisnyaCp1251 = "\xCF\xB3\xF1\xED\xFF";

// The editor shows each text as the playlist does; a save that changes one
// field writes the others back byte for byte and the changed one in the
// encoding the tag already has.
TEST_F(TagEditorTest, ATagSavedWithOneFieldChangedKeepsTheBytesOfTheOthers) {
  // The before and after tags are raw bytes, while typed and shownArtist are UTF-8 as the window
  // shows them.
  struct Case {
    const char* what;
    TAviTag before;  // bytes
    int edit;        // the field changed: 1 artist, 2 title, 3 year, 4 comment, 5 album
    const char* typed;
    const char* shownArtist;
    TAviTag after;  // bytes
  };
  // The byte 0x98 in the first case stands for no character in CP1251, so it survives only if
  // untouched fields are written back as they were read, not decoded and encoded again. The
  // "Latin" case holds plain ASCII, which is the same in both encodings and so settles nothing;
  // there new text goes in as UTF-8.
  const Case cases[] = {
      {"CP1251, the year changed",
       {kKinoCp1251, kZvezdaCp1251, "\x98", "1989", "c"},
       3,
       "2001",
       "Кино",
       {kKinoCp1251, kZvezdaCp1251, "\x98", "2001", "c"}},
      {"CP1251, the title changed",
       {kKinoCp1251, kZvezdaCp1251, "", "1989", "c"},
       2,
       "Группа крови",
       "Кино",
       {kKinoCp1251, kGruppaCp1251, "", "1989", "c"}},
      {"UTF-8, the year changed",
       {"Кино", "Звезда", "", "1989", "c"},
       3,
       "2001",
       "Кино",
       {"Кино", "Звезда", "", "2001", "c"}},
      {"UTF-8, the title changed",
       {"Кино", "Звезда", "", "1989", "c"},
       2,
       "Пісня",
       "Кино",
       {"Кино", "Пісня", "", "1989", "c"}},
      {"a Latin tag takes UTF-8",
       {"Band", "Song", "", "1989", "c"},
       2,
       "Пісня",
       "Band",
       {"Band", "Пісня", "", "1989", "c"}},
      {"CP1251, the comment changed to a Ukrainian word",
       {kKinoCp1251, kZvezdaCp1251, "", "1989", "c"},
       4,
       "Пісня",
       "Кино",
       {kKinoCp1251, kZvezdaCp1251, "", "1989", kPisnyaCp1251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.Write("clip.avi", test::TagAreaFileBytes());
    ASSERT_TRUE(WriteTag(path, c.before, backup_));
    // Taken after the first WriteTag, so the comparison below covers only what the editor's save
    // did.
    const std::string before = ReadFileBytes(path);
    // The playlist is not cleared here, so the row grows with each case; the code below must use
    // the returned row and not assume 0.
    const int row = Add(path);
    editor_.AVITagEditor1Click(row);
    ASSERT_TRUE(editor_.isVisible());
    EXPECT_EQ(Text(editor_.edit(1)), c.shownArtist);
    // U+FFFD is what Qt puts in for bytes it cannot decode, so finding it in the title would mean
    // the wrong encoding was used.
    EXPECT_EQ(editor_.edit(2)->text().contains(QChar(0xFFFD)), false);
    editor_.edit(c.edit)->setText(QString::fromUtf8(c.typed));
    editor_.saveButton()->Click();
    EXPECT_TRUE(prompter_.messages.empty());
    EXPECT_FALSE(editor_.isVisible());
    const Result<TAviTag> written = ReadTag(path);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, c.after);
    // Outside the tag region nothing moved.
    const std::string after = ReadFileBytes(path);
    // Only bytes 8700 to 10239 may differ. The second substr would throw on a file shorter than
    // 10240 bytes, so a truncated file fails too.
    EXPECT_EQ(after.substr(0, 8700), before.substr(0, 8700));
    EXPECT_EQ(after.substr(10240), before.substr(10240));
  }
}

TEST_F(TagEditorTest, ATextTheTagsCodePageCannotHoldIsRefusedBeforeAnythingChanges) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  ASSERT_TRUE(WriteTag(path, {kKinoCp1251, kZvezdaCp1251, "", "1989", "c"}, backup_));
  const std::string before = ReadFileBytes(path);
  editor_.AVITagEditor1Click(Add(path));
  editor_.edit(2)->setText(QString::fromUtf8("東京"));
  editor_.saveButton()->Click();
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0],
            "The code page of this file (CP1251) has no letters for this text: 東京");
  EXPECT_TRUE(editor_.isVisible());
  // The whole file is compared, so a save that wrote some fields before reaching the unsuitable
  // one would be caught.
  EXPECT_EQ(ReadFileBytes(path), before);
  editor_.close();
}

// The file-name editor shows a name as the playlist does and keeps the
// name's own encoding in the rename.
TEST_F(TagEditorTest, ARenameKeepsTheEncodingOfTheName) {
  struct Case {
    const char* what;
    std::string file;  // bytes
    const char* shownName;
    const char* shownArtist;
    const char* shownTitle;
    const char* typedTitle;  // nullptr: only the year changes
    std::string renamed;     // bytes
  };
  // Linux file names are plain bytes, so a name that is not valid UTF-8 can be created on disk and
  // has to be shown and renamed correctly.
  const std::string cp1251Name = std::string(kKinoCp1251) + " - " + kZvezdaCp1251 + ".avi";
  // In the last case the letter before the first bracket is dropped, turning "Гурт" into "Гур".
  // That letter takes two bytes in UTF-8, so cutting a single byte would leave a broken character
  // behind. The later "(live)" is left out of the new name.
  const Case cases[] = {
      {"CP1251, only the year", cp1251Name, "Кино - Звезда.avi", "Кино", "Звезда", nullptr,
       std::string(kKinoCp1251) + "(" + kZvezdaCp1251 + ").avi"},
      {"CP1251, a new title", cp1251Name, "Кино - Звезда.avi", "Кино", "Звезда", "Группа крови",
       std::string(kKinoCp1251) + "(" + kGruppaCp1251 + ").avi"},
      {"UTF-8, only the year", "Кино - Звезда.avi", "Кино - Звезда.avi", "Кино", "Звезда", nullptr,
       "Кино(Звезда).avi"},
      {"UTF-8, a new title", "Кино - Звезда.avi", "Кино - Звезда.avi", "Кино", "Звезда", "Пісня",
       "Кино(Пісня).avi"},
      {"a Cyrillic letter before the bracket", "Гурт(Пісня) (live).avi", "Гурт(Пісня) (live).avi",
       "Гур", "Пісня", nullptr, "Гур(Пісня).avi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.Write(c.file, "video");
    const int row = Add(path);
    editor_.Info1Click(row);
    ASSERT_TRUE(editor_.isVisible());
    EXPECT_EQ(Text(editor_.edit(1)), c.shownArtist);
    EXPECT_EQ(Text(editor_.edit(2)), c.shownTitle);
    EXPECT_EQ(Text(editor_.edit(5)), c.shownName);
    if (c.typedTitle) editor_.edit(2)->setText(QString::fromUtf8(c.typedTitle));
    // The year does not appear in any of the expected names; the names still change, because
    // "artist - title" becomes "artist(title)".
    editor_.edit(3)->setText("2001");
    editor_.saveButton()->Click();
    EXPECT_TRUE(prompter_.messages.empty());
    EXPECT_FALSE(editor_.isVisible());
    EXPECT_EQ(ReadFileBytes(dir.File(c.renamed)), "video");
    EXPECT_EQ(playlist_.FilePathAt(row), dir.File(c.renamed));
  }
}

// Fields filled in from a CP1251 tag go into a UTF-8 name as UTF-8; a text
// a CP1251 name cannot hold is refused before anything changes.
TEST_F(TagEditorTest, TagFieldsTakeTheNamesEncodingAndWhatItCannotHoldIsRefused) {
  const std::string tagged = dir_.Write("Кино - Звезда.avi", test::TagAreaFileBytes());
  ASSERT_TRUE(WriteTag(tagged, {kKinoCp1251, kGruppaCp1251, "", "1989", "c"}, backup_));
  editor_.Info1Click(Add(tagged));
  // The tag wins over the name here: the name alone would have given "Звезда".
  EXPECT_EQ(Text(editor_.edit(2)), "Группа крови");
  // Saved without typing, so the title reaches the name straight from the tag's bytes and has to
  // be converted on the way.
  editor_.saveButton()->Click();
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.File("Кино(Группа крови).avi")));
  EXPECT_FALSE(std::filesystem::exists(tagged));

  const std::string cp1251 = dir_.Write(std::string(kKinoCp1251) + ".avi", "video");
  editor_.Info1Click(Add(cp1251));
  editor_.edit(2)->setText(QString::fromUtf8("東京"));
  editor_.saveButton()->Click();
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0],
            "The code page of this file (CP1251) has no letters for this text: 東京");
  EXPECT_TRUE(editor_.isVisible());
  // Reading the old path proves both that the content is intact and that no rename took place.
  EXPECT_EQ(ReadFileBytes(cp1251), "video");
  editor_.close();
}

TEST_F(TagEditorTest, SavingATagAndRestoringItGivesTheOldTagBack) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  ASSERT_TRUE(WriteTag(path, TAviTag{"Old", "Tag", "", "1990", "c"}, backup_));
  // The snapshot includes the "Old" tag, and the restore at the end must bring back exactly these
  // bytes.
  const std::string before = ReadFileBytes(path);
  const int row = Add(path);
  // Makes the file count as playing, so the save has to let go of it first and reopen it
  // afterwards.
  playing_ = path;

  editor_.AVITagEditor1Click(row);
  editor_.edit(1)->setText("New");
  editor_.edit(2)->setText("Title");
  editor_.edit(4)->setText("");  // the comment becomes the default
  editor_.saveButton()->Click();
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_FALSE(editor_.isVisible());
  // The playing file was released for the change and opened again.
  EXPECT_TRUE(released_);
  EXPECT_EQ(reopened_, std::vector<int>{row});
  Result<TAviTag> written = ReadTag(path);
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(*written,
            (TAviTag{"New", "Title", "", "1990", "Tag is written by QuillonXX's Tandomo"}));
  // The playlist row is refreshed along with the file; without that the list would go on showing
  // the old artist.
  EXPECT_EQ(playlist_.At(row).Artist, "New");

  editor_.AVITagEditor1Click(row);
  editor_.restoreButton()->Click();
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_FALSE(editor_.isVisible());
  // The backup in use is the one made by the save above, as it holds the "Old" tag that the save
  // replaced.
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(playlist_.At(row).Artist, "Old");
}

// A file that another program holds a lock on is changed all the same, and
// the film that plays meanwhile plays on.
TEST_F(TagEditorTest, AFileLockedElsewhereLeavesThePlayingFilmAlone) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  // A different file is playing, so IsPlaying answers false for the edited one, and the editor has
  // no reason to release or reopen anything.
  playing_ = dir_.Write("film.avi", "film");
  const int row = Add(path);
  // Opened for writing as well, since a write lock is granted only on a descriptor that can write.
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // The zeroed fields matter: length 0 extends the lock to the end of the file, and an
  // open-file-description lock requires l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // This lock belongs to the open file description, not to the process. An ordinary record lock
  // would not conflict with the editor's own access, since both run in this process.
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

  editor_.AVITagEditor1Click(row);
  editor_.edit(1)->setText("Artist");
  editor_.saveButton()->Click();
  ::close(fd);
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_FALSE(released_);
  EXPECT_TRUE(reopened_.empty());
  Result<TAviTag> written = ReadTag(path);
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written->Artist, "Artist");
}

TEST_F(TagEditorTest, RestoreRefusesABackupOfAnotherFileOrNone) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  const int row = Add(path);
  editor_.AVITagEditor1Click(row);
  editor_.restoreButton()->Click();
  EXPECT_EQ(prompter_.messages, std::vector<std::string>{Texts().Text(Msg::MsgBackupTagMissing)});
  EXPECT_TRUE(editor_.isVisible());
  editor_.close();

  const std::string other = dir_.Write("other.avi", test::TagAreaFileBytes());
  // Leaves a backup that belongs to other.avi, the only one present when the restore for clip.avi
  // is tried.
  ASSERT_TRUE(WriteTag(other, TAviTag{"A", "B", "", "", "c"}, backup_));
  const std::string before = ReadFileBytes(path);
  prompter_.messages.clear();
  editor_.AVITagEditor1Click(row);
  editor_.restoreButton()->Click();
  // The message ends with the path of the file the backup belongs to, so the user can see which
  // one it is.
  EXPECT_EQ(prompter_.messages,
            std::vector<std::string>{Texts().Text(Msg::MsgBackupTagOtherFile) + other});
  EXPECT_TRUE(editor_.isVisible());
  EXPECT_EQ(ReadFileBytes(path), before);
  editor_.close();
}

// The refusal has to come first of all: before the playing film is released, before a backup is
// made and before the file is touched.
TEST_F(TagEditorTest, ATitleTheScanWouldStopInIsRefusedBeforeAnythingChanges) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  const std::string before = ReadFileBytes(path);
  const int row = Add(path);
  // Without this the check that nothing was released would pass in any case, because a file that
  // is not playing needs no release.
  playing_ = path;
  editor_.AVITagEditor1Click(row);
  editor_.edit(2)->setText("My JUNK song");
  editor_.saveButton()->Click();
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0], Texts().Text(Msg::MsgTagTextHasChunkId) + "JUNK");
  EXPECT_TRUE(editor_.isVisible());
  EXPECT_FALSE(released_);
  EXPECT_EQ(ReadFileBytes(path), before);
  // The test itself never calls WriteTag, so a backup file could come only from the refused save.
  EXPECT_FALSE(std::filesystem::exists(backup_.FilFile));
  editor_.close();
}

// Unlike the chunk-id refusal, this failure comes with a reopening of the playing file, so the
// reopen step has to run on the failing path as well as after a good save.
TEST_F(TagEditorTest, ATagTooLongIsReportedAndTheFileOpenedAgain) {
  const std::string path = dir_.Write("clip.avi", test::TagAreaFileBytes());
  const int row = Add(path);
  playing_ = path;
  editor_.AVITagEditor1Click(row);
  editor_.edit(4)->setText(QString(255, 'c'));
  editor_.saveButton()->Click();
  EXPECT_EQ(prompter_.messages, std::vector<std::string>{Texts().Text(Msg::MsgTagTooLong)});
  EXPECT_TRUE(editor_.isVisible());
  EXPECT_EQ(reopened_, std::vector<int>{row});
  editor_.close();
}

}  // namespace
}  // namespace tandomo
