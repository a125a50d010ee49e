// The message catalogue's texts beyond the editor's and the windows' own: each
// language's form written out, and the filling in of paths and reasons.

#include <gtest/gtest.h>

#include <string>

#include "core/associations/desktop_entries.h"
#include "core/tags/avi_tag.h"
#include "core/tags/tag_files.h"
#include "core/tags/tag_region_file.h"
#include "core/text/ui_text_catalogue.h"
#include "support/name_editor_cases.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Each row is taken from the initial text through index 0, Russian, and index 1, Ukrainian. The
// texts are written out in full here, so a changed wording in the catalogue has to be changed in
// this table too.
TEST(UiTextCatalogue, AddedTextsInEachLanguage) {
  struct Case {
    Msg Id;
    const char* Initial;
    const char* Russian;
    const char* Ukrainian;
  };
  const Case cases[] = {
      {Msg::MsgCannotRename, "Cannot rename %1 to %2: %3", "Не могу переименовать %1 в %2: %3",
       "Не можу перейменувати %1 на %2: %3"},
      {Msg::MsgCannotRemoveFile, "Cannot remove file %1: %2", "Не могу удалить файл %1: %2",
       "Не можу видалити файл %1: %2"},
      {Msg::MsgStageNotRunning, "This stage is no longer running.",
       "Этот фильтр больше не работает.", "Цей фільтр більше не працює."},
      {Msg::TextProperties, "Properties", "Свойства", "Властивості"},
      {Msg::TextSettings, "Settings", "Настройки", "Налаштування"},
      {Msg::TextEncodingAuto, "Auto", "Авто", "Авто"},
      {Msg::TextCancel, "Cancel", "Отмена", "Скасувати"},
      {Msg::TextFoundAdded, "Found: %1    Added: %2", "Найдено: %1    Добавлено: %2",
       "Знайдено: %1    Додано: %2"},
      {Msg::MsgBackupTagTorn,
       "Restore Error - the backup tag does not belong to the file it names.",
       "Не могу откатить - резервный tag не принадлежит файлу, названному в нём.",
       "Не можу відновити - резервний tag не належить файлу, названому в ньому."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Initial);
    // A new catalogue for each row: with one shared by all rows, the check of the initial text
    // would meet the Ukrainian applied for the row before.
    UiTextCatalogue catalogue;
    EXPECT_EQ(catalogue.Text(c.Id), c.Initial);
    catalogue.ApplyLanguage(0);
    EXPECT_EQ(catalogue.Text(c.Id), c.Russian);
    catalogue.ApplyLanguage(1);
    EXPECT_EQ(catalogue.Text(c.Id), c.Ukrainian);
    // An index that stands for no language leaves the texts as they are, so the Ukrainian from the
    // step before is still expected.
    catalogue.ApplyLanguage(5);
    EXPECT_EQ(catalogue.Text(c.Id), c.Ukrainian);
    // LanguageText is asked by index, without the catalogue. The "?" turns an absent form into an
    // ordinary mismatch, and index -1, used below for the initial texts, has no form at all.
    EXPECT_EQ(LanguageText(c.Id, 0).value_or("?"), c.Russian);
    EXPECT_FALSE(LanguageText(c.Id, -1).has_value());
  }
}

