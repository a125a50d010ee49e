/*
 * Checks the text of the desktop entries, the editing of the desktop's list of default
 * applications, and the way ticked boxes are turned into defaults and read back. The earlier tests
 * work on strings alone. The later ones use a list together with a key-value store:
 * ApplyDefaultApplications edits the list in memory and relies on notes in the store to give back
 * what it displaced, while DesktopAssociationBoxes derives the boxes from both. Ticking and
 * unticking must therefore run against the same list and store.
 */
#include "core/associations/desktop_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "core/associations/desktop_defaults.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Two layers of escaping apply. Inside quotes a reserved character gets a backslash, and then
// every backslash is doubled for the entry file, so $ becomes \\$ and one backslash becomes four.
// A percent sign is doubled with or without quotes, since a single one would start a field code
// such as %F. Quotes appear only where the path needs them.
TEST(QuoteExecArgumentTest, EveryReservedCharacterIsEscaped) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/usr/bin/tandomo", "/usr/bin/tandomo"},
      {"/opt/100%/tandomo", "/opt/100%%/tandomo"},
      {"/opt/My Player/tandomo", R"("/opt/My Player/tandomo")"},
      {"/opt/a\"b/tandomo", R"("/opt/a\\"b/tandomo")"},
      {"/opt/$HOME`x`/tandomo", R"("/opt/\\$HOME\\`x\\`/tandomo")"},
      {"/opt/back\\slash/tandomo", R"("/opt/back\\\\slash/tandomo")"},
      {"/opt/100% sure/tandomo", R"("/opt/100%% sure/tandomo")"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteExecArgument(c.path), c.expected) << c.path;
}

TEST(DesktopEntryTest, NamesTheTickedKindsAndStaysOutOfTheMenus) {
  EXPECT_FALSE(BuildDesktopEntry("/usr/bin/tandomo", {}).has_value());
  // Directory alone yields no entry either, because folders are served by the separate entry from
  // BuildFolderEntry.
  AssociationBoxes folderOnly;
  folderOnly.Directory = true;
  EXPECT_FALSE(BuildDesktopEntry("/usr/bin/tandomo", folderOnly).has_value());

  AssociationBoxes boxes;
  boxes.AviFile = boxes.RmFile = boxes.M4uPlaylists = boxes.Directory = true;
  const std::optional<std::string> entry = BuildDesktopEntry("/opt/t p/tandomo", boxes);
  ASSERT_TRUE(entry.has_value());
  // The line breaks around each searched text make it match a whole line, not part of a longer
  // one.
  EXPECT_NE(entry->find("\nExec=\"/opt/t p/tandomo\" %F\n"), std::string::npos) << *entry;
  // Folders are not among its types: it is never the folders' opener.
  EXPECT_NE(entry->find("\nMimeType=video/x-msvideo;application/vnd.rn-realmedia;"
                        "video/vnd.mpegurl;\n"),
            std::string::npos)
      << *entry;
  EXPECT_NE(entry->find("\nNoDisplay=true\n"), std::string::npos) << *entry;
  EXPECT_NE(entry->find("\nX-Tandomo-Associations=true\n"), std::string::npos) << *entry;
  EXPECT_EQ(entry->find("Actions="), std::string::npos) << *entry;

  const std::string folder = BuildFolderEntry("/usr/bin/tandomo");
  EXPECT_NE(folder.find("\nName=Play Directory in Tandomo\n"), std::string::npos) << folder;
  EXPECT_NE(folder.find("\nExec=/usr/bin/tandomo %F\n"), std::string::npos) << folder;
  EXPECT_EQ(folder.find("MimeType="), std::string::npos) << folder;
  EXPECT_TRUE(IsOwnEntry(folder));
  // A matching name and command are not enough to make an entry the player's own.
  EXPECT_FALSE(IsOwnEntry("[Desktop Entry]\nName=Tandomo\nExec=tandomo %F\n"));
}

