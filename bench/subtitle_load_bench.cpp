// Loading a 100,000-cue subtitle file of each format (about 10 MB, two code
// page 1251 text lines per cue; 3 to 5 are the same files in UTF-8) beside a plain loop that only
// reads the same file's lines with std::getline. The goal is a load within twice the time of that
// loop.
//
// The files come from tools/make_subtitle_fixtures.sh: into the folder named
// by TANDOMO_SUBTITLE_BENCH_DIR when set (made there if missing), otherwise
// into a fresh folder under the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/text_encoding.h"
#include "core/subtitles/subtitle_encoding.h"
#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_reader.h"
#include "platform/charset/uchardet_guesser.h"

namespace {

namespace fs = std::filesystem;

const char* const kFormats[] = {"srt", "smi", "ssa", "utf8.srt", "utf8.smi", "utf8.ssa"};

// A folder made here is removed again when the program ends.
struct OwnedFolder {
  std::string path;
  ~OwnedFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

const std::string& BenchFolder() {
  static OwnedFolder owned;
  static const std::string folder = [] {
    std::string dir;
    if (const char* named = std::getenv("TANDOMO_SUBTITLE_BENCH_DIR")) {
      dir = named;
    } else {
      dir = (fs::temp_directory_path() / ("tandomo-subtitle-bench-" + std::to_string(::getpid())))
                .string();
      owned.path = dir;
    }
    if (!fs::exists(fs::path(dir) / "bench-utf8.ssa")) {
      const fs::path script = fs::path(TANDOMO_SOURCE_DIR) / "tools" / "make_subtitle_fixtures.sh";
      const std::string command = "'" + script.string() + "' '" + dir + "' >/dev/null";
      if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "cannot make the subtitle files with %s\n", script.c_str());
        std::exit(1);
      }
    }
    return dir;
  }();
  return folder;
}

std::string BenchFile(int64_t format) {
  return BenchFolder() + (format < 3 ? "/bench." : "/bench-") + kFormats[format];
}

void Getline(benchmark::State& state) {
  const std::string path = BenchFile(state.range(0));
  state.SetLabel(kFormats[state.range(0)]);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

// The readers' own line reading alone, for telling reading from parsing.
void LineReader(benchmark::State& state) {
  const std::string path = BenchFile(state.range(0));
  state.SetLabel(kFormats[state.range(0)]);
  for (auto _ : state) {
    auto reader = tandomo::SubtitleLineReader::Open(path);
    size_t lines = 0;
    while (!reader->AtEnd()) {
      benchmark::DoNotOptimize(reader->ReadLine());
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

// Loads the 100,000-cue file again and again into one track. A reload (the
// player's one track, loaded before) lets the readers reuse the old cues'
// storage; fromEmpty empties the track first, untimed, as the first load of a
// process finds it.
void LoadEach(benchmark::State& state, bool fromEmpty) {
  const std::string path = BenchFile(state.range(0));
  state.SetLabel(kFormats[state.range(0)]);
  const tandomo::SubtitleReader reader = tandomo::ReaderForExtension(path);
  tandomo::SubtitleTrack track;
  for (auto _ : state) {
    if (fromEmpty) {
      state.PauseTiming();
      std::vector<tandomo::SubtitleCue>().swap(track.Cues);
      state.ResumeTiming();
    }
    const auto result = reader(path, track);
    if (result.kind != tandomo::SubtitleLoadResult::Kind::Completed ||
        track.Cues.size() != 100'000) {
      state.SkipWithError("the bench file did not load completely");
      break;
    }
    benchmark::DoNotOptimize(track.Cues.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

void Load(benchmark::State& state) { LoadEach(state, false); }
void LoadIntoEmptyTrack(benchmark::State& state) { LoadEach(state, true); }

// What showing the file's text adds: deciding its encoding once as the file
// loads (the charset detector on a sample of the cues), and decoding cues,
// which the display does for each cue it shows (here every cue of the file).
// The goal for the decision is at most a tenth of the load's time.
tandomo::SubtitleTrack LoadedTrack(benchmark::State& state) {
  const std::string path = BenchFile(state.range(0));
  state.SetLabel(kFormats[state.range(0)]);
  tandomo::SubtitleTrack track;
  if (tandomo::ReaderForExtension(path)(path, track).kind !=
      tandomo::SubtitleLoadResult::Kind::Completed) {
    state.SkipWithError("the bench file did not load completely");
  }
  return track;
}

void Decide(benchmark::State& state) {
  const tandomo::SubtitleTrack track = LoadedTrack(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandomo::DecideSubtitleEncoding(track, tandomo::GuessCharset));
  }
}

void DecodeEveryCue(benchmark::State& state) {
  const tandomo::SubtitleTrack track = LoadedTrack(state);
  const tandomo::TextEncoding encoding =
      tandomo::DecideSubtitleEncoding(track, tandomo::GuessCharset);
  for (auto _ : state) {
    size_t bytes = 0;
    for (const tandomo::SubtitleCue& cue : track.Cues) {
      bytes += tandomo::DecodeText(cue.Text, encoding).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(track.Cues.size()));
}

// The best of the repetitions tells most on a machine that is busy with
// other work: run with --benchmark_repetitions and read the "_min" rows.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

BENCHMARK(Getline)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(LineReader)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Decide)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(DecodeEveryCue)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Load)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(LoadIntoEmptyTrack)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