// The second value itself holds "%2". It must come out as written, "/c%2.avi", so a filled-in
// value may not be searched for places again; replacing %1, %2 and %3 one after another over the
// growing text could break this.
TEST(UiTextCatalogue, FillTextPutsTheValuesInTheirPlaces) {
  struct Case {
    const char* Pattern;
    std::string Expected;
  };
  const Case cases[] = {
      {"Cannot rename %1 to %2: %3", "Cannot rename /a b.avi to /c%2.avi: No space"},
      // The places may come in another order in another language.
      {"%3 - %2 - %1", "No space - /c%2.avi - /a b.avi"},
      // A place without a value and a lone "%" stay.
      {"100% of %1, %4 and %", "100% of /a b.avi, %4 and %"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillText(c.Pattern, {"/a b.avi", "/c%2.avi", "No space"}), c.Expected) << c.Pattern;
}

TEST(UiTextCatalogue, AMimeAppsListErrorFollowsTheLanguage) {
  auto parse = [](int language) {
    // The language holds only until the lambda returns. The messages are compared after that, so
    // each error must carry its text from the moment of the failure and not look it up later.
    const ScopedTexts texts(language);
    return MimeAppsList::Parse("[Default Applications]\n=x\n");
  };
  const Result<MimeAppsList> uk = parse(1);
  const Result<MimeAppsList> ru = parse(0);
  // Asked for last, after both languages, the initial text must still come out in English.
  const Result<MimeAppsList> initial = parse(-1);
  ASSERT_FALSE(uk.ok());
  ASSERT_FALSE(ru.ok());
  ASSERT_FALSE(initial.ok());
  EXPECT_EQ(uk.error().message, "рядок 2 не вдалося розібрати");
  EXPECT_EQ(ru.error().message, "строку 2 не удалось разобрать");
  EXPECT_EQ(initial.error().message, "line 2 is not understood");
}

// The tag files' failures reach the editor's message box as they are.
TEST(UiTextCatalogue, TagFileFailuresFollowTheLanguage) {
  struct Case {
    int language;  // -1: the initial texts
    const char* missing;
    // The whole message of ReadRegion, but only the beginning of the one from TagRegionFile::Open,
    // hence the rfind from position 0 below, which gives 0 only when the message starts with it.
    const char* notOpened;
  };
  const Case cases[] = {
      {-1, "The file /no/such.avi does not exist.", "Cannot open /no/such.avi"},
      {0, "Файла /no/such.avi не существует.", "Не могу открыть /no/such.avi"},
      {1, "Файлу /no/such.avi не існує.", "Не можу відкрити /no/such.avi"},
  };
  // No file is ever put in here, so both reads below fail for want of the path.
  MemoryTagFiles files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const ScopedTexts texts(c.language);
    const Result<std::string> read = files.ReadFile("/no/such.avi");
    const Result<RegionBytes> region = files.ReadRegion("/no/such.avi");
    // Open is not given the in-memory files, so this failure depends on /no/such.avi being absent
    // from the machine's own disk.
    const Result<TagRegionFile> opened =
        TagRegionFile::Open("/no/such.avi", TagRegionFile::Mode::Read);
    ASSERT_FALSE(read.ok());
    ASSERT_FALSE(region.ok());
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(read.error().message, c.missing);
    EXPECT_EQ(region.error().message, c.notOpened);
    // The system's reason follows the path.
    EXPECT_EQ(opened.error().message.rfind(std::string(c.notOpened) + ": ", 0), 0u)
        << opened.error().message;
  }
}

// The restore's refusal of a backup that would not make a tag region.
TEST(UiTextCatalogue, ADamagedTagBackupIsReportedInTheLanguage) {
  test::TempDir dir;
  const std::string path = dir.Write("clip.avi", test::TagAreaFileBytes());
  const TagBackupPaths backup{dir.File("TDavi.fil"), dir.File("TDavi.tag")};
  // A pair that belongs together (the second line is the tag's size and
  // FNV-1a 64), whose tag is not a tag.
  dir.Write("TDavi.tag", "garbage bytes, not a tag");
  // The first line names the file the backup was taken from. The 24 counts the characters of the
  // garbage text above, so whoever edits that text must renew both the size and the hash, or the
  // pair no longer belongs together.
  dir.Write("TDavi.fil", path + "\r\ntag 24 be7ac9406441a533\r\n");
  struct Case {
    int language;  // -1: the initial texts
    // A std::string, since the message contains the path inside the temporary folder, known only
    // at run time.
    std::string message;
  };
  const Case cases[] = {
      {-1, "The backed-up tag " + backup.TagFile + " is damaged or does not fit this file."},
      {0, "Резервный tag " + backup.TagFile + " повреждён или не подходит к этому файлу."},
      {1, "Резервний tag " + backup.TagFile + " пошкоджено, або він не підходить до цього файлу."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const ScopedTexts texts(c.language);
    const Status restored = RestoreTagBackup(path, backup);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.message(), c.message);
    // A refused restore must leave the file byte for byte as it was. This also lets the next
    // language start from the same file and backup.
    EXPECT_EQ(test::ReadFileBytes(path), test::TagAreaFileBytes());
  }
}

}  // namespace
}  // namespace tandomo
