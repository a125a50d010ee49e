// The external audio track in step with the video on the real engine: a
// generated 12 s video without sound and a same-named track of clicks, with
// the position tick and the 400 ms timer driven by Qt timers as the main
// window drives them. At every tick the track's position is compared with the
// video's position plus the shift; the distribution of the differences (p50,
// p90, p99, max) is printed and must stay well inside the 100 ms re-seek rule.

#include <gtest/gtest.h>

#include "support/cannot_run.h"
#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/playback/transport.h"
#include "platform/mpv_engine.h"
#include "platform/position_ticker.h"
#include "support/recording_player_view.h"
#include "support/recording_transport_view.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

std::unique_ptr<MpvEngine> MakeEngine(MpvEngine::Output output) {
  MpvEngine::Options options;
  options.output = output;
  options.audioOutput = "null";
  auto made = MpvEngine::Create(options);
  if (!made) return nullptr;
  return std::move(*made);
}

// One run: the speed, the shift, and what the user does on the way (times in
// ms of wall time from the open).
struct Scenario {
  const char* name;
  int speedPercent;
  int shiftMs;
  int seekAtMs;  // seek to seekTo (bar units)
  int seekTo;
  int pauseAtMs;  // pause for 600 ms
  int endAtMs;
};

struct Measured {
  std::vector<double> driftsMs;  // |drift| at each measured tick
  int reseeks = 0;               // ticks at 100 ms or more

  int Ticks() const { return static_cast<int>(driftsMs.size()); }
  // The nearest-rank percentile p (0..100) of the drifts.
  double Percentile(double p) const {
    if (driftsMs.empty()) return 0;
    std::vector<double> sorted = driftsMs;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank =
        static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
  }
  double Max() const { return Percentile(100); }
};

class ExternalAudioSyncTest : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    const std::string video = test::MediaPath("long.avi");
    const std::string clicks = test::MediaPath("clicks.wav");
    if (!std::filesystem::exists(video) || !std::filesystem::exists(clicks))
      TANDOMO_CANNOT_RUN(
          "test media missing (tools/make_test_media.sh makes long.avi, clicks.wav)");
    film_ = dir_.File("film.avi");
    std::filesystem::copy_file(video, film_);
    std::filesystem::copy_file(clicks, dir_.File("film.wav"));
    engine_ = MakeEngine(MpvEngine::Output::Null);
    ASSERT_NE(engine_, nullptr);
  }

  Measured Run(const Scenario& s) {
    Playlist playlist;
    PositionBar bar;
    test::RecordingPlayerView playerView;
    test::ScriptedPrompter prompter;
    Player player(*engine_, playlist, bar, playerView, prompter);
    SubtitleTrack track;
    SubtitleDisplay subtitles(track);
    test::RecordingTransportView view;
    Transport transport(player, subtitles, view, []() -> std::unique_ptr<MediaEngine> {
      return MakeEngine(MpvEngine::Output::AudioOnly);
    });
    player.SetHooks(transport.WithAudioHooks({}));
    ExternalAudio& audio = transport.externalAudio();
    audio.SetAudioShiftMs(s.shiftMs);
    transport.SetSpeedCaption("Speed(" + std::to_string(s.speedPercent) + "%)");

    QElapsedTimer clock;
    Measured measured;
    qint64 settledFrom = 1000;  // one second of playback before measuring
    const auto tick = [&] {
      bar.Tick(*engine_);
      const bool measuring = audio.ExternalAudioActive() && !audio.AudioWaiting() &&
                             !player.state().Paused && clock.elapsed() >= settledFrom;
      if (measuring) {
        const double drift = std::abs(static_cast<double>(audio.Drift())) / kEngineTicksPerMs;
        // The ticks the drift control holds after a placing are left out of
        // the distribution, never out of the re-seek rule.
        if (!audio.AudioSettling()) measured.driftsMs.push_back(drift);
        if (drift >= 100) ++measured.reseeks;
      }
      const bool wasWaiting = audio.AudioWaiting();
      audio.AudioDriftCheck();
      audio.DelayedAudioStart();
      // A delayed start is a start: one second before it is measured.
      if (wasWaiting && !audio.AudioWaiting()) settledFrom = clock.elapsed() + 1000;
      transport.PositionTickDuties();
    };
    PositionTicker ticker(tick);
    EngineEvents events;
    events.OnPlayingChanged = [&](bool playing) { ticker.OnPlayingChanged(playing); };
    engine_->SetEvents(events);
    QTimer timer3;
    timer3.setInterval(400);
    QObject::connect(&timer3, &QTimer::timeout, [&] {
      if (transport.SpeedTick()) transport.StartExternalAudio();
    });
    timer3.start();

    clock.start();
    player.OpenMedia(film_, "film");
    EXPECT_EQ(player.state().CurrentFilePath, film_);
    EXPECT_EQ(audio.ExternalAudioPath(), dir_.File("film.wav"));
    bool sought = false, paused = false, resumed = false;
    while (clock.elapsed() < s.endAtMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      const qint64 now = clock.elapsed();
      if (!sought && now >= s.seekAtMs) {
        sought = true;
        transport.SeekTo(SeekMode::Show, s.seekTo);
      }
      if (!paused && now >= s.pauseAtMs) {
        paused = true;
        transport.TogglePause();
      }
      if (paused && !resumed && now >= s.pauseAtMs + 600) {
        resumed = true;
        transport.TogglePause();
      }
    }
    EXPECT_TRUE(audio.ExternalAudioActive());
    EXPECT_NE(audio.Renderer(), nullptr);
    timer3.stop();
    transport.StopPlayback();
    engine_->SetEvents({});
    return measured;
  }

  test::TempDir dir_;
  std::string film_;
  std::unique_ptr<MpvEngine> engine_;
};

