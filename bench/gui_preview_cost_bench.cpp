// The cost of the position bar's preview pictures beside playback: a file
// played for TANDOMO_BENCH_SECONDS (default 10) by the engine, once without
// hovering and once with a pointer sweeping the bar, a new second asked for
// every 100 ms (each a picture the preview handle must make). Run:
//   TANDOMO_BENCH_CLIP=clip.mp4 gui_preview_cost_bench
// Counters: cpu_s (the process's user + system time over the playback, all
// threads), previews (pictures made), preview_ms (the preview thread's mean
// time per picture), request_max_us (the longest Request call on the GUI
// thread), gui_gap_ms (the longest gap between 10 ms timer ticks of the GUI
// thread: a stall would show here), played_s (how far playback came).
// The engine decodes without a picture output (vo=null), so cpu_s is the
// decoding's, not the drawing's.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_clip.h"
#include "platform/mpv_engine.h"
#include "platform/preview_maker.h"

namespace tandomo {
namespace {

using bench::BenchClip;
using bench::BenchSeconds;
using bench::ProcessCpuSeconds;

void BM_PlaybackWithPreview(benchmark::State& state) {
  const char* clip = BenchClip();
  if (clip == nullptr) {
    state.SkipWithError("TANDOMO_BENCH_CLIP is not set");
    return;
  }
  const int seconds = BenchSeconds(10);
  const bool hovering = state.range(0) == 1;
  for (auto _ : state) {
    MpvEngine::Options options;
    options.output = MpvEngine::Output::Null;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    if (!made) {
      state.SkipWithError(made.error().message.c_str());
      return;
    }
    std::unique_ptr<MpvEngine> engine = std::move(*made);
    std::atomic<int> pictures{0};
    PreviewMaker preview([&](int, const QImage&) { ++pictures; });
    if (Status loaded = engine->LoadMedia(clip); !loaded) {
      state.SkipWithError(loaded.message().c_str());
      return;
    }
    const int64_t durationPbu = EngineTimeToMs(engine->GetDuration()) / 100;
    if (hovering) preview.SetFile(clip);
    const double cpuBefore = ProcessCpuSeconds();
    (void)engine->StartPlayback();

    double requestMaxUs = 0;
    int sweep = 0;
    QTimer hover;
    QObject::connect(&hover, &QTimer::timeout, [&] {
      // Across the bar, a second further each time.
      const int position = static_cast<int>((sweep++ * 10) % std::max<int64_t>(durationPbu, 10));
      const auto start = std::chrono::steady_clock::now();
      preview.Request(position);
      requestMaxUs = std::max(requestMaxUs, std::chrono::duration<double, std::micro>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
    });
    if (hovering) hover.start(100);
    QElapsedTimer gap;
    gap.start();
    qint64 gapMax = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { gapMax = std::max(gapMax, gap.restart()); });
    beat.start(10);
    QEventLoop playing;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &playing, &QEventLoop::quit);
    playing.exec();
    hover.stop();
    beat.stop();
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const PreviewMaker::Stats stats = preview.stats();
    state.counters["cpu_s"] = cpu;
    state.counters["previews"] = stats.Made;
    state.counters["preview_ms"] = stats.Made ? stats.MakeMsTotal / stats.Made : 0;
    state.counters["request_max_us"] = requestMaxUs;
    state.counters["gui_gap_ms"] = static_cast<double>(gapMax);
    state.counters["played_s"] = EngineTimeToMs(engine->GetCurrentPosition()) / 1000.0;
    engine->UnloadMedia();
  }
}
BENCHMARK(BM_PlaybackWithPreview)
    ->ArgName("hovering")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace tandomo

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