// The new entry goes behind those already listed, with the missing semicolon supplied:
// "thunar.desktop" becomes "thunar.desktop;t.desktop;".
TEST(MimeAppsListTest, AddedAssociationsKeepTheOthersFirst) {
  struct Case {
    const char* name;
    const char* before;
    const char* added;
  };
  const Case cases[] = {
      {"empty file", "", "[Added Associations]\ninode/directory=t.desktop;\n"},
      {"after the others", "[Added Associations]\ninode/directory=nemo.desktop;thunar.desktop\n",
       "[Added Associations]\ninode/directory=nemo.desktop;thunar.desktop;t.desktop;\n"},
      {"beside the defaults", "[Default Applications]\ninode/directory=nemo.desktop\n",
       "[Default Applications]\ninode/directory=nemo.desktop\n\n[Added Associations]\n"
       "inode/directory=t.desktop;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<MimeAppsList> list = MimeAppsList::Parse(c.before);
    ASSERT_TRUE(list.ok());
    list->AddAssociation("inode/directory", "t.desktop");
    // Adding the same entry twice must leave it in the list once.
    list->AddAssociation("inode/directory", "t.desktop");
    EXPECT_EQ(list->Text(), c.added);
    EXPECT_TRUE(list->HasAdded("inode/directory", "t.desktop"));
    list->RemoveAssociation("inode/directory", "t.desktop");
    EXPECT_FALSE(list->HasAdded("inode/directory", "t.desktop"));
    // A fresh parse of the same text serves as the reference: neither adding nor removing an
    // association may alter the default, whether there was one or not.
    EXPECT_EQ(list->DefaultFor("inode/directory"),
              MimeAppsList::Parse(c.before)->DefaultFor("inode/directory"));
  }
}

// Comments, blank lines and other keys must come through unchanged, since the file is shared with
// other programs. A new key goes before the blank line that closes its section, and a new section
// is set off by a blank line. Removing a key that is absent from the default section changes
// nothing, even if another section has it.
TEST(MimeAppsListTest, EditsTouchOnlyTheirOwnLines) {
  struct Case {
    const char* name;
    const char* before;
    bool set;  // else remove
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {"empty file", "", true, "tandomo.desktop;",
       "[Default Applications]\nvideo/x-msvideo=tandomo.desktop;\n"},
      {"replaced in place",
       "# mine\n[Default Applications]\nvideo/x-msvideo=vlc.desktop;\ntext/plain=gedit.desktop\n",
       true, "tandomo.desktop;",
       "# mine\n[Default "
       "Applications]\nvideo/x-msvideo=tandomo.desktop;\ntext/plain=gedit.desktop\n"},
      {"added at the end of its section",
       "[Default Applications]\ntext/plain=gedit.desktop\n\n[Added Associations]\n"
       "video/x-msvideo=vlc.desktop;\n",
       true, "tandomo.desktop;",
       "[Default Applications]\ntext/plain=gedit.desktop\nvideo/x-msvideo=tandomo.desktop;\n\n"
       "[Added Associations]\nvideo/x-msvideo=vlc.desktop;\n"},
      {"section added after others", "[Added Associations]\nvideo/mpeg=a.desktop;\n", true,
       "tandomo.desktop;",
       "[Added Associations]\nvideo/mpeg=a.desktop;\n\n[Default Applications]\n"
       "video/x-msvideo=tandomo.desktop;\n"},
      {"removed", "[Default Applications]\nvideo/x-msvideo=tandomo.desktop;\na/b=c\n", false, "",
       "[Default Applications]\na/b=c\n"},
      {"other sections keep the key",
       "[Added Associations]\nvideo/x-msvideo=tandomo.desktop;\n[Default Applications]\n", false,
       "", "[Added Associations]\nvideo/x-msvideo=tandomo.desktop;\n[Default Applications]\n"},
  };
  for (const Case& c : cases) {
    Result<MimeAppsList> list = MimeAppsList::Parse(c.before);
    ASSERT_TRUE(list.ok()) << c.name;
    if (c.set)
      list->SetDefault("video/x-msvideo", c.value);
    else
      list->RemoveDefault("video/x-msvideo");
    EXPECT_EQ(list->Text(), c.after) << c.name;
  }
}

// One bad line fails the whole parse instead of being skipped, so an edit never starts from a
// half-read list. Lines count from 1. A key before any section header and an empty key are both
// errors.
TEST(MimeAppsListTest, LinesItCannotReadAreAnError) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[Default Applications]\nvideo/mpeg tandomo.desktop\n", "line 2 is not understood"},
      {"video/mpeg=tandomo.desktop;\n", "line 1 is not understood"},
      {"[Default Applications]\n=x\n", "line 2 is not understood"},
  };
  for (const Case& c : cases) {
    Result<MimeAppsList> list = MimeAppsList::Parse(c.text);
    ASSERT_FALSE(list.ok()) << c.text;
    EXPECT_EQ(list.error().code, ErrorCode::Format);
    EXPECT_EQ(list.error().message, c.message);
  }
}

