// The cue step of the position tick looks at one cue, so it costs the same at
// the first and at the last cue of a long track. ResyncCues walks the track
// from the start and is shown beside it for scale.

#include <benchmark/benchmark.h>

#include "core/subtitles/subtitle_display.h"
#include "core/subtitles/subtitle_tick.h"

namespace tandomo {
namespace {

constexpr int kCueCount = 100'000;
constexpr TimeValue kCueSpacingMs = 800;  // 100,000 cues fit in 22 hours

const SubtitleTrack& LongTrack() {
  static const SubtitleTrack track = [] {
    SubtitleTrack t;
    t.Cues.reserve(kCueCount);
    for (int i = 0; i < kCueCount; ++i) {
      const TimeValue start = i * kCueSpacingMs;
      t.Cues.push_back({start, start + 600, "\xcf\xf0\xe8\xe2\xe5\xf2\r\nsecond line"});
    }
    return t;
  }();
  return track;
}

// Inside the cue's time, so every tick shows it and the index stays put.
EngineTime InsideCue(int index) {
  return (int64_t{index} * kCueSpacingMs + 300) * kEngineTicksPerMs;
}

void BM_CueStep(benchmark::State& state) {
  SubtitleTrack track = LongTrack();
  SubtitleDisplay display(track);
  display.Active = true;
  display.CurrentCueIndex = static_cast<int>(state.range(0));
  const EngineTime position = InsideCue(display.CurrentCueIndex);
  for (auto _ : state) {
    display.CueStep(position);
    benchmark::DoNotOptimize(display.Label.Text.data());
  }
  if (!display.Active || display.CurrentCueIndex != state.range(0)) {
    state.SkipWithError("the cue step left the cue");
  }
}
BENCHMARK(BM_CueStep)->Arg(0)->Arg(kCueCount - 1)->ArgName("cue");

void BM_WholeTick(benchmark::State& state) {
  SubtitleTrack track = LongTrack();
  SubtitleDisplay display(track);
  display.Active = true;
  display.Panel.Visible = true;
  display.CurrentCueIndex = static_cast<int>(state.range(0));
  const TickInput input{.Position = InsideCue(display.CurrentCueIndex),
                        .Area = {.ClientWidth = 1280,
                                 .ClientHeight = 720,
                                 .ScreenWidth = 1920,
                                 .ScreenHeight = 1080,
                                 .FullScreen = true,
                                 .NativeWidth = 1280,
                                 .NativeHeight = 720}};
  const TickDuties duties;
  for (auto _ : state) {
    DSTrackBar1Timer(display, input, duties);
    benchmark::DoNotOptimize(display.Label.Text.data());
  }
}
BENCHMARK(BM_WholeTick)->Arg(0)->Arg(kCueCount - 1)->ArgName("cue");

void BM_ResyncCues(benchmark::State& state) {
  SubtitleTrack track = LongTrack();
  SubtitleDisplay display(track);
  const EngineTime position = InsideCue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    display.Active = true;
    display.ResyncCues(position);
    benchmark::DoNotOptimize(display.CurrentCueIndex);
  }
}
BENCHMARK(BM_ResyncCues)->Arg(0)->Arg(kCueCount - 1)->ArgName("cue");

}  // namespace
}  // namespace tandomo

BENCHMARK_MAIN();
