/*
 * Checks a registry-like store of keys and named texts from two sides: what KeyValueStore answers,
 * and what stands in the text files where it keeps each root. The fixture gives each test a fresh
 * temporary home and a store folder that does not exist until something is written. Tests write
 * through one store, then read through it, through a second store on the same folder, or from the
 * raw bytes; some put a damaged or foreign file in place first. Threads and forked processes also
 * write at once, to show that one writer's change survives the others.
 */
#include "core/store/key_value_store.h"
#include "core/common/app_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::ScopedXdgHome;

// Some tests put ready-made files in place by name: this root is kept in classes-root.reg,
// CurrentUser in current-user.reg.
constexpr RegistryRoot kCr = RegistryRoot::ClassesRoot;
constexpr RegistryRoot kCu = RegistryRoot::CurrentUser;

// Every replacement of a store file is a new file.
ino_t ReadInode(const std::string& path) {
  struct stat info {};
  // Gives 0 when the file cannot be found, so two failed lookups would compare equal; write the
  // file before comparing.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // The order matters: members are built from top to bottom, folder asks home for its path, and
  // store is given folder.
  ScopedXdgHome home;
  std::string folder = home.dir().File("store");
  KeyValueStore store{folder};
};

TEST_F(KeyValueStoreTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "Continue", "1"));
  ASSERT_TRUE(store.WriteString(kCr, "\\TANDOMOFILE\\Shell", "Open", "x"));
  ASSERT_TRUE(store.WriteString(kCr, "\\tandomofile", "CONTINUE", "0"));

  EXPECT_EQ(store.ReadString(kCr, "\\tandomoFILE", "continue"), "0");
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile\\SHELL", "open"), "x");
  // A single name shows that the write to CONTINUE replaced the value instead of adding a second
  // one.
  EXPECT_EQ(store.ValueNames(kCr, "\\TandomoFile"), std::vector<std::string>{"Continue"});
  const std::string text = ReadFileBytes(store.FilePath(kCr));
  EXPECT_NE(text.find("[\\TandomoFile]\n\"Continue\"=\"0\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[\\TandomoFile\\Shell]\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("TANDOMOFILE"), std::string::npos) << text;
  EXPECT_EQ(text.find("CONTINUE"), std::string::npos) << text;
}

TEST_F(KeyValueStoreTest, KeyPathsIgnoreLeadingTrailingAndDoubledSeparators) {
  ASSERT_TRUE(store.WriteString(kCr, "\\A\\B", "v", "1"));
  for (const char* path : {"\\A\\B", "A\\B", "A\\B\\", "\\A\\\\B"})
    EXPECT_EQ(store.ReadString(kCr, path, "v"), "1") << path;
}

TEST_F(KeyValueStoreTest, EmptyNameIsTheDefaultValue) {
  const std::string key = "\\TandomoFile\\shell\\Open\\command";
  ASSERT_TRUE(store.WriteString(kCr, key, "", "\"/usr/bin/tandomo\" \"%1\""));
  // A value really named "@" must stay apart from the default value, which the file marks with a
  // bare @.
  ASSERT_TRUE(store.WriteString(kCr, key, "@", "at sign"));
  EXPECT_EQ(store.ReadString(kCr, key, ""), "\"/usr/bin/tandomo\" \"%1\"");
  EXPECT_EQ(store.ReadString(kCr, key, "@"), "at sign");
  EXPECT_NE(ReadFileBytes(store.FilePath(kCr)).find("@=\"\\\"/usr/bin/tandomo\\\" \\\"%1\\\"\"\n"),
            std::string::npos);
}

TEST_F(KeyValueStoreTest, ReadsNeverCreateKeysOrFiles) {
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Continue"), "");
  EXPECT_FALSE(store.KeyExists(kCr, "\\TandomoFile"));
  EXPECT_FALSE(fs::exists(folder));
  // Creates the file, so the second half covers a missing key in an existing store, after the
  // missing store above.
  ASSERT_TRUE(store.WriteString(kCr, "\\Other", "x", "1"));
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile\\sub", "x"), "");
  EXPECT_FALSE(store.KeyExists(kCr, "\\TandomoFile"));
  EXPECT_FALSE(store.KeyExists(kCr, "\\TandomoFile\\sub"));
  EXPECT_EQ(ReadFileBytes(store.FilePath(kCr)).find("TandomoFile"), std::string::npos);
}

TEST_F(KeyValueStoreTest, WritingASubkeyCreatesTheKeysAboveItSpelledAsTheyAre) {
  ASSERT_TRUE(store.WriteString(kCr, "\\Directory", "v", "1"));
  ASSERT_TRUE(store.WriteString(kCr, "\\DIRECTORY\\shell\\PlayDir", "", "Play"));
  // This middle key was never written by itself; it came into being with PlayDir below it.
  EXPECT_TRUE(store.KeyExists(kCr, "\\Directory\\Shell"));
  const std::string text = ReadFileBytes(store.FilePath(kCr));
  EXPECT_NE(text.find("[\\Directory\\shell\\PlayDir]"), std::string::npos) << text;
}

TEST_F(KeyValueStoreTest, WritingTheStoredValueAgainLeavesTheFileAlone) {
  ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "Timer", "3000"));
  // Looks the path up again on each call, since a replaced file has another inode under the same
  // name.
  const auto inode = [this] { return ReadInode(store.FilePath(kCr)); };
  const ino_t before = inode();
  ASSERT_TRUE(store.WriteString(kCr, "\\tandomofile", "TIMER", "3000"));
  EXPECT_EQ(inode(), before);
  ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "Timer", "2"));
  EXPECT_NE(inode(), before);
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Timer"), "2");
}

