// Network addresses opened by the real engine through the one open routine,
// against a server of the test's own on 127.0.0.1: a clip plays, a missing
// one and a stream that breaks off say so and leave the playlist as it was,
// a web page without yt-dlp says what is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/playback/player.h"
#include "core/text/ui_text_catalogue.h"
#include "platform/mpv_engine.h"
#include "platform/yt_dlp.h"
#include "support/cannot_run.h"
#include "support/local_http_server.h"
#include "support/qt/qt_test_app.h"
#include "support/recording_player_view.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using Kind = test::LocalHttpServer::Kind;

// Generous: a slow machine makes a test slower, never red.
constexpr int kLimitMs = 30'000;

// The fixture joins the real engine and Player to a local server, a recording view and a scripted
// prompter. A test serves something at an address, opens it through AddAndOpen, then reads what
// the prompter was asked or told, the engine's state and what is left in the playlist.
class StreamOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    // Checked before the engine is made: the tests need the server's port, and SetUp reads the
    // clip's bytes below.
    if (server_.port() == 0) TANDOMO_CANNOT_RUN("no port on 127.0.0.1");
    if (!std::filesystem::exists(test::MediaPath("long.avi")))
      TANDOMO_CANNOT_RUN("test media missing");
    MpvEngine::Options options;
    // With null video and audio outputs the tests need neither a window nor a sound device.
    options.output = MpvEngine::Output::Null;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine_ = std::move(*made);
    player_ = std::make_unique<Player>(*engine_, playlist_, bar_, view_, prompter_);
    EngineEvents events;
    // A stream that breaks off while playing reaches the Player only through this event; without
    // it the message about the lost stream would not come. It is set after player_ is made,
    // because the callback uses it.
    events.OnStreamLost = [this] { player_->OnStreamLost(); };
    engine_->SetEvents(events);
    clip_ = test::ReadFileBytes(test::MediaPath("long.avi"));
    server_.Serve("/clip.avi", Kind::File, clip_);
  }
  // The messages in Russian unless a test says otherwise.
  ScopedTexts texts_{0};

  // Adds the address and a file entry after it, and opens the address as the
  // playlist window does.
  void AddAndOpen(const std::string& address) {
    ASSERT_TRUE(playlist_.AddFile(address).ok());
    ASSERT_TRUE(playlist_.AddFile(test::MediaPath("video.avi")).ok());
    // The address is entry 0 only because the list was empty before; a test that calls this twice
    // must clear the list in between.
    playlist_.SetCurrentIndex(0);
    player_->OpenMedia(address, playlist_.At(0).DisplayName);
  }

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const PlaylistEntry& entry : playlist_.Entries()) paths.push_back(entry.FilePath);
    return paths;
  }

  // Members are destroyed in reverse order, so player_ goes before the engine, playlist, bar, view
  // and prompter it was built from, and the server outlasts the engine that reads from it.
  test::LocalHttpServer server_;
  std::string clip_;
  std::unique_ptr<MpvEngine> engine_;
  Playlist playlist_;
  PositionBar bar_;
  test::RecordingPlayerView view_;
  test::ScriptedPrompter prompter_;
  std::unique_ptr<Player> player_;
};

TEST_F(StreamOpenTest, AClipAtAnAddressPlays) {
  const std::string address = server_.Address("/clip.avi");
  AddAndOpen(address);
  // Checked with no wait: by the time OpenMedia returns, the clip is playing.
  EXPECT_EQ(engine_->State(), EngineState::Playing);
  EXPECT_EQ(player_->state().CurrentFilePath, address);
  EXPECT_TRUE(prompter_.questions.empty());
  EXPECT_TRUE(prompter_.messages.empty());
  int width = 0, height = 0;
  EXPECT_TRUE(engine_->GetNativeVideoSize(width, height));
  EXPECT_EQ(width, 320);
  // At least one, since a player may ask for the same file several times, for example to read
  // another part of it.
  EXPECT_GE(server_.Requests("/clip.avi"), 1);
}

