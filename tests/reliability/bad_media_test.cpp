// The real player on bad media made when the test runs: empty, truncated,
// misnamed and damaged files, a huge declared frame size, a FIFO, a 50 MB
// subtitle file, a playlist file of a million records and a folder of 10,000
// files with CP1251 and invalid UTF-8 names. Each time the player reports or
// plays and goes on: it does not hang or crash (under the sanitizers), it
// ends the orderly way when asked, and its playlist keeps what was added.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/store/key_value_store.h"
#include "platform/instance_channel.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Paths = std::vector<std::string>;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

Paths SavedPlaylist(const std::string& path) { return test::M4uFilePaths(path); }

class BadMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x_.why());
    if (const std::string why = test::WhyPlayerTestsCannotRun(home_.dir().path(), {"video.avi"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    test::EnsureQtApplication();
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
    video_ = test::ReadFileBytes(test::MediaPath("video.avi"));
    good_ = Make("good.avi", video_);
  }

  std::string Make(const std::string& name, const std::string& bytes) const {
    const std::string path = home_.dir().File("media/" + name);
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, bytes);
    return path;
  }

  // Starts the player on args, lets it work for a while, hands it a file
  // (it must still take one) and ends it the orderly way. Whether one of its
  // message boxes (titled with the program's name) showed meanwhile goes to
  // *asked.
  void RunOn(const Paths& args, milliseconds work = milliseconds(2500), bool* asked = nullptr) {
    test::PlayerProcess player(folder_->program(), args);
    ASSERT_TRUE(player.WaitUntilReady(seconds(60))) << "the player did not come up";
    const auto end = std::chrono::steady_clock::now() + work;
    bool shown = false;
    while (std::chrono::steady_clock::now() < end) {
      if (!shown && asked != nullptr) {
        const std::optional<std::vector<std::string>> titles =
            test::ViewableWindowTitles(player.pid());
        shown = titles && std::find(titles->begin(), titles->end(), "Tandomo") != titles->end();
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
    if (asked != nullptr) *asked = shown;
    ASSERT_TRUE(player.Running()) << "the player ended by itself";
    EXPECT_EQ(SendToRunningPlayer(good_, PlayerSocketPath(), 30000), HandOffResult::Delivered)
        << "the player did not take a hand-off";
    EXPECT_EQ(player.Terminate(), 0) << "no orderly end (a sanitizer report ends it otherwise)";
  }

  std::string PlaylistPath() const { return folder_->PlaylistPath(); }

  test::PrivateDisplay x_{{.Screen = "1280x1024x24"}};
  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
  std::string video_;
  std::string good_;
};

TEST_F(BadMediaTest, DamagedFilesAreReportedAndThePlaylistStays) {
  std::string hugeFrame = video_;
  const size_t avih = hugeFrame.find("avih");
  const size_t strf = hugeFrame.find("strf");
  ASSERT_NE(avih, std::string::npos);
  ASSERT_NE(strf, std::string::npos);
  PutLe32(hugeFrame, avih + 8 + 32, 100000);  // dwWidth
  PutLe32(hugeFrame, avih + 8 + 36, 100000);  // dwHeight
  PutLe32(hugeFrame, strf + 8 + 4, 100000);   // biWidth
  PutLe32(hugeFrame, strf + 8 + 8, 100000);   // biHeight
  std::string damaged = video_;
  for (size_t i = 12; i < 600 && i < damaged.size(); i += 7) damaged[i] = static_cast<char>(i * 31);
  const std::string mp4 = test::ReadFileBytes(test::MediaPath("video.mp4"));

  // Whether the open asks to remove the entry: a file with nothing to play
  // does; one that plays in spite of its name does not; the others are the
  // engine's to decide.
  enum Asks { kAsks, kPlays, kEither };
  struct Case {
    const char* name;
    std::string bytes;
    Asks asks;
  };
  const Case cases[] = {
      {"empty.avi", "", kAsks},
      {"cut-at-100.avi", video_.substr(0, 100), kAsks},
      {"cut-at-3000.avi", video_.substr(0, 3000), kEither},
      {"cut-at-half.avi", video_.substr(0, video_.size() / 2), kEither},
      {"mp4-named.avi", mp4, kPlays},
      {"avi-named.mpg", video_, kPlays},
      {"text.avi", "this is just a text file\n", kAsks},
      {"huge-frame.avi", hugeFrame, kEither},
      {"damaged-headers.avi", damaged, kEither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bad = Make(c.name, c.bytes);
    bool asked = false;
    RunOn({bad, good_}, milliseconds(2500), &asked);
    if (HasFatalFailure()) return;
    if (c.asks != kEither) {
      EXPECT_EQ(asked, c.asks == kAsks) << "the removal question";
    }
    // Both entries stay (the question about removing a file that does not
    // play is not answered), and the hand-off added one more.
    EXPECT_EQ(SavedPlaylist(PlaylistPath()), (Paths{bad, good_, good_}));
  }
}

TEST_F(BadMediaTest, AFifoIsRefusedAndStaysInThePlaylist) {
  const std::string fifo = home_.dir().File("media/stream.avi");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  RunOn({fifo, good_});
  EXPECT_EQ(SavedPlaylist(PlaylistPath()), (Paths{fifo, good_, good_}));
}

TEST_F(BadMediaTest, AFiftyMegabyteSubtitleFileBesideTheVideo) {
  const std::string clip = Make("long subs.avi", video_);
  std::string cues;
  cues.reserve(52 << 20);
  for (int n = 1; cues.size() < (50u << 20); ++n) {
    const int ms = n * 40;
    char times[64];
    std::snprintf(times, sizeof times, "%d:%02d:%02d,%03d --> %d:%02d:%02d,%03d", ms / 3600000,
                  ms / 60000 % 60, ms / 1000 % 60, ms % 1000, (ms + 30) / 3600000,
                  (ms + 30) / 60000 % 60, (ms + 30) / 1000 % 60, (ms + 30) % 1000);
    cues += std::to_string(n) + "\r\n" + times + "\r\nline of cue " + std::to_string(n) +
            " with some more text to make it longer\r\n\r\n";
  }
  WriteBytes(home_.dir().File("media/long subs.srt"), cues);
  RunOn({clip}, milliseconds(4000));
  EXPECT_EQ(SavedPlaylist(PlaylistPath()), (Paths{clip, good_}));
}

TEST_F(BadMediaTest, APlaylistFileOfAMillionRecords) {
  // Two records name files; the rest of the million are empty records,
  // left as holes of the file so that it takes no room.
  const std::string list = home_.dir().File("media/million.m4u");
  {
    std::ofstream out(list, std::ios::binary);
    out << EncodeM4u({PlaylistEntry{.FilePath = good_}, PlaylistEntry{.FilePath = good_}});
  }
  fs::resize_file(list, 1000000ull * kM4uRecordSize);
  RunOn({list});
  EXPECT_EQ(SavedPlaylist(PlaylistPath()), (Paths{good_, good_, good_}));
}

TEST_F(BadMediaTest, AFolderOfTenThousandFilesWithCp1251AndInvalidUtf8Names) {
  const std::string dir = home_.dir().File("media/many");
  fs::create_directories(dir);
  const std::string first = dir + "/0000 first.avi";
  WriteBytes(first, video_);
  // "Фільм" in CP1251, then bytes that are no UTF-8 at all.
  const std::string cp1251 = "\xD4\xB3\xEB\xFC\xEC";
  const std::string invalid = "\xFF\xFE\xC0\x80";
  for (int i = 0; i < 10000; ++i) {
    const std::string name = (i % 2 == 0 ? cp1251 : invalid) + " " + std::to_string(i) + ".avi";
    std::ofstream(dir + "/" + name, std::ios::binary);
  }
  RunOn({dir}, milliseconds(4000));
  const Paths saved = SavedPlaylist(PlaylistPath());
  ASSERT_EQ(saved.size(), 10002u);
  EXPECT_EQ(saved.front(), first);
  EXPECT_EQ(saved.back(), good_);
  size_t cp1251Names = 0;
  size_t invalidNames = 0;
  for (const std::string& path : saved) {
    const std::string name = path.substr(path.rfind('/') + 1);
    cp1251Names += name.rfind(cp1251 + " ", 0) == 0 ? 1 : 0;
    invalidNames += name.rfind(invalid + " ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(cp1251Names, 5000u);
  EXPECT_EQ(invalidNames, 5000u);
}

}  // namespace
}  // namespace tandomo
