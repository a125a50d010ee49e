// Every file the program saves is replaced whole (written aside, then renamed
// over it). A file the user linked in from elsewhere stays linked: the file
// the link names is replaced. And a file the user made private stays so.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings_store.h"
#include "core/store/key_value_store.h"
#include "core/tags/avi_tag.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// Stands in for the windows in the two SaveAll cases. The playlist is built from a real media
// file, so a failure to add it is passed back as a failed save.
class WindowsSource : public SettingsSource {
 public:
  void CollectSettings(Settings& settings) override { settings.Volume = 1111; }
  Status SaveAutoPlaylist(const std::string& path) override {
    Playlist list;
    if (Result<int> added = list.AddFile(test::MediaPath("padded-info.avi")); !added)
      return added.status();
    return WriteM4uFile(path, list.Entries());
  }
  int32_t PositionBarUnits() override { return 0; }
};

// Follows links and so gives the mode of the file behind one. The mask drops the file type bits,
// and a failed stat gives 0, which matches neither mode expected below.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Uses lstat, since stat would follow the link and report the file it names.
bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(SavedFileAttributes, SavesWriteThroughLinksAndKeepTheFilesMode) {
  const std::string avi = test::MediaPath("padded-info.avi");
  // Without this the copies and the playlist entry would fail for want of the media file and look
  // like faults in saving.
  if (!fs::exists(avi)) GTEST_SKIP() << "test media missing";
  struct Case {
    const char* name;
    std::string file;  // below the folder the save writes into
    std::function<Status(const std::string& folder)> save;
  };
  // Each case names one file and a save that rewrites it. Tmp.cnf and Tmp.m4u share the same
  // SaveAll, but only the named file is linked or made private, so each needs its own case.
  const Case cases[] = {
      {"store", "store/classes-root.reg",
       [](const std::string& folder) {
         return KeyValueStore(folder + "/store")
             .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Continue", "0");
       }},
      {"Tmp.cnf", "Tmp.cnf",
       [](const std::string& folder) {
         SettingsStore store(folder, StartArguments{}, KeyValueStore(folder + "/store"));
         WindowsSource windows;
         return store.SaveAll(windows);
       }},
      {"Tmp.m4u", "Tmp.m4u",
       [](const std::string& folder) {
         SettingsStore store(folder, StartArguments{}, KeyValueStore(folder + "/store"));
         WindowsSource windows;
         return store.SaveAll(windows);
       }},
      {"TDavi.tag", "TDavi.tag",
       [avi](const std::string& folder) {
         // The tag is written for a copy, so the shared test media is not the file handed to
         // WriteTag.
         fs::copy_file(avi, folder + "/clip.avi", fs::copy_options::overwrite_existing);
         return WriteTag(folder + "/clip.avi", TAviTag{"A", "T", "", "", "C"},
                         {folder + "/TDavi.fil", folder + "/TDavi.tag"});
       }},
      {"TDavi.fil", "TDavi.fil",
       [avi](const std::string& folder) {
         fs::copy_file(avi, folder + "/clip.avi", fs::copy_options::overwrite_existing);
         return WriteTag(folder + "/clip.avi", TAviTag{"A", "T", "", "", "C"},
                         {folder + "/TDavi.fil", folder + "/TDavi.tag"});
       }},
  };
  for (const Case& c : cases) {
    for (const bool linked : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (linked ? " linked in" : " private"));
      // A new home for each run keeps links and files of the run before out of this one.
      test::ScopedXdgHome home;
      const std::string folder = home.dir().File("settings");
      const std::string path = folder + "/" + c.file;
      fs::create_directories(fs::path(path).parent_path());
      // The user's own copy, 0600, kept elsewhere and linked in by a
      // relative link; or the file itself made 0600.
      const std::string target = linked ? home.dir().Write("dotfiles/kept", "old") : path;
      if (linked) {
        // A relative link is resolved from the folder that holds it, not from the working folder.
        // For the store's file the text is "../../dotfiles/kept", for Tmp.cnf "../dotfiles/kept".
        const std::string relative = fs::relative(target, fs::path(path).parent_path()).string();
        ASSERT_EQ(::symlink(relative.c_str(), path.c_str()), 0);
      } else {
        home.dir().Write("settings/" + c.file, "old");
      }
      // The mode is set on the target in both variants, as chmod on a link would act on the target
      // anyway.
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);

      const Status saved = c.save(folder);
      ASSERT_TRUE(saved) << saved.message();
      // Renaming the new file over the link itself would leave a regular file here and the old
      // bytes in the target.
      EXPECT_EQ(IsLink(path), linked);
      EXPECT_NE(ReadFileBytes(target), "old");
      EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(target));
      // The replacement is a new file, so the old mode has to be carried over to it. Otherwise a
      // private file would become readable to others with the next save.
      EXPECT_EQ(ModeOf(target), 0600u);
    }
  }
  // A file that did not exist comes with the usual mode.
  test::TempDir dir;
  ASSERT_TRUE(KeyValueStore(dir.File("store"))
                  .WriteString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Continue", "0"));
  EXPECT_EQ(ModeOf(dir.File("store/classes-root.reg")), 0644u);
}

}  // namespace
}  // namespace tandomo
