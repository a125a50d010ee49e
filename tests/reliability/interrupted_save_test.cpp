// Saves interrupted by SIGKILL at random moments: the player's auto-save with
// a playlist that changes between saves, playlist saves and tag writes, each
// through the routines the player saves with (tandomo-save-loop), killed 100
// times each. After every kill each file is the old or the new file, whole.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/common/stale_temp_files.h"
#include "core/playlist/m4u_format.h"
#include "core/store/key_value_store.h"
#include "core/store/store_document.h"
#include "core/tags/avi_tag.h"
#include "core/tags/tag_backup.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Paths = std::vector<std::string>;

constexpr int kKills = 100;

// The loop program, started with its output on a pipe.
class SaveLoop {
 public:
  explicit SaveLoop(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      std::vector<char*> argv{const_cast<char*>(TANDOMO_SAVE_LOOP_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(TANDOMO_SAVE_LOOP_PATH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~SaveLoop() {
    KillNow();
    if (out_ >= 0) ::close(out_);
  }
  // True once the first save is done; false when the loop ended instead.
  bool WaitReady() {
    std::string got;
    char c;
    while (got.find("ready\n") == std::string::npos && ::read(out_, &c, 1) == 1) got += c;
    return got.find("ready\n") != std::string::npos;
  }
  // Waits for the loop to end by itself: true when a SIGKILL ended it.
  bool WaitKilled() {
    if (pid_ <= 0) return false;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // SIGKILL and reaps it. The exit status: true when it was the kill that
  // ended it (and not an error of the loop).
  bool KillNow() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// Waits for the first save, lets the loop run for 0 to 20 ms and kills it.
void RunAndKill(const std::vector<std::string>& args, std::mt19937& random) {
  SaveLoop loop(args);
  ASSERT_TRUE(loop.WaitReady()) << "the save loop did not make its first save";
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
  ASSERT_TRUE(loop.KillNow()) << "the save loop ended by itself";
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start != bytes.size()) lines.push_back(bytes.substr(start) + "<unended>");
  return lines;
}

Paths RecordPaths(const std::string& bytes) { return test::M4uRecordPaths(bytes); }

// The playlist of the first count media.
Paths FirstOf(const Paths& media, size_t count) {
  return Paths(media.begin(), media.begin() + count);
}

// Files the atomic writes leave when killed between creating their
// temporary file and renaming it.
int LeftoverTemporaries(const std::string& folder) {
  int count = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.size() - dot == 7 &&
        name.find(".lock") == std::string::npos &&
        name.substr(dot + 1).find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
            std::string::npos &&
        (name.rfind("Tmp.", 0) == 0 || name.find(".reg.") != std::string::npos ||
         name.rfind("TDavi.", 0) == 0 || name.rfind("list.m4u.", 0) == 0))
      ++count;
  }
  return count;
}

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(TANDOMO_SAVE_LOOP_PATH)) TANDOMO_CANNOT_RUN("save loop not built");
    if (!fs::exists(test::MediaPath("padded-info.avi"))) TANDOMO_CANNOT_RUN("test media missing");
    for (int i = 0; i < 5; ++i) {
      const std::string path = home_.dir().File("media/clip" + std::to_string(i) + ".avi");
      fs::create_directories(fs::path(path).parent_path());
      fs::copy_file(test::MediaPath(i % 2 == 0 ? "video.avi" : "wide.avi"), path);
      media_.push_back(path);
    }
  }

  test::ScopedXdgHome home_;
  Paths media_;
  std::mt19937 random_{20261218};
};

