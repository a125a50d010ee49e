#include "platform/association_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/associations/associations.h"
#include "support/cannot_run.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// Output of a shell command, its trailing newline removed.
std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

bool HaveTool(const char* name) { return Shell(std::string("command -v ") + name) != ""; }

// The desktop's own tools on private folders, as on a desktop with no
// session of its own (the generic rules of xdg-utils).
class DesktopIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("xdg-mime") || !HaveTool("desktop-file-validate"))
      TANDOMO_CANNOT_RUN("xdg-utils or desktop-file-utils missing");
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"})
      ::unsetenv(name);
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.dir().path().c_str(), 1);
    folders = UserDesktopFolders();
    // The player stand-in notes its arguments, one a line. (xdg-mime takes
    // the first word of Exec as the program: no blank in this path.)
    exe = home.dir().Write("bin/tandomo",
                           "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
    ::chmod(exe.c_str(), 0755);
    home.dir().Write("XDG_DATA_HOME/applications/other.desktop",
                     "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\n"
                     "MimeType=video/x-msvideo;\n");
  }
  void TearDown() override { ::setenv("HOME", oldHome_.c_str(), 1); }

  void Apply(const AssociationBoxes& boxes) {
    ASSERT_TRUE(WriteAssociations(store, {exe, false}, boxes));
    const Status applied = ApplyDesktopAssociations(store, exe, boxes, folders);
    ASSERT_TRUE(applied.ok()) << applied.message();
  }

  test::ScopedXdgHome home;
  std::string oldHome_;
  KeyValueStore store{home.dir().File("store")};
  DesktopFolders folders;
  std::string exe;
};

TEST_F(DesktopIntegrationTest, TickedAviIsOursForTheDesktopUntickedGivesTheOldDefaultBack) {
  home.dir().Write("XDG_CONFIG_HOME/mimeapps.list",
                   "[Default Applications]\nvideo/x-msvideo=other.desktop;\n");
  EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "other.desktop");

  AssociationBoxes boxes;
  boxes.AviFile = true;
  Apply(boxes);
  EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "tandomo-associations.desktop");
  const std::string entry = folders.Applications + "/tandomo-associations.desktop";
  EXPECT_EQ(Shell("desktop-file-validate '" + entry + "' && echo valid"), "valid");

  // xdg-open starts the program with the file (it asks for a display, which
  // the stand-in does not use).
  const std::string clip = home.dir().File("clips/my clip.avi");
  fs::create_directories(home.dir().File("clips"));
  fs::copy_file(test::MediaPath("video.avi"), clip);
  Shell("DISPLAY=\"${DISPLAY:-:0}\" xdg-open '" + clip + "'");
  const std::string argsFile = exe + ".args";
  for (int i = 0; i < 200 && !fs::exists(argsFile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadFileBytes(argsFile), clip + "\n");

  Apply({});
  EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "other.desktop");
  // Given back, not merely found again among the programs for the type.
  EXPECT_EQ(ReadFileBytes(folders.MimeAppsList),
            "[Default Applications]\nvideo/x-msvideo=other.desktop;\n");
  EXPECT_FALSE(fs::exists(entry));
}