TEST_F(KeyValueStoreTest, RootsAreSeparateFiles) {
  ASSERT_TRUE(store.WriteString(kCr, "\\K", "v", "classes"));
  ASSERT_TRUE(store.WriteString(kCu, "\\K", "v", "user"));
  EXPECT_EQ(store.ReadString(kCr, "\\K", "v"), "classes");
  EXPECT_EQ(store.ReadString(kCu, "\\K", "v"), "user");
  EXPECT_NE(store.FilePath(kCr), store.FilePath(kCu));
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesItsSubkeysOnly) {
  ASSERT_TRUE(store.WriteString(kCr, "\\A", "a", "1"));
  ASSERT_TRUE(store.WriteString(kCr, "\\A\\B", "b", "2"));
  ASSERT_TRUE(store.WriteString(kCr, "\\A\\B\\C", "c", "3"));
  ASSERT_TRUE(store.WriteString(kCr, "\\A\\BC", "bc", "4"));  // shares a prefix of letters

  // Removes \A\B and \A\B\C but not \A\BC: subkeys are matched by whole parts of the path, not by
  // leading letters.
  ASSERT_TRUE(store.DeleteKey(kCr, "\\a\\b"));

  EXPECT_FALSE(store.KeyExists(kCr, "\\A\\B"));
  EXPECT_FALSE(store.KeyExists(kCr, "\\A\\B\\C"));
  EXPECT_EQ(store.ReadString(kCr, "\\A\\B\\C", "c"), "");
  EXPECT_EQ(store.ReadString(kCr, "\\A", "a"), "1");
  EXPECT_EQ(store.ReadString(kCr, "\\A\\BC", "bc"), "4");
  EXPECT_TRUE(store.DeleteKey(kCr, "\\A\\B")) << "an absent key is nothing to remove";
  // A path with no parts names the root itself, and deleting that is refused; the next read shows
  // that the values are still there.
  EXPECT_FALSE(store.DeleteKey(kCr, "\\"));
  EXPECT_EQ(store.ReadString(kCr, "\\A", "a"), "1");
}