TEST_F(InterruptedSaveTest, AutoSavesKilledAtRandomLeaveEachFileOldOrNewAndWhole) {
  const std::string folder = home_.dir().File("settings");
  fs::create_directories(folder);
  std::vector<std::string> args{"autosave", folder};
  args.insert(args.end(), media_.begin(), media_.end());
  const KeyValueStore store(folder + "/store");
  int wholeAfterKill = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    RunAndKill(args, random_);
    if (HasFatalFailure()) return;

    // Tmp.cnf: 28 whole lines; save k wrote Volume k and "Font k".
    const std::vector<std::string> lines = SplitCrLf(test::ReadFileBytes(folder + "/Tmp.cnf"));
    ASSERT_EQ(lines.size(), 28u);
    const std::string k = lines[10];
    ASSERT_FALSE(k.empty());
    ASSERT_EQ(k.find_first_not_of("0123456789"), std::string::npos) << k;
    EXPECT_EQ(lines[18], "Font " + k);
    const size_t saves = std::stoul(k);

    // Tmp.m4u goes before Tmp.cnf: it holds save k's list or the next one's.
    const std::string list = test::ReadFileBytes(folder + "/Tmp.m4u");
    ASSERT_EQ(list.size() % kM4uRecordSize, 0u);
    const Paths paths = RecordPaths(list);
    const Paths now = FirstOf(media_, 1 + saves % media_.size());
    const Paths next = FirstOf(media_, 1 + (saves + 1) % media_.size());
    EXPECT_TRUE(paths == now || paths == next) << paths.size() << " entries after save " << k;

    // The store goes first of all: save k's Timer or the next one's.
    const std::string storeText = test::ReadFileBytes(store.FilePath(RegistryRoot::ClassesRoot));
    EXPECT_EQ(ParseStoreText(storeText).firstBadLine, 0);
    const std::string timer = store.ReadString(RegistryRoot::ClassesRoot, "\\TandomoFile", "Timer");
    EXPECT_TRUE(timer == std::to_string(1000 + saves) || timer == std::to_string(1001 + saves))
        << timer << " after save " << k;
    if (!HasFailure()) ++wholeAfterKill;
  }
  std::printf("auto-save: %d kills, %d times every file whole, %d temporary files left\n", kKills,
              wholeAfterKill, LeftoverTemporaries(folder));
}

TEST_F(InterruptedSaveTest, PlaylistSavesKilledAtRandomLeaveTheOldOrTheNewList) {
  const std::string file = home_.dir().File("lists/list.m4u");
  fs::create_directories(fs::path(file).parent_path());
  std::vector<std::string> args{"playlist", file};
  args.insert(args.end(), media_.begin(), media_.end());
  int whole = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    RunAndKill(args, random_);
    if (HasFatalFailure()) return;
    const std::string bytes = test::ReadFileBytes(file);
    ASSERT_EQ(bytes.size() % kM4uRecordSize, 0u);
    const Paths paths = RecordPaths(bytes);
    ASSERT_GE(paths.size(), 1u);
    ASSERT_LE(paths.size(), media_.size());
    EXPECT_EQ(paths, FirstOf(media_, paths.size()));
    if (!HasFailure()) ++whole;
  }
  std::printf("playlist save: %d kills, %d times the list whole, %d temporary files left\n", kKills,
              whole, LeftoverTemporaries(home_.dir().File("lists")));
}