// Of two lines with the same key the first wins, blanks around the equals sign are dropped, and
// the value comes back as the whole list. The same key under another section is not consulted.
TEST(MimeAppsListTest, DefaultIsTheFirstValueOfTheDefaultSection) {
  Result<MimeAppsList> list = MimeAppsList::Parse(
      "[Added Associations]\nvideo/mpeg=x.desktop;\n[Default Applications]\n"
      "video/mpeg = mpv.desktop;vlc.desktop;\nvideo/mpeg=late.desktop\n");
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list->DefaultFor("video/mpeg"), "mpv.desktop;vlc.desktop;");
  EXPECT_FALSE(list->DefaultFor("video/quicktime").has_value());
  // Only the first name in the list counts; being present further back is not enough.
  EXPECT_TRUE(NamesFirst("tandomo.desktop;vlc.desktop;", "tandomo.desktop"));
  EXPECT_FALSE(NamesFirst("vlc.desktop;tandomo.desktop;", "tandomo.desktop"));
}

// GoogleTest builds a new fixture for each test, so no notes carry over from one test to the next.
class DefaultApplicationsTest : public ::testing::Test {
 protected:
  test::ScopedXdgHome home;
  // Must stay below home: members are initialised in order of declaration, and the store's path
  // comes from home's folder.
  KeyValueStore store{home.dir().File("store")};
};

TEST_F(DefaultApplicationsTest, TakingOverKeepsThePreviousDefaultAndUntickingGivesItBack) {
  Result<MimeAppsList> list = MimeAppsList::Parse(
      "[Default Applications]\nvideo/x-msvideo=vlc.desktop;\ntext/plain=gedit.desktop\n");
  ASSERT_TRUE(list.ok());
  AssociationBoxes boxes;
  boxes.AviFile = boxes.MpegFile = true;
  // The returned flag tells whether the list was changed, which is separate from whether the call
  // succeeded.
  Result<bool> changed = ApplyDefaultApplications(*list, store, boxes);
  ASSERT_TRUE(changed.ok());
  EXPECT_TRUE(*changed);
  EXPECT_EQ(list->DefaultFor("video/x-msvideo"), "tandomo-associations.desktop;");
  EXPECT_EQ(list->DefaultFor("video/mpeg"), "tandomo-associations.desktop;");

  // Ticked again: nothing more to do, and the saved default stays the first one.
  changed = ApplyDefaultApplications(*list, store, boxes);
  ASSERT_TRUE(changed.ok());
  EXPECT_FALSE(*changed);

  // Empty boxes untick everything. The AVI type gets vlc.desktop back, while video/mpeg had no
  // default before and so loses its line, which leaves the original text. Had the second call
  // saved the current default, the player's own entry would come back here.
  changed = ApplyDefaultApplications(*list, store, {});
  ASSERT_TRUE(changed.ok());
  EXPECT_TRUE(*changed);
  EXPECT_EQ(list->Text(),
            "[Default Applications]\nvideo/x-msvideo=vlc.desktop;\ntext/plain=gedit.desktop\n");
}

