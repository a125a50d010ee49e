// The separate audio track's handle reports where its sound is now, not
// where the last block handed to the output began: read every few
// milliseconds, its position moves with the clock at the track's speed.

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/mpv_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

TEST(AudioHandlePositionTest, MovesWithTheClockBetweenBlocksOfSound) {
  test::EnsureQtApplication();
  MpvEngine::Options options;
  options.output = MpvEngine::Output::AudioOnly;
  options.audioOutput = "null";
  auto made = MpvEngine::Create(options);
  ASSERT_TRUE(made.ok()) << made.error().message;
  MpvEngine& audio = **made;
  ASSERT_TRUE(audio.LoadMedia(test::MediaPath("clicks.wav")).ok());
  for (const double rate : {1.0, 1.5, 0.5}) {
    SCOPED_TRACE(rate);
    audio.SetRate(rate);
    audio.SetCurrentPosition(MsToEngineTime(1000));
    ASSERT_TRUE(audio.StartPlayback().ok());
    QElapsedTimer clock;
    clock.start();
    // Settled: the seek has landed and the sound runs.
    while (EngineTimeToMs(audio.GetCurrentPosition()) < 1300 && clock.elapsed() < 20'000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GE(EngineTimeToMs(audio.GetCurrentPosition()), 1300);

    // Between two reads the position moves by the time between them (at the
    // rate); a position held for a whole block and then jumping misses that
    // by 30 ms of sound and more (60 ms and more at full speed).
    double worstMs = 0;
    int reads = 0;
    qint64 lastNs = clock.nsecsElapsed();
    double lastMs = static_cast<double>(audio.GetCurrentPosition()) / kEngineTicksPerMs;
    const qint64 until = clock.elapsed() + 600;
    while (clock.elapsed() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      QCoreApplication::processEvents();
      const double atMs = static_cast<double>(audio.GetCurrentPosition()) / kEngineTicksPerMs;
      const qint64 nowNs = clock.nsecsElapsed();
      const double expectedMs = rate * static_cast<double>(nowNs - lastNs) / 1e6;
      worstMs = std::max(worstMs, std::abs(atMs - lastMs - expectedMs));
      lastMs = atMs;
      lastNs = nowNs;
      ++reads;
    }
    std::printf("[ position ] rate %.1f: worst step off the clock %.1f ms over %d reads\n", rate,
                worstMs, reads);
    EXPECT_GT(reads, 20);
    EXPECT_LT(worstMs, 15.0);
    audio.PausePlayback();
  }
}

}  // namespace
}  // namespace tandomo