// Plays the file to its end with ffmpeg: true when it decodes without error.
bool Decodes(const std::string& path) {
  const std::string command =
      "ffmpeg -nostdin -v error -xerror -i '" + path + "' -f null - >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST_F(InterruptedSaveTest, TagWritesKilledAtRandomLeaveAPlayableFileAndARestorableBackup) {
  const std::string avi = home_.dir().File("tagged.avi");
  fs::copy_file(test::MediaPath("padded-info.avi"), avi);
  const std::string original = test::ReadFileBytes(avi);
  const std::string data = home_.dir().File("data");
  fs::create_directories(data);
  const TagBackupPaths backup{data + "/TDavi.fil", data + "/TDavi.tag"};
  const std::string_view head = std::string_view(original).substr(0, 8700);
  const std::string_view tail = std::string_view(original).substr(10240);
  int restored = 0;
  int refused = 0;
  int played = 0;
  int checkedPlays = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    RunAndKill({"tag", avi, data}, random_);
    if (HasFatalFailure()) return;
    const std::string now = test::ReadFileBytes(avi);
    ASSERT_EQ(now.size(), original.size());
    ASSERT_EQ(std::string_view(now).substr(0, 8700), head);
    ASSERT_EQ(std::string_view(now).substr(10240), tail);
    Result<TAviTag> tag = ReadTag(avi);
    ASSERT_TRUE(tag.ok()) << tag.error().message;
    EXPECT_EQ(tag->Artist, "Artist");
    EXPECT_EQ(tag->Title.rfind("Title ", 0), 0u) << tag->Title;
    // Killed between its two files the backup is refused as a whole.
    Result<TagBackup> taken = LoadTagBackup(backup);
    if (!taken.ok()) {
      EXPECT_EQ(taken.error().code, ErrorCode::Format) << taken.error().message;
      ++refused;
      continue;
    }
    EXPECT_TRUE(CheckTagBackupOwner(avi, backup).ok());

    // The backup puts back a whole tag, on a copy so the next run goes on
    // from where this one was killed (with a backup that names the copy).
    const std::string copy = home_.dir().File("restored.avi");
    fs::copy_file(avi, copy, fs::copy_options::overwrite_existing);
    const TagBackupPaths copyBackup{data + "/copy.fil", data + "/copy.tag"};
    ASSERT_TRUE(SaveTagBackup(copyBackup, copy, taken->Bytes));
    if (RestoreTagBackup(copy, copyBackup).ok() && ReadTag(copy).ok()) ++restored;
    const std::string back = test::ReadFileBytes(copy);
    EXPECT_EQ(std::string_view(back).substr(0, 8700), head);
    EXPECT_EQ(std::string_view(back).substr(10240), tail);
    // Decoding takes a moment: every tenth kill, the file and its restored copy.
    if (kill % 10 == 9) {
      checkedPlays += 2;
      played += Decodes(avi) ? 1 : 0;
      played += Decodes(copy) ? 1 : 0;
    }
  }
  EXPECT_EQ(restored + refused, kKills);
  EXPECT_GT(restored, 0);
  EXPECT_EQ(played, checkedPlays);
  std::printf(
      "tag write: %d kills, %d restored from the backup, %d refused as torn, %d of %d "
      "decoded to the end\n",
      kKills, restored, refused, played, checkedPlays);
}

// Tag writes into several files in turn. Each file first gets a tag of its
// own ("Own i"), so that a restore that wrote another file's tag would show.
class TagWritesAcrossFiles : public InterruptedSaveTest {
 protected:
  void SetUp() override {
    InterruptedSaveTest::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(data_);
    const TagBackupPaths scratch{home_.dir().File("scratch.fil"), home_.dir().File("scratch.tag")};
    for (size_t i = 0; i < kFiles; ++i) {
      const std::string path = home_.dir().File("tagged" + std::to_string(i) + ".avi");
      fs::copy_file(test::MediaPath("padded-info.avi"), path);
      ASSERT_TRUE(WriteTag(path, OwnTag(i), scratch));
      files_.push_back(path);
      original_.push_back(test::ReadFileBytes(path));
    }
  }
  static TAviTag OwnTag(size_t i) {
    return TAviTag{"Artist", "Own " + std::to_string(i), "", "", "Comment"};
  }
  // A title file i can hold: its own first one, or that of a write k of
  // the loop that went to it (k % n == i).
  static bool TitleOfFile(const std::string& title, size_t i) {
    if (title == OwnTag(i).Title) return true;
    if (title.rfind("Title ", 0) != 0) return false;
    const std::string k = title.substr(6);
    return !k.empty() && k.find_first_not_of("0123456789") == std::string::npos &&
           std::stoul(k) % kFiles == i;
  }
  std::vector<std::string> Args(const std::vector<std::string>& before) const {
    std::vector<std::string> args = before;
    args.insert(args.end(), files_.begin(), files_.end());
    return args;
  }
  // The bytes outside the region are the file's own, and its tag one of its own.
  void ExpectWhole(size_t i) {
    const std::string now = test::ReadFileBytes(files_[i]);
    ASSERT_EQ(now.size(), original_[i].size());
    EXPECT_EQ(std::string_view(now).substr(0, 8700),
              std::string_view(original_[i]).substr(0, 8700));
    EXPECT_EQ(std::string_view(now).substr(10240), std::string_view(original_[i]).substr(10240));
    Result<TAviTag> tag = ReadTag(files_[i]);
    ASSERT_TRUE(tag.ok()) << tag.error().message;
    EXPECT_TRUE(TitleOfFile(tag->Title, i)) << tag->Title << " in file " << i;
  }