TEST_F(DesktopIntegrationTest, PlaylistsGetAValidEntryAndFoldersAnAddedOneThatIsNoDefault) {
  // The system's file manager, found by its type as the desktop finds the
  // folders' opener when nothing names one (the user's entries come first).
  const std::string oldDataDirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
  ::setenv("XDG_DATA_DIRS", home.dir().File("system").c_str(), 1);
  home.dir().Write("system/applications/files.desktop",
                   "[Desktop Entry]\nType=Application\nName=Files\nExec=/bin/true %f\n"
                   "MimeType=inode/directory;\n");
  const std::string folderDefault = Shell("xdg-mime query default inode/directory");
  EXPECT_EQ(folderDefault, "files.desktop");

  AssociationBoxes boxes;
  boxes.M4uPlaylists = boxes.Directory = boxes.PathUpdate = true;
  Apply(boxes);
  EXPECT_EQ(Shell("xdg-mime query default video/vnd.mpegurl"), "tandomo-associations.desktop");
  // A folder only offers the player; the file manager stays the default.
  EXPECT_EQ(Shell("xdg-mime query default inode/directory"), folderDefault);
  const std::string folderEntry = folders.Applications + "/tandomo-play-directory.desktop";
  EXPECT_EQ(Shell("desktop-file-validate '" + folderEntry + "' && echo valid"), "valid");
  EXPECT_NE(ReadFileBytes(folderEntry).find("\nName=Play Directory in Tandomo\n"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(folders.MimeAppsList)
                .find("[Added Associations]\ninode/directory=tandomo-play-directory.desktop;\n"),
            std::string::npos)
      << ReadFileBytes(folders.MimeAppsList);
  const std::string entry = folders.Applications + "/tandomo-associations.desktop";
  EXPECT_EQ(Shell("desktop-file-validate '" + entry + "' && echo valid"), "valid");
  // Nothing that had no default before keeps one afterwards.
  Apply({});
  EXPECT_EQ(ReadFileBytes(folders.MimeAppsList),
            "[Default Applications]\n\n[Added Associations]\n");
  EXPECT_FALSE(fs::exists(folderEntry));
  EXPECT_EQ(Shell("xdg-mime query default inode/directory"), folderDefault);
  if (oldDataDirs.empty())
    ::unsetenv("XDG_DATA_DIRS");
  else
    ::setenv("XDG_DATA_DIRS", oldDataDirs.c_str(), 1);
}

TEST_F(DesktopIntegrationTest, AMimeAppsListThatDoesNotParseIsLeftUntouched) {
  const std::string broken = "[Default Applications]\nthis is not a key value line\n";
  home.dir().Write("XDG_CONFIG_HOME/mimeapps.list", broken);
  AssociationBoxes boxes;
  boxes.AviFile = true;
  ASSERT_TRUE(WriteAssociations(store, {exe, false}, boxes));
  const Status applied = ApplyDesktopAssociations(store, exe, boxes, folders);
  ASSERT_FALSE(applied.ok());
  EXPECT_EQ(applied.code(), ErrorCode::Format);
  EXPECT_NE(applied.message().find("mimeapps.list"), std::string::npos) << applied.message();
  EXPECT_EQ(ReadFileBytes(folders.MimeAppsList), broken);
  // The entry itself is in place.
  EXPECT_TRUE(fs::exists(folders.Applications + "/tandomo-associations.desktop"));
}

// What "cmake --install --prefix ~/.local" leaves: the installed entry in
// the user's folder. The program never changes or removes it.
TEST_F(DesktopIntegrationTest, TheInstalledEntryInTheUsersFolderStaysThroughTickAndUntick) {
  const std::string installed =
      ReadFileBytes(std::string(TANDOMO_TEST_DATA_DIR) + "/../../packaging/tandomo.desktop");
  ASSERT_FALSE(installed.empty());
  const std::string path =
      home.dir().Write("XDG_DATA_HOME/applications/tandomo.desktop", installed);
  for (bool avi : {true, false}) {
    SCOPED_TRACE(avi ? "ticked" : "unticked");
    AssociationBoxes boxes;
    boxes.AviFile = boxes.Directory = avi;
    Apply(boxes);
    EXPECT_EQ(ReadFileBytes(path), installed);
  }
  // The program's own entry goes with the last box.
  EXPECT_FALSE(fs::exists(folders.Applications + "/tandomo-associations.desktop"));
}

// Earlier versions wrote their own entry under the installed entry's name:
// it goes, and their default is brought over to the present entry.
TEST_F(DesktopIntegrationTest, TheEntryOfAnEarlierVersionMakesWayForThePresentOne) {
  const std::string path =
      home.dir().Write("XDG_DATA_HOME/applications/tandomo.desktop",
                       "[Desktop Entry]\nType=Application\nName=Tandomo\nExec=" + exe +
                           " %F\nX-Tandomo-Associations=true\nMimeType=video/x-msvideo;\n");
  home.dir().Write("XDG_CONFIG_HOME/mimeapps.list",
                   "[Default Applications]\nvideo/x-msvideo=tandomo.desktop;\n");
  ASSERT_TRUE(store.WriteString(RegistryRoot::ClassesRoot,
                                "\\TandomoFile\\MimeTmp\\video/x-msvideo", "", "other.desktop;"));
  AssociationBoxes boxes;
  boxes.AviFile = true;
  Apply(boxes);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "tandomo-associations.desktop");
  Apply({});
  EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "other.desktop");
}

// The boxes as the next start reads them: the store's steps, then the desktop.
AssociationBoxes ReadAtStart(KeyValueStore& store, const std::string& exe,
                             const DesktopFolders& folders) {
  Result<AssociationBoxes> boxes = ReadAssociations(store, {exe, false}, {});
  EXPECT_TRUE(boxes.ok());
  return ReadDesktopAssociations(store, boxes.ok() ? *boxes : AssociationBoxes{}, folders);
}

TEST_F(DesktopIntegrationTest, MpegTickedAloneStaysTheDefaultAcrossARestart) {
  home.dir().Write("XDG_CONFIG_HOME/mimeapps.list",
                   "[Default Applications]\nvideo/mpeg=other.desktop;\n");
  AssociationBoxes boxes;
  boxes.MpegFile = true;
  Apply(boxes);
  EXPECT_EQ(Shell("xdg-mime query default video/mpeg"), "tandomo-associations.desktop");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const AssociationBoxes read = ReadAtStart(store, exe, folders);
    EXPECT_TRUE(read.MpegFile);
    EXPECT_FALSE(read.AviFile);
    Apply(read);
    EXPECT_EQ(Shell("xdg-mime query default video/mpeg"), "tandomo-associations.desktop");
  }
}

TEST_F(DesktopIntegrationTest, ADefaultTheUserChangedSinceStaysAndTheBoxReadsUnticked) {
  AssociationBoxes boxes;
  boxes.AviFile = true;
  Apply(boxes);
  ASSERT_EQ(Shell("xdg-mime query default video/x-msvideo"), "tandomo-associations.desktop");
  // The user picks another player in the desktop's settings.
  Shell("xdg-mime default other.desktop video/x-msvideo");
  ASSERT_EQ(Shell("xdg-mime query default video/x-msvideo"), "other.desktop");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const AssociationBoxes read = ReadAtStart(store, exe, folders);
    EXPECT_FALSE(read.AviFile);
    Apply(read);
    EXPECT_EQ(Shell("xdg-mime query default video/x-msvideo"), "other.desktop");
  }
}

TEST_F(DesktopIntegrationTest, PathUpdateRewritesExecWithThePresentPath) {
  AssociationBoxes boxes;
  boxes.MpegFile = true;
  Apply(boxes);
  const std::string moved = home.dir().File("moved/tandomo");
  ASSERT_TRUE(ApplyDesktopAssociations(store, moved, boxes, folders).ok());
  const std::string entry = ReadFileBytes(folders.Applications + "/tandomo-associations.desktop");
  EXPECT_NE(entry.find("\nExec=" + moved + " %F\n"), std::string::npos) << entry;
}

}  // namespace
}  // namespace tandomo
