// The CPU time of playing a file through the player's own video path: the
// libmpv engine drawing into the video widget through the render API, the
// pictures painted over every frame, the position bar ticking every 100 ms.
// Run by bench/playback_cpu.sh beside bare mpv; on its own:
//   TANDOMO_BENCH_CLIP=clip.mp4 TANDOMO_BENCH_SECONDS=30 gui_playback_cpu_bench
// (TANDOMO_BENCH_OSD=0: without the pictures over the video; TANDOMO_BENCH_GRAB=1:
// screenshot mode, every frame grabbed and copied into a picture under a lock,
// the video area at one pixel)
// (needs an X server: QT_QPA_PLATFORM=xcb under Xvfb). The counter cpu_s is
// the process's user + system time over the playback, all threads.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench_clip.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport_osd.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "ui/osd_painter.h"

namespace tandomo {
namespace {

using bench::BenchClip;
using bench::BenchSeconds;
using bench::ProcessCpuSeconds;

void BM_PlaybackCpu(benchmark::State& state) {
  const char* clip = BenchClip();
  if (clip == nullptr) {
    state.SkipWithError("TANDOMO_BENCH_CLIP is not set");
    return;
  }
  const int seconds = BenchSeconds(30);
  for (auto _ : state) {
    MpvEngine::Options options;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    if (!made) {
      state.SkipWithError(made.error().message.c_str());
      return;
    }
    std::unique_ptr<MpvEngine> engine = std::move(*made);
    auto* widget = new MpvVideoWidget(*engine);
    OsdPainter osd;
    OsdPictures pictures;
    pictures.VolumeBar = 4000;
    pictures.Position = PositionPicture{100, 1000};
    // TANDOMO_BENCH_OSD=0 leaves the pictures out, to see what they cost.
    const char* osdText = std::getenv("TANDOMO_BENCH_OSD");
    if (osdText == nullptr || std::string(osdText) != "0") {
      widget->SetOverlay(
          [&](QPainter& painter, const QRect&) { osd.Paint(painter, pictures, widget->width()); });
    }
    const char* grabText = std::getenv("TANDOMO_BENCH_GRAB");
    const bool grab = grabText != nullptr && std::string(grabText) == "1";
    std::mutex frameLock;
    std::vector<uint8_t> frame;
    std::atomic<int> grabbed{0};
    if (grab) {
      engine->AttachFrameGrabber([&](const uint8_t* pixels, size_t length, int, int, int) {
        std::lock_guard lock(frameLock);
        frame.resize(length);
        std::memcpy(frame.data(), pixels, length);
        ++grabbed;
      });
    }
    widget->resize(grab ? QSize(1, 1) : QSize(1280, 720));
    widget->show();
    QElapsedTimer shown;
    shown.start();
    while (!widget->HasRenderContext() && shown.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    PositionBar bar;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { bar.Tick(*engine); });
    tick.start(kPositionBarIntervalMs);

    const double cpuBefore = ProcessCpuSeconds();
    if (Status loaded = engine->LoadMedia(clip); !loaded) {
      state.SkipWithError(loaded.message().c_str());
      delete widget;
      return;
    }
    (void)engine->StartPlayback();
    // A real event loop that sleeps between events, as the player's does. (The
    // processEvents overload with a time limit drops WaitForMoreEvents and
    // returns at once when nothing is pending: looping on it spins a core.)
    QEventLoop playing;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &playing, &QEventLoop::quit);
    playing.exec();
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    state.counters["cpu_s"] = cpu;
    state.counters["frames"] = widget->FramesDrawn();
    state.counters["grabbed"] = grabbed.load();
    state.counters["bar_position"] = bar.Position();
    tick.stop();
    engine->UnloadMedia();
    engine->DetachFrameGrabber();
    delete widget;  // frees the render context before the engine goes
  }
}
BENCHMARK(BM_PlaybackCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
