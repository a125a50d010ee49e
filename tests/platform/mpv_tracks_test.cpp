// The libmpv engine's tracks and chapters, on a generated MKV with a Russian
// and a Ukrainian audio track, Russian SubRip, Ukrainian ASS and a CP1251
// SubRip track, and three chapters.

#include <gtest/gtest.h>

#include <mpv/client.h>

#include <memory>
#include <string>
#include <vector>

#include "core/common/text_encoding.h"
#include "core/playback/track_choice.h"
#include "core/playback/track_control.h"
#include "core/subtitles/subtitle_display.h"
#include "platform/mpv_engine.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MediaPath;
using test::WaitFor;

constexpr int kLimitMs = 20'000;

class MpvTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    MpvEngine::Options options;
    options.output = MpvEngine::Output::Null;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine_ = std::move(*made);
    ASSERT_TRUE(engine_->LoadMedia(MediaPath("tracks.mkv")).ok());
  }

  std::string Property(const char* name) {
    char* value = mpv_get_property_string(engine_->Handle(), name);
    std::string text = value ? value : "";
    mpv_free(value);
    return text;
  }

  // Plays from position ms until the engine's text is not empty.
  std::string TextAt(int64_t ms) {
    engine_->SetCurrentPosition(MsToEngineTime(ms));
    EXPECT_TRUE(engine_->StartPlayback().ok());
    std::string text;
    WaitFor(
        [&] {
          text = engine_->CurrentSubtitleText();
          return !text.empty();
        },
        kLimitMs);
    engine_->PausePlayback();
    return text;
  }

  std::unique_ptr<MpvEngine> engine_;
};

TEST_F(MpvTracksTest, ListsTracksAndChaptersWithTheirLanguages) {
  const std::vector<MediaTrack> tracks = engine_->ListTracks();
  std::vector<std::string> labels;
  for (const MediaTrack& track : tracks)
    labels.push_back((track.Kind == TrackKind::Audio ? "a " : "s ") + TrackLabel(track));
  EXPECT_EQ(labels, (std::vector<std::string>{"a 1: rus — Оригинал", "a 2: ukr — Дубляж",
                                              "s 1: rus", "s 2: ukr — Надписи", "s 3: bel"}));
  const std::vector<MediaChapter> chapters = engine_->ListChapters();
  std::vector<std::string> chapterLabels;
  for (const MediaChapter& chapter : chapters) chapterLabels.push_back(ChapterLabel(chapter));
  EXPECT_EQ(chapterLabels,
            (std::vector<std::string>{"0:00:00  Начало", "0:00:02  Середина", "0:00:04  Конец"}));
  // A new file plays its first audio track and shows no subtitles.
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Audio), 1);
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Subtitle), 0);
}

TEST_F(MpvTracksTest, ChoosingATrackSwitchesWhatPlaysAndWhatIsShown) {
  ASSERT_TRUE(engine_->SelectTrack(TrackKind::Audio, 2).ok());
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Audio), 2);
  EXPECT_EQ(Property("current-tracks/audio/lang"), "ukr");

  ASSERT_TRUE(engine_->SelectTrack(TrackKind::Subtitle, 1).ok());
  EXPECT_EQ(TextAt(1000), "ПЕРШИЙ");
  // Text tracks are drawn by the program, not by mpv.
  EXPECT_EQ(Property("sub-visibility"), "no");
  ASSERT_TRUE(engine_->SelectTrack(TrackKind::Subtitle, 2).ok());
  EXPECT_EQ(TextAt(1000), "УКРАЇНСЬКИЙ");  // the ASS override block stripped
  ASSERT_TRUE(engine_->SelectTrack(TrackKind::Subtitle, 0).ok());
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Subtitle), 0);
  EXPECT_EQ(engine_->CurrentSubtitleText(), "");
  EXPECT_FALSE(engine_->SelectTrack(TrackKind::Audio, 9).ok());

  // The next file starts afresh: first audio track, no subtitles.
  ASSERT_TRUE(engine_->SelectTrack(TrackKind::Subtitle, 1).ok());
  ASSERT_TRUE(engine_->LoadMedia(MediaPath("tracks.mkv")).ok());
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Audio), 1);
  EXPECT_EQ(engine_->SelectedTrack(TrackKind::Subtitle), 0);
}

TEST_F(MpvTracksTest, AnEmbeddedCueIsShownInTheLabelWithTheFilesEncodingDecision) {
  SubtitleDisplay display;
  TrackControl control(*engine_, display);
  ASSERT_TRUE(control.ChooseSubtitles(3).ok());
  EXPECT_TRUE(display.Panel.Visible);
  EXPECT_EQ(display.CurrentSubtitleFile, "3: bel");
  engine_->SetCurrentPosition(MsToEngineTime(1000));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(WaitFor(
      [&] {
        control.EmbeddedCueStep();
        return display.Label.Text != " ";
      },
      kLimitMs));
  engine_->PausePlayback();
  // "Привет" in CP1251 on the track; shown as such whoever decoded it.
  EXPECT_EQ(DecodeText(display.Label.Text, display.Label.Encoding), "Привет");
}

}  // namespace
}  // namespace tandomo
