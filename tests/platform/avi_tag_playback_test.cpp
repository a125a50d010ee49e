// Tags written into real, playable AVI files: the player's engine still plays
// the file for as long as before, and nothing outside the tag region changes.

#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include "core/tags/avi_tag.h"
#include "core/tags/default_tag_comment.h"
#include "core/text/ui_text_catalogue.h"
#include "platform/mpv_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MediaPath;
using test::ReadFileBytes;
using test::TempDir;

// One past the last byte a tag write may change. Bytes from RegionStart up to here are masked
// before two versions of a file are compared, and everything from this offset on has to stay the
// same.
constexpr size_t kRegionEnd = 10240;

// Makes one shell word of any path. A quote inside the text closes the string, adds an escaped
// quote and opens it again, so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The status stays -1 when the command could not be started or did not exit by itself, for example
// when a signal ended it.
struct ShellRun {
  int status = -1;
  std::string out;
};

// Captures standard output only, so callers that want error messages add 2>&1 to the command. The
// trailing newline is kept, and expected texts must include it.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The duration in milliseconds the engine gives the file once it has loaded
// it, after checking that it plays: the position moves once playback starts,
// and every packet of the file decodes without an error. -1 when it does not.
int64_t PlayedDurationMs(const std::string& path) {
  test::EnsureQtApplication();
  MpvEngine::Options options;
  // With null outputs for picture and sound the test needs neither a window nor a sound device.
  options.output = MpvEngine::Output::Null;
  options.audioOutput = "null";
  Result<std::unique_ptr<MpvEngine>> made = MpvEngine::Create(options);
  if (!made) {
    ADD_FAILURE() << made.error().message;
    return -1;
  }
  MpvEngine& engine = **made;
  if (Status loaded = engine.LoadMedia(path); !loaded) {
    ADD_FAILURE() << loaded.message();
    return -1;
  }
  const int64_t duration = EngineTimeToMs(engine.GetDuration());
  if (Status started = engine.StartPlayback(); !started) {
    ADD_FAILURE() << started.message();
    return -1;
  }
  QElapsedTimer timer;
  timer.start();
  // Ends at 200 ms of playback or after 5 seconds of real time, whichever comes first. Qt events
  // are handled in between, and the position is read again below to tell the two endings apart.
  while (EngineTimeToMs(engine.GetCurrentPosition()) < 200 && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (EngineTimeToMs(engine.GetCurrentPosition()) < 200) {
    ADD_FAILURE() << path << " does not play";
    return -1;
  }
  // ffmpeg prints nothing but errors here and stops with a failure at the first one, so a good
  // file gives status 0 and no output. The decoded frames are discarded.
  const ShellRun decode =
      Shell("ffmpeg -nostdin -v error -xerror -i " + Quoted(path) + " -f null - 2>&1");
  if (decode.status != 0 || !decode.out.empty()) {
    ADD_FAILURE() << path << " does not decode: " << decode.out;
    return -1;
  }
  return duration;
}

// Skips the zero bytes from offset 8700 on and gives the offset of the first other byte, or the
// file size when there is none.
size_t RegionStart(const std::string& bytes) {
  size_t at = 8700;
  while (at < bytes.size() && bytes[at] == '\0') ++at;
  return at;
}

// Works on its own copy and keeps the length, so two results are equal only if the files have the
// same size and differ at most inside the masked range. The text must be at least kRegionEnd bytes
// long.
std::string Outside(std::string bytes, size_t from) {
  for (size_t i = from; i < kRegionEnd; ++i) bytes[i] = '#';
  return bytes;
}

class PaddedAviTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string source = MediaPath(GetParam());
    ASSERT_TRUE(std::filesystem::exists(source))
        << source << " is made by tools/make_test_media.sh with tandomo-make-padded-avi";
    original_ = ReadFileBytes(source);
    path_ = dir_.Write("clip.avi", original_);
    // The untouched copy gives the duration that later checks compare with. The range check below
    // also stops the test when the result is -1.
    duration_ = PlayedDurationMs(path_);
    ASSERT_NEAR(duration_, 5000, 100);
  }

  TempDir dir_;
  std::string original_;
  std::string path_;
  int64_t duration_ = -1;
};