TEST_F(KeyValueStoreTest, TextsOfAnyBytesSurviveTheFile) {
  // The text with a zero byte states its length of 8, because a plain literal would end after
  // "nul".
  const std::string bytes[] = {
      "",
      "quote \" and backslash \\ and \\\" together",
      "line\r\nbreak\ttab",
      std::string("nul\0byte", 8),
      "\xCF\xF0\xE8\xE2\xB3\xF2",            // code page 1251
      "\xD0\x9F\xD1\x80\xD0\xB8",            // UTF-8
      "\xFF\xFE\x80 \xC0\xAF \xED\xA0\x80",  // never UTF-8
      "[not a key]",
      "=\"=\"",
      "trailing blank ",
  };
  for (const std::string& value : bytes) {
    SCOPED_TRACE(value);
    const std::string key = "\\K\\" + std::string("%[]") + "\xCF" + " name";
    // Each text serves as both name and value, so both go through the escaping; the empty one
    // lands in the default value.
    ASSERT_TRUE(store.WriteString(kCu, key, value, value));
    const KeyValueStore other(folder);  // reads the file afresh
    EXPECT_EQ(other.ReadString(kCu, key, value), value);
  }
  EXPECT_TRUE(store.Check());
  const std::string text = ReadFileBytes(store.FilePath(kCu));
  EXPECT_NE(text.find("\xD0\x9F\xD1\x80\xD0\xB8"), std::string::npos) << "UTF-8 stays readable";
  EXPECT_EQ(text.find("\xCF\xF0"), std::string::npos) << "other bytes are escaped";
  // A bare carriage return counts as a line end on reading, so one left raw would split the value.
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(KeyValueStoreTest, StoresInTheSameFolderSeeEachOthersWrites) {
  KeyValueStore other(folder);
  ASSERT_TRUE(store.WriteString(kCr, "\\K", "a", "1"));
  ASSERT_TRUE(other.WriteString(kCr, "\\K", "b", "2"));
  // A store that wrote from what it remembered would drop "b" here. Each write has to start from
  // the file as it now stands.
  ASSERT_TRUE(store.WriteString(kCr, "\\K", "c", "3"));
  EXPECT_EQ(other.ReadString(kCr, "\\K", "a"), "1");
  EXPECT_EQ(store.ReadString(kCr, "\\K", "b"), "2");
  EXPECT_EQ(other.ReadString(kCr, "\\K", "c"), "3");
}

TEST_F(KeyValueStoreTest, ConcurrentWritersLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kWrites = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      // With a store for each thread, a lock inside one object would not be enough: reading,
      // changing and replacing the file must be guarded across stores.
      KeyValueStore mine(folder);
      for (int i = 0; i < kWrites; ++i) {
        const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
        EXPECT_TRUE(mine.WriteString(kCr, "\\K", name, name));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // 4 x 25 = 100 distinct names; a lost update would leave fewer.
  EXPECT_EQ(store.ValueNames(kCr, "\\K").size(), size_t{kThreads * kWrites});
}

TEST_F(KeyValueStoreTest, WritersInTwoProcessesLoseNothing) {
  constexpr int kProcesses = 3;
  constexpr int kWrites = 30;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore mine(folder);
      for (int i = 0; i < kWrites; ++i) {
        const std::string name = "p" + std::to_string(p) + "_" + std::to_string(i);
        // The child reports through its exit code, as a failed EXPECT there would not reach the
        // parent. _exit also skips destructors, so the child does not tear down its copy of the
        // fixture while the parent still uses the folder.
        if (!mine.WriteString(kCr, "\\K", name, name)) ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> names = store.ValueNames(kCr, "\\K");
  EXPECT_EQ(names.size(), size_t{kProcesses * kWrites});
  EXPECT_EQ(store.ReadString(kCr, "\\K", "p2_29"), "p2_29");
}

TEST_F(KeyValueStoreTest, DamagedFileGivesItsReadableValuesAndIsKeptBeforeReplacing) {
  // The third line has no quotes, the fourth lacks its closing quote and the fifth its bracket,
  // which leaves Lost without a key. The second [\TandomoFile] heading goes on with the same key,
  // so TaskbarScroll is still found.
  const std::string damaged =
      "[\\TandomoFile]\n"
      "\"Continue\"=\"0\"\n"
      "garbage without quotes\n"
      "\"Timer\"=\"500\n"  // unterminated
      "[\\Broken\n"
      "\"Lost\"=\"1\"\n"  // belongs to no readable key
      "[\\TandomoFile]\n"
      "\"TaskbarScroll\"=\"0\"\n";
  fs::create_directories(folder);
  home.dir().Write("store/classes-root.reg", damaged);

  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Continue"), "0");
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "TaskbarScroll"), "0");
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Timer"), "");
  // The reads above passed over the damage without a word; Check is what reports it, with the file
  // and the line.
  const Status check = store.Check();
  ASSERT_FALSE(check);
  EXPECT_EQ(check.code(), ErrorCode::Format);
  EXPECT_NE(check.message().find("line 3"), std::string::npos) << check.message();
  EXPECT_NE(check.message().find("classes-root.reg"), std::string::npos);

  // Before the rewrite the damaged bytes are set aside under .corrupt. The new file holds the
  // readable values and the added one, so Check then succeeds.
  ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "ExtendedBS", "1"));
  EXPECT_EQ(ReadFileBytes(store.FilePath(kCr) + ".corrupt"), damaged);
  EXPECT_TRUE(store.Check());
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Continue"), "0");
  EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "ExtendedBS"), "1");

  // A second damaged file does not overwrite the first copy.
  home.dir().Write("store/classes-root.reg", "junk\n");
  ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "Continue", "1"));
  EXPECT_EQ(ReadFileBytes(store.FilePath(kCr) + ".corrupt"), damaged);
  EXPECT_EQ(ReadFileBytes(store.FilePath(kCr) + ".corrupt.2"), "junk\n");
}

