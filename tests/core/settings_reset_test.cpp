/*
 * Checks that KeepSettingsAside copies Tmp.cnf and Tmp.m4u beside themselves and returns the paths
 * of the copies it made. The tests run it on a real temporary folder and compare both the returned
 * list and the bytes on the disk. Calls on the same folder build on each other: a name that is
 * taken sends the next copy to a numbered one.
 */
#include "core/settings/settings_reset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

TEST(KeepSettingsAside, CopiesBothFilesUnderFreeNamesAndNeverReplacesACopy) {
  test::TempDir folder;
  folder.Write("Tmp.cnf", "386\r\n275\r\n");
  folder.Write("Tmp.m4u", std::string(1122, 'r'));

  Result<std::vector<std::string>> first = KeepSettingsAside(folder.path());
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(*first,
            (std::vector<std::string>{folder.File("Tmp.cnf.old"), folder.File("Tmp.m4u.old")}));
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.cnf.old")), "386\r\n275\r\n");
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u.old")), std::string(1122, 'r'));
  // The originals stay where they are.
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.cnf")), "386\r\n275\r\n");

  // A second reset keeps the first copy and makes another one.
  folder.Write("Tmp.cnf", "500\r\n");
  // With the playlist gone, the second call has one file to copy. A missing file is no error and
  // adds no path to the result.
  fs::remove(folder.File("Tmp.m4u"));
  Result<std::vector<std::string>> second = KeepSettingsAside(folder.path());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(*second, std::vector<std::string>{folder.File("Tmp.cnf.old.2")});
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.cnf.old")), "386\r\n275\r\n");
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.cnf.old.2")), "500\r\n");
}

TEST(KeepSettingsAside, WhatIsNoRegularFileIsLeftAlone) {
  test::TempDir folder;
  // A folder under the settings file's name is passed over without an error.
  fs::create_directories(folder.File("Tmp.cnf"));
  folder.Write("elsewhere/list", "records");
  fs::create_symlink(folder.File("elsewhere/list"), folder.File("Tmp.m4u"));
  Result<std::vector<std::string>> kept = KeepSettingsAside(folder.path());
  ASSERT_TRUE(kept.ok());
  // A link is followed: the copy holds its target's bytes.
  EXPECT_EQ(*kept, std::vector<std::string>{folder.File("Tmp.m4u.old")});
  EXPECT_EQ(ReadFileBytes(folder.File("Tmp.m4u.old")), "records");
  // The copy must be a file of its own, as a copied link would change together with its target.
  EXPECT_FALSE(fs::is_symlink(folder.File("Tmp.m4u.old")));
  EXPECT_FALSE(fs::exists(folder.File("Tmp.cnf.old")));
}

}  // namespace
}  // namespace tandomo
