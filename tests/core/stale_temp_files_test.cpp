/*
 * Checks the removal of temporary files that killed saves and tag writes leave behind. The name
 * rule is tested first on plain strings, then the two removal functions run on real folders
 * holding both leftovers and files that must stay. Each removal is checked twice, by the count it
 * returns and by looking at the disk afterwards. Folders that don't exist count as nothing to
 * remove.
 */
#include "core/common/stale_temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Uses lstat so that a symbolic link is looked at itself and not followed to its target. Any lstat
// failure counts as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

TEST(StaleTempFiles, NamesOfTheAtomicWriter) {
  struct Case {
    const char* name;
    const char* base;
    bool temp;
  };
  // A match is the base name, a dot and exactly six letters or digits, with case respected:
  // "Tmp.cnf" plus ".Ab12Cd" fits. An empty base matches nothing here.
  const Case cases[] = {
      {"Tmp.cnf.Ab12Cd", "Tmp.cnf", true},
      {"Tmp.cnf.000000", "Tmp.cnf", true},
      {"Tmp.cnf", "Tmp.cnf", false},
      {"Tmp.cnf.Ab12C", "Tmp.cnf", false},    // five letters
      {"Tmp.cnf.Ab12Cde", "Tmp.cnf", false},  // seven
      {"Tmp.cnf.Ab-2Cd", "Tmp.cnf", false},
      {"Tmp.cnf.Ab 2Cd", "Tmp.cnf", false},
      {"Tmp.cnfxAb12Cd", "Tmp.cnf", false},
      {"tmp.cnf.Ab12Cd", "Tmp.cnf", false},  // another file on this system
      {"XTmp.cnf.Ab12Cd", "Tmp.cnf", false},
      {"Tmp.cnf.Ab12Cd", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAtomicTempName(c.name, c.base), c.temp) << c.name << " of " << c.base;
  }
}

TEST(StaleTempFiles, RemovesOnlyTheKilledSavesTemporaryFiles) {
  test::TempDir settings;
  test::TempDir store;
  test::TempDir elsewhere;
  // What a killed save leaves: names made by mkstemp itself.
  std::string made[] = {settings.File("Tmp.cnf.XXXXXX"), settings.File("Tmp.m4u.XXXXXX"),
                        settings.File("Tmp.m4u.paths.XXXXXX"),
                        store.File("current-user.reg.XXXXXX"),
                        store.File("classes-root.reg.XXXXXX")};
  for (std::string& path : made) {
    // mkstemp replaces the six X in place, so the array holds the real names afterwards, which the
    // checks below rely on.
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
  }
  // "Tmp.m4u.paths" is a near miss as well: after "Tmp.m4u." come five letters, one too few.
  const std::string keep[] = {
      settings.Write("Tmp.cnf", "[Settings]\n"), settings.Write("Tmp.m4u", "#EXTM3U\n"),
      settings.Write("Tmp.cnf.Ab12C", "x"),      settings.Write("Tmp.cnf.Ab12Cde", "x"),
      settings.Write("Movie.avi.Ab12Cd", "x"),  // a user's file beside the program
      settings.Write("Tmp.cnf.bak", "x"),        store.Write("current-user.reg", "x"),
      store.Write("Tmp.cnf.Ab12Cd", "x"),  // settings names only in the settings folder
      store.Write("other.reg.Ab12Cd", "x"),      settings.Write("Tmp.m4u.paths", "x"),
  };
  // A folder and a link of the pattern stay, and so does the link's target.
  ASSERT_EQ(::mkdir(settings.File("Tmp.m4u.Folder").c_str(), 0700), 0);
  // Kept in a third folder that is not passed to the removal, so it could only vanish through the
  // link.
  const std::string target = elsewhere.Write("precious", "data");
  ASSERT_EQ(::symlink(target.c_str(), settings.File("Tmp.cnf.Link01").c_str()), 0);
  std::string foreign;
  // Giving a file to another user needs root; for other users the name stays empty and the last
  // check is skipped. The file's name fits the pattern, so only its owner can save it.
  if (::geteuid() == 0) {
    foreign = settings.Write("Tmp.cnf.Other1", "x");
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  }

  // Five: three from the settings folder and two from the store.
  EXPECT_EQ(RemoveKilledSaveTemps(settings.path(), store.path()), 5);

  for (const std::string& path : made) EXPECT_FALSE(Exists(path)) << path;
  for (const std::string& path : keep) EXPECT_TRUE(Exists(path)) << path;
  EXPECT_TRUE(Exists(settings.File("Tmp.m4u.Folder")));
  EXPECT_TRUE(Exists(settings.File("Tmp.cnf.Link01")));
  EXPECT_TRUE(Exists(target));
  if (!foreign.empty()) {
    EXPECT_TRUE(Exists(foreign));
  }
}

// Tag writes killed while they replaced the backup leave its temporaries in
// the data folder.
TEST(StaleTempFiles, RemovesTheKilledTagWritesTemporaryFiles) {
  test::TempDir data;
  // Two leftovers for each base name, so stopping at the first match would fail the count of four.
  std::string made[] = {data.File("TDavi.tag.XXXXXX"), data.File("TDavi.fil.XXXXXX"),
                        data.File("TDavi.tag.XXXXXX"), data.File("TDavi.fil.XXXXXX")};
  for (std::string& path : made) {
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
  }
  const std::string keep[] = {
      data.Write("TDavi.tag", "region"),   data.Write("TDavi.fil", "/v/a.avi\r\n"),
      data.Write("TDavi.tag.Ab12C", "x"),  data.Write("TDavi.fil.bak", "x"),
      data.Write("Tmp.cnf.Ab12Cd", "x"),  // not a name of the data folder
      data.Write("TDavi.avi.Ab12Cd", "x"),
  };

  EXPECT_EQ(RemoveKilledTagWriteTemps(data.path()), 4);

  for (const std::string& path : made) EXPECT_FALSE(Exists(path)) << path;
  for (const std::string& path : keep) EXPECT_TRUE(Exists(path)) << path;
  // A missing data folder gives zero.
  EXPECT_EQ(RemoveKilledTagWriteTemps(data.File("none")), 0);
}

TEST(StaleTempFiles, MissingFoldersRemoveNothing) {
  test::TempDir dir;
  EXPECT_EQ(RemoveKilledSaveTemps(dir.File("none"), dir.File("neither")), 0);
}

}  // namespace
}  // namespace tandomo