  static constexpr size_t kFiles = 3;
  const std::string data_ = home_.dir().File("data");
  const TagBackupPaths backup_{data_ + "/TDavi.fil", data_ + "/TDavi.tag"};
  std::vector<std::string> files_;
  std::vector<std::string> original_;
};

// Killed at random: after every kill the backup restores the tag of the file
// it names, which was that file's own, or it is refused; never another's.
TEST_F(TagWritesAcrossFiles, KilledAtRandomARestoreWritesAFilesOwnTagOrRefuses) {
  int restored = 0;
  int refused = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    RunAndKill(Args({"tags", data_}), random_);
    if (HasFatalFailure()) return;
    int owners = 0;
    for (size_t i = 0; i < kFiles; ++i) {
      ExpectWhole(i);
      if (!CheckTagBackupOwner(files_[i], backup_).ok()) {
        EXPECT_FALSE(RestoreTagBackup(files_[i], backup_).ok());
        continue;
      }
      ++owners;
      // In place: the next run goes on from the restored tag.
      const Status back = RestoreTagBackup(files_[i], backup_);
      ASSERT_TRUE(back.ok()) << back.message();
      ExpectWhole(i);
    }
    EXPECT_LE(owners, 1);
    (owners == 1 ? restored : refused) += 1;
  }
  // What the kills left in the data folder goes at the next start.
  (void)RemoveKilledTagWriteTemps(data_);
  EXPECT_EQ(LeftoverTemporaries(data_), 0);
  std::printf(
      "tag writes over %zu files: %d kills, %d restored the named file's own tag, "
      "%d refused\n",
      kFiles, kKills, restored, refused);
}

// Killed at a chosen backup write: at the first of a write's two (the
// backup of the write before stands whole) or between them (one file's path
// beside another's tag, which every restore refuses).
TEST_F(TagWritesAcrossFiles, KilledBetweenTheTwoBackupFilesEveryRestoreRefuses) {
  struct Case {
    int replacement;  // counted from 1; write k replaces 2k + 1 (TDavi.tag) and 2k + 2 (TDavi.fil)
    int owner;        // the file whose backup stands, -1 none
  };
  for (const Case c : {Case{3, 0}, Case{4, -1}, Case{5, 1}, Case{6, -1}}) {
    SCOPED_TRACE("killed at replacement " + std::to_string(c.replacement));
    fs::remove_all(data_);
    fs::create_directories(data_);
    for (size_t i = 0; i < kFiles; ++i) {
      fs::remove(files_[i]);
      std::FILE* out = std::fopen(files_[i].c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::fwrite(original_[i].data(), 1, original_[i].size(), out);
      std::fclose(out);
    }
    SaveLoop loop(Args({"tags-killed-at", data_, std::to_string(c.replacement)}));
    ASSERT_TRUE(loop.WaitReady());
    ASSERT_TRUE(loop.WaitKilled()) << "the loop did not kill itself";

    for (size_t i = 0; i < kFiles; ++i) {
      SCOPED_TRACE("file " + std::to_string(i));
      ExpectWhole(i);
      const std::string before = test::ReadFileBytes(files_[i]);
      const Status check = CheckTagBackupOwner(files_[i], backup_);
      const Status back = RestoreTagBackup(files_[i], backup_);
      if (static_cast<int>(i) == c.owner) {
        ASSERT_TRUE(check.ok()) << check.message();
        ASSERT_TRUE(back.ok()) << back.message();
        // Its own tag from before the loop's write.
        EXPECT_EQ(test::ReadFileBytes(files_[i]), original_[i]);
        continue;
      }
      EXPECT_FALSE(check.ok());
      EXPECT_FALSE(back.ok());
      if (c.owner < 0) {
        EXPECT_EQ(back.code(), ErrorCode::Format) << back.message();
      }
      EXPECT_EQ(test::ReadFileBytes(files_[i]), before);
    }
  }
}

}  // namespace
}  // namespace tandomo