TEST_F(StreamOpenTest, AMissingClipAsksAndTheListStaysWhenKept) {
  const std::string address = server_.Address("/missing.avi");
  server_.Serve("/missing.avi", Kind::Missing);
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    // Set before the address is opened, so the Player's question and the expected text below are
    // in the same language.
    const ScopedTexts texts(language);
    // Clears what the first round left: the count of one question and the two paths below hold for
    // a single round.
    prompter_.questions.clear();
    playlist_.Clear();
    AddAndOpen(address);
    ASSERT_EQ(prompter_.questions.size(), 1u);
    EXPECT_EQ(prompter_.questions[0],
              FillText(Texts().Text(Msg::MsgAddressCannotPlayRemove), {address}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{address, test::MediaPath("video.avi")}));
    EXPECT_EQ(engine_->State(), EngineState::Empty);
    EXPECT_TRUE(player_->state().CurrentFilePath.empty());
  }
}

TEST_F(StreamOpenTest, AnUnreachableServerAsksWithinAFewSeconds) {
  // A port that was free a moment ago: nothing listens there now.
  int port = 0;
  {
    test::LocalHttpServer gone;
    // The number must be copied out inside the block, because the server gives the port up when it
    // is destroyed at the closing brace.
    port = gone.port();
  }
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/clip.avi";
  const auto started = std::chrono::steady_clock::now();
  AddAndOpen(address);
  // The time is taken around the whole open, on a clock that changes to the system time do not
  // move.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
  ASSERT_EQ(prompter_.questions.size(), 1u);
  EXPECT_EQ(prompter_.questions[0],
            FillText(Texts().Text(Msg::MsgAddressCannotPlayRemove), {address}));
  EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(StreamOpenTest, AServerThatNeverAnswersIsGivenUpWithinAFewSeconds) {
  const std::string address = server_.Address("/silent.avi");
  // Unlike a refused connection, a silent one brings no error of its own, so only a time limit can
  // end the wait.
  server_.Serve("/silent.avi", Kind::Silent);
  const auto started = std::chrono::steady_clock::now();
  AddAndOpen(address);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));
  ASSERT_EQ(prompter_.questions.size(), 1u);
  EXPECT_EQ(prompter_.questions[0],
            FillText(Texts().Text(Msg::MsgAddressCannotPlayRemove), {address}));
  EXPECT_EQ(Paths().size(), 2u);
  // Shows that the request did arrive, so it was the silence that failed the open and not the
  // connection.
  EXPECT_GE(server_.Requests("/silent.avi"), 1);
}

TEST_F(StreamOpenTest, AStreamThatBreaksOffSaysSoAndTheListStays) {
  const std::string address = server_.Address("/cut.avi");
  // A third of the twelve seconds, then the server closes the connection.
  server_.Serve("/cut.avi", Kind::Cut, clip_, clip_.size() / 3);
  AddAndOpen(address);
  ASSERT_EQ(engine_->State(), EngineState::Playing) << "the start of the stream should play";
  // The open has already succeeded, and the loss comes later as an event, so the event loop has to
  // run until the message appears.
  EXPECT_TRUE(test::WaitFor([this] { return !prompter_.messages.empty(); }, kLimitMs));
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0], FillText(Texts().Text(Msg::MsgStreamLost), {address}));
  // A stream that started and was lost is only reported; the question about removing the entry is
  // for addresses that would not open.
  EXPECT_TRUE(prompter_.questions.empty());
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  EXPECT_EQ(Paths(), (std::vector<std::string>{address, test::MediaPath("video.avi")}));
}

TEST_F(StreamOpenTest, AWebPageWithoutYtDlpSaysWhatIsMissing) {
  // The outcome depends on the machine: the message expected here is the one for a missing yt-dlp.
  if (!YtDlpPath().empty()) GTEST_SKIP() << "yt-dlp is installed here";
  const std::string address = server_.Address("/watch?v=abc");
  server_.Serve("/watch?v=abc", Kind::Page, "<html><head><title>A video</title></head></html>");
  AddAndOpen(address);
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0], FillText(Texts().Text(Msg::MsgPageNeedsYtDlp), {address}));
  EXPECT_TRUE(prompter_.questions.empty());
  EXPECT_EQ(Paths().size(), 2u);
  EXPECT_EQ(engine_->State(), EngineState::Empty);
}

}  // namespace
}  // namespace tandomo