TEST_P(PaddedAviTest, TagRoundTripKeepsTheFilePlayingAndTheRestUnchanged) {
  const TagBackupPaths backup{dir_.File("TDavi.fil"), dir_.File("TDavi.tag")};
  ASSERT_TRUE(HasTagArea(path_));
  // Measured on the original alone and used for both versions, so the same range is masked in
  // each.
  const size_t start = RegionStart(original_);
  ASSERT_LT(start, kRegionEnd);

  // The artist holds bytes above 0x7F that are not valid UTF-8, so the comparison after reading
  // also shows that such bytes come back unaltered.
  const TAviTag tag{"\xc0\xf0\xf2\xe8\xf1\xf2", "Title", "Album", "2004",
                    std::string(kDefaultTagComment)};
  ASSERT_TRUE(WriteTag(path_, tag, backup));
  const std::string written = ReadFileBytes(path_);
  // Without this check a write that changed nothing would pass the comparison below.
  EXPECT_NE(written, original_);
  EXPECT_EQ(Outside(written, start), Outside(original_, start));
  Result<TAviTag> read = ReadTag(path_);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, tag);
  EXPECT_EQ(PlayedDurationMs(path_), duration_);

  ASSERT_TRUE(RestoreTagBackup(path_, backup));
  EXPECT_EQ(ReadFileBytes(path_), original_);
  EXPECT_EQ(PlayedDurationMs(path_), duration_);
}

TEST_P(PaddedAviTest, ToolWritesShowsAndRestoresTheTag) {
  test::ScopedXdgHome home;
  const std::string tool = TANDOMO_TOOL_PATH;
  const std::string file = Quoted(path_);
  // The muxer's own comment, where it wrote one, stays: fields not given
  // keep their values.
  const Result<TAviTag> before = ReadTag(path_);
  ASSERT_TRUE(before.ok());
  const std::string comment =
      before->Comment.empty() ? std::string(kDefaultTagComment) : before->Comment;
  const ShellRun written =
      Shell(tool + " tag write " + file + " --artist Band --title Song --year 1999 2>&1");
  ASSERT_EQ(written.status, 0) << written.out;
  EXPECT_EQ(PlayedDurationMs(path_), duration_);
  const ShellRun shown = Shell(tool + " tag show " + file + " 2>&1");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "Artist=Band\nTitle=Song\nAlbum=\nYear=1999\nComment=" + comment + "\n");

  // The backup belongs to this file only.
  const std::string other = dir_.Write("other.avi", original_);
  const std::string tagged = ReadFileBytes(path_);
  // The only backup so far was made from path_, and the refusal has to name that file. Both files
  // must keep their bytes, and the backup must survive, since the restore further down still uses
  // it.
  const ShellRun refused = Shell(tool + " tag restore " + Quoted(other) + " 2>&1");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.out.find(Texts().Text(Msg::MsgBackupTagOtherFile) + path_), std::string::npos)
      << refused.out;
  EXPECT_EQ(ReadFileBytes(other), original_);
  EXPECT_EQ(ReadFileBytes(path_), tagged);

  const ShellRun restored = Shell(tool + " tag restore " + file + " 2>&1");
  ASSERT_EQ(restored.status, 0) << restored.out;
  EXPECT_EQ(ReadFileBytes(path_), original_);
}

INSTANTIATE_TEST_SUITE_P(AviTag, PaddedAviTest, testing::Values("padded.avi", "padded-info.avi"),
                         [](const auto& info) {
                           // Index 0 is padded.avi and becomes JunkOnly, index 1 becomes WithInfo;
                           // the names depend on the order of the values above.
                           return std::string(info.index ? "WithInfo" : "JunkOnly");
                         });

TEST(AviTagOnPlainAvi, AFileWithoutThePaddedHeaderIsRefusedAndKeptAsItIs) {
  TempDir dir;
  test::ScopedXdgHome home;
  const std::string source = MediaPath("video.avi");
  ASSERT_TRUE(std::filesystem::exists(source)) << source;
  const std::string original = ReadFileBytes(source);
  const std::string path = dir.Write("plain.avi", original);
  EXPECT_FALSE(HasTagArea(path));
  // No backup paths are passed, so the defaults apply. The last check of this test looks there to
  // show that a refused write leaves no backup behind.
  const Status written = WriteTag(path, TAviTag{"A", "T", "", "", "C"});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.code(), ErrorCode::NoTagArea);

  const ShellRun tool =
      Shell(std::string(TANDOMO_TOOL_PATH) + " tag write " + Quoted(path) + " --title T 2>&1");
  EXPECT_NE(tool.status, 0);
  EXPECT_NE(tool.out.find(Texts().Text(Msg::MsgNotAviNoTag)), std::string::npos) << tool.out;
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_FALSE(std::filesystem::exists(DefaultTagBackupPaths().FilFile));
}

}  // namespace
}  // namespace tandomo
