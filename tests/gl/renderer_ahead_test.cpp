// The start-up's head start under a real X server: the video window's
// renderer made before the window is ever shown, and a file opened ahead
// that the next LoadMedia of the same path takes over (not opened twice).

#include <mpv/client.h>

#include <gtest/gtest.h>

#include <QOpenGLWindow>

#include <memory>
#include <string>

#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MediaPath;
using test::WaitFor;

// The id mpv gave the loaded file: every loadfile makes a new one.
int64_t LoadedEntryId(MpvEngine& engine) {
  int64_t id = -1;
  mpv_get_property(engine.Handle(), "playlist/0/id", MPV_FORMAT_INT64, &id);
  return id;
}

class RendererAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    MpvEngine::Options options;
    options.output = MpvEngine::Output::Render;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine_ = std::move(*made);
    widget_ = std::make_unique<MpvVideoWidget>(*engine_);
    widget_->resize(320, 240);
  }

  void TearDown() override {
    widget_.reset();
    engine_.reset();
  }

  // Plays, and tells whether frames come through the renderer.
  bool FramesCome() {
    if (!engine_->StartPlayback().ok()) return false;
    widget_->show();
    return WaitFor([&] { return widget_->FramesDrawn() >= 2; }, 5000);
  }

  std::unique_ptr<MpvEngine> engine_;
  std::unique_ptr<MpvVideoWidget> widget_;
};

TEST_F(RendererAheadTest, TheRendererExistsBeforeTheFirstShow) {
  ASSERT_FALSE(widget_->HasRenderContext());
  widget_->PrepareRenderer();
  ASSERT_TRUE(widget_->HasRenderContext())
      << "no OpenGL context (run under Xvfb with the xcb platform)";
  EXPECT_FALSE(widget_->VideoWindow()->isExposed());
  // A file opened now, with the window still hidden, has its picture.
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  EXPECT_TRUE(engine_->HasVideo());
  EXPECT_TRUE(FramesCome());
}

TEST_F(RendererAheadTest, TheLoadOfTheSamePathTakesTheOpenOver) {
  widget_->PrepareRenderer();
  ASSERT_TRUE(widget_->HasRenderContext());
  engine_->PreloadMedia(MediaPath("video.avi"));
  // Nothing is loaded as far as the caller can tell, and the steps that come
  // before every open leave the open running.
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  engine_->UnloadMedia();
  engine_->RecreateGraph();
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  EXPECT_EQ(LoadedEntryId(*engine_), 1) << "the file was opened a second time";
  EXPECT_TRUE(engine_->HasVideo());
  EXPECT_GT(engine_->GetDuration(), 0);
  EXPECT_TRUE(FramesCome());
}

TEST_F(RendererAheadTest, AnOpenStartedBeforeTheRendererKeepsItsPicture) {
  engine_->PreloadMedia(MediaPath("video.avi"));
  // mpv has the file open and knows its tracks while the renderer is still
  // to come ...
  auto has = [&](const char* property) {
    engine_->DrainEvents();
    char* value = mpv_get_property_string(engine_->Handle(), property);
    const bool there = value != nullptr;
    mpv_free(value);
    return there;
  };
  ASSERT_TRUE(WaitFor([&] { return has("track-list/0/id"); }, 3000));
  // ... and goes no further: an open that chose its tracks now would find
  // no renderer for the picture. (A while for it to get there, were it to.)
  EXPECT_FALSE(WaitFor([&] { return has("current-tracks/audio/id"); }, 300))
      << "the tracks were chosen before the renderer was there";
  widget_->PrepareRenderer();
  ASSERT_TRUE(widget_->HasRenderContext());
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
  EXPECT_EQ(LoadedEntryId(*engine_), 1) << "the file was opened a second time";
  EXPECT_TRUE(engine_->HasVideo()) << "the video track went without the renderer";
  EXPECT_TRUE(FramesCome());
}

TEST_F(RendererAheadTest, ALoadOfAnotherPathOrNoneDropsTheOpen) {
  widget_->PrepareRenderer();
  ASSERT_TRUE(widget_->HasRenderContext());
  engine_->PreloadMedia(MediaPath("long.avi"));
  const Status other = engine_->LoadMedia(MediaPath("video.avi"));
  ASSERT_TRUE(other.ok()) << other.message();
  char* path = mpv_get_property_string(engine_->Handle(), "path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(std::string(path), MediaPath("video.avi"));
  mpv_free(path);
  EXPECT_TRUE(FramesCome());

  // An open nobody takes over ends with EndPreload: nothing stays loaded.
  engine_->UnloadMedia();
  engine_->PreloadMedia(MediaPath("long.avi"));
  engine_->EndPreload();
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  EXPECT_TRUE(WaitFor(
      [&] {
        engine_->DrainEvents();
        int64_t count = -1;
        mpv_get_property(engine_->Handle(), "playlist-count", MPV_FORMAT_INT64, &count);
        return count == 0;
      },
      3000));
}

}  // namespace
}  // namespace tandomo