TEST_F(DefaultApplicationsTest, ADefaultTheUserChangedSinceIsLeftAlone) {
  Result<MimeAppsList> list = MimeAppsList::Parse("");
  ASSERT_TRUE(list.ok());
  AssociationBoxes boxes;
  boxes.MovFile = true;
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, boxes).ok());
  // The boxes passed in are empty, so the tick can only come from the list and the store.
  EXPECT_TRUE(DesktopAssociationBoxes(*list, store, {}).MovFile);
  list->SetDefault("video/quicktime", "celluloid.desktop;");
  // The box reads unticked, and unticking leaves the user's choice.
  EXPECT_FALSE(DesktopAssociationBoxes(*list, store, boxes).MovFile);
  Result<bool> changed = ApplyDefaultApplications(*list, store, {});
  ASSERT_TRUE(changed.ok());
  // False because the list needed no edit: the default is no longer the one the player wrote, so
  // there is nothing to take back.
  EXPECT_FALSE(*changed);
  EXPECT_EQ(list->DefaultFor("video/quicktime"), "celluloid.desktop;");
  // Nothing is remembered of it any more: a later start leaves it as well.
  EXPECT_FALSE(HasTakenOverTypes(store));
}

// A kind the player takes over is its own as long as the desktop's default
// is what it wrote, whatever the "AviFile" box.
TEST_F(DefaultApplicationsTest, AKindTickedAloneReadsTickedAgain) {
  Result<MimeAppsList> list =
      MimeAppsList::Parse("[Default Applications]\nvideo/mpeg=vlc.desktop;\n");
  ASSERT_TRUE(list.ok());
  AssociationBoxes boxes;
  boxes.MpegFile = true;
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, boxes).ok());
  const AssociationBoxes read = DesktopAssociationBoxes(*list, store, {});
  EXPECT_TRUE(read.MpegFile);
  // All file kinds share one entry name, so this makes sure that owning one type does not tick the
  // others.
  EXPECT_FALSE(read.AviFile || read.MovFile || read.RmFile || read.M4uPlaylists || read.Directory);
}

// An earlier version named its entry "tandomo.desktop" and kept no note of
// what it wrote: such a default is still the player's, and goes over to the
// present entry.
TEST_F(DefaultApplicationsTest, ADefaultOfTheEarlierEntryIsBroughtOver) {
  Result<MimeAppsList> list =
      MimeAppsList::Parse("[Default Applications]\nvideo/x-msvideo=tandomo.desktop;\n");
  ASSERT_TRUE(list.ok());
  // Plants the saved previous default by hand, under a key ending in the type. Taking over must
  // not replace it with tandomo.desktop, or the unticking at the end could not bring back
  // vlc.desktop.
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot,
                                "\\TandomoFile\\MimeTmp\\video/x-msvideo", "", "vlc.desktop;"));
  EXPECT_TRUE(DesktopAssociationBoxes(*list, store, {}).AviFile);
  AssociationBoxes boxes;
  boxes.AviFile = true;
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, boxes).ok());
  EXPECT_EQ(list->DefaultFor("video/x-msvideo"), "tandomo-associations.desktop;");
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, {}).ok());
  EXPECT_EQ(list->DefaultFor("video/x-msvideo"), "vlc.desktop;");
}

// Folders use their own entry name and the added associations, so the program that opens folders
// by default keeps its place.
TEST_F(DefaultApplicationsTest, DirectoryIsAnAddedAssociationAndNeverTheFoldersDefault) {
  Result<MimeAppsList> list = MimeAppsList::Parse("");
  ASSERT_TRUE(list.ok());
  AssociationBoxes boxes;
  boxes.Directory = true;
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, boxes).ok());
  EXPECT_EQ(list->Text(),
            "[Added Associations]\ninode/directory=tandomo-play-directory.desktop;\n");
  EXPECT_TRUE(DesktopAssociationBoxes(*list, store, {}).Directory);
  ASSERT_TRUE(ApplyDefaultApplications(*list, store, {}).ok());
  // Removing the last association deletes its line but leaves the section header standing.
  EXPECT_EQ(list->Text(), "[Added Associations]\n");
  // The box passed in is ticked, yet the result is unticked: the list decides, not the remembered
  // setting.
  EXPECT_FALSE(DesktopAssociationBoxes(*list, store, boxes).Directory);
}

}  // namespace
}  // namespace tandomo