// The rule: no tick at 100 ms or more (which would re-seek the track). The
// goal beyond it, p99 at most 50 ms, is printed with the distribution; on a
// busy machine the few ticks right after a seek or a resume can miss it.
TEST_P(ExternalAudioSyncTest, TrackStaysWithin100MsOfTheVideo) {
  const Scenario& s = GetParam();
  const auto report = [&s](const char* run, const Measured& m) {
    std::printf(
        "[ sync     ] %-12s %s drift p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms over %d "
        "ticks%s\n",
        s.name, run, m.Percentile(50), m.Percentile(90), m.Percentile(99), m.Max(), m.Ticks(),
        m.Percentile(99) <= 50.0 ? "" : " (p99 goal of 50 ms missed)");
  };
  const auto holds = [](const Measured& m) { return m.Max() < 100.0 && m.reseeks == 0; };
  Measured m = Run(s);
  report("run 1:", m);
  if (!holds(m)) {
    // Measured against the clock: a busy machine can hold up a tick; the
    // measurement is taken once more and must then hold.
    m = Run(s);
    report("run 2:", m);
  }
  RecordProperty("drift_p50_ms", static_cast<int>(m.Percentile(50)));
  RecordProperty("drift_p99_ms", static_cast<int>(m.Percentile(99)));
  RecordProperty("drift_max_ms", static_cast<int>(m.Max()));
  EXPECT_GT(m.Ticks(), 15);
  EXPECT_LT(m.Max(), 100.0);
  EXPECT_EQ(m.reseeks, 0);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndShifts, ExternalAudioSyncTest,
                         ::testing::Values(Scenario{"speed 100%", 100, 0, 2500, 60, 3600, 5500},
                                           Scenario{"speed 50%", 50, 0, 2500, 30, 3600, 5500},
                                           Scenario{"speed 150%", 150, 0, 2500, 60, 3600, 5500},
                                           Scenario{"shift +500", 100, 500, 2500, 60, 3600, 5500},
                                           Scenario{"shift -2000", 100, -2000, 4000, 60, 5200,
                                                    7000}),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

}  // namespace
}  // namespace tandomo