// A store file saved with the line ends of another system: every value is
// read, and the next save keeps them all.
TEST_F(KeyValueStoreTest, FilesWithAnyLineEndsKeepTheirValuesThroughASave) {
  struct Case {
    const char* name;
    const char* lineEnd;
  };
  const Case cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string end = c.lineEnd;
    fs::remove_all(folder);
    fs::create_directories(folder);
    home.dir().Write("store/classes-root.reg",
                     "; Tandomo key-value store: classes root" + end + end + "[\\TandomoFile]" +
                         end + "\"Continue\"=\"0\"" + end + "\"Timer\"=\"500\"" + end + end +
                         "[\\TandomoFile\\shell\\Open\\command]" + end + "@=\"x \\\"%1\\\"\"" +
                         end);
    EXPECT_TRUE(store.Check()) << store.Check().message();
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Continue"), "0");
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Timer"), "500");
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile\\shell\\Open\\command", ""), "x \"%1\"");

    // A new value forces a rewrite; writing a stored one again would leave the file alone and show
    // nothing about saving.
    ASSERT_TRUE(store.WriteString(kCr, "\\TandomoFile", "TDVersion", "6.175"));
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Continue"), "0");
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "Timer"), "500");
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile\\shell\\Open\\command", ""), "x \"%1\"");
    EXPECT_EQ(store.ReadString(kCr, "\\TandomoFile", "TDVersion"), "6.175");
  }
  // A mixed file, and values on its last line without a line end.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // CR, LF and CR LF stand side by side, so each line end must be recognised by itself and not
  // chosen once for the whole file.
  home.dir().Write("store/current-user.reg",
                   "[\\A]\r\"a\"=\"1\"\n\"b\"=\"2\"\r\n[\\B]\r\"c\"=\"3\"");
  EXPECT_TRUE(store.Check());
  EXPECT_EQ(store.ReadString(kCu, "\\A", "a"), "1");
  EXPECT_EQ(store.ReadString(kCu, "\\A", "b"), "2");
  EXPECT_EQ(store.ReadString(kCu, "\\B", "c"), "3");
}

TEST_F(KeyValueStoreTest, BinaryJunkReadsAsNothing) {
  std::string junk;
  // 7919 is odd, so each 256 steps pass through every byte value once, and 4096 bytes make 16 such
  // rounds. The junk is the same on each run.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
  fs::create_directories(folder);
  home.dir().Write("store/current-user.reg", junk);
  EXPECT_EQ(store.ReadString(kCu, "\\TandomoFile", "Continue"), "");
  EXPECT_FALSE(store.Check());
  EXPECT_TRUE(store.Check().message().find("current-user.reg") != std::string::npos);
}

TEST_F(KeyValueStoreTest, StoreFileThatIsAFolderFailsWithoutHarm) {
  // A folder with something in it stands where the file belongs, so no file can be renamed over it
  // and the write has to fail.
  fs::create_directories(store.FilePath(kCr) + "/inside");
  EXPECT_EQ(store.ReadString(kCr, "\\K", "v"), "");
  EXPECT_FALSE(store.Check());
  const Status write = store.WriteString(kCr, "\\K", "v", "1");
  EXPECT_FALSE(write);
  EXPECT_TRUE(fs::is_directory(store.FilePath(kCr) + "/inside"));
}

// The store the program hands its parts: the one in the user's config folder.
TEST(UserStoreTest, LivesInTheUsersConfigFolder) {
  // Must come before ProgramConfigFolder is asked, since it points the config folder into the
  // temporary home.
  ScopedXdgHome home;
  KeyValueStore user(ProgramConfigFolder());
  ASSERT_TRUE(user.WriteString(kCr, "\\TandomoFile", "TDVersion", "6.175"));
  EXPECT_EQ(user.ReadString(kCr, "\\TandomoFile", "tdversion"), "6.175");
  EXPECT_EQ(user.ReadString(kCu, "\\TandomoFile", "TDVersion"), "");
  const std::string file = home.dir().File("XDG_CONFIG_HOME") + "/tandomo/classes-root.reg";
  EXPECT_NE(ReadFileBytes(file).find("\"TDVersion\"=\"6.175\""), std::string::npos);
  ASSERT_TRUE(user.DeleteKey(kCr, "\\TandomoFile"));
  EXPECT_EQ(user.ReadString(kCr, "\\TandomoFile", "TDVersion"), "");
}

}  // namespace
}  // namespace tandomo
