// The playlist window with 100,000 entries: loading the .m4u into the
// window (the window's own load, which builds the entries on a worker
// thread), sorting it, and repainting a full window of rows (which must cost
// only the rows on the screen). Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/common/prompter.h"
#include "core/playlist/playlist.h"
#include "ui/playlist_model.h"
#include "ui/playlist_window.h"

namespace {

using namespace tandomo;

constexpr int kEntries = 100000;

class SilentPrompter : public Prompter {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  bool AskYesNo(const std::string&) override { return false; }
};

// 100,000 small files under a temporary folder, shuffled into a .m4u.
struct Fixture {
  Fixture() {
    folder =
        std::filesystem::temp_directory_path() / ("tandomo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::mt19937 random(7);
    for (int i = 0; i < kEntries; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s %06u.avi", (i % 2) ? "Clip" : "clip",
                    static_cast<unsigned>(random() % 1000000));
      const std::string path = (folder / (std::to_string(i) + " " + name)).string();
      if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs("x", f);
        std::fclose(f);
      }
      if (!playlist.AddFile(path)) std::abort();
    }
    listFile = (folder / "big.m4u").string();
    if (!playlist.SavePlaylistFile(listFile)) std::abort();
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string listFile;
  Playlist playlist;
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

struct Window {
  Window() : window(playlist, prompter) {
    window.resize(430, 240);
    window.show();
    QApplication::processEvents();
  }
  SilentPrompter prompter;
  Playlist playlist;
  TForm2 window;
};

void BM_LoadPlaylistIntoWindow(benchmark::State& state) {
  Fixture& files = Files();
  Window w;
  for (auto _ : state) {
    w.window.LoadList(files.listFile);
    QApplication::processEvents();
  }
  state.counters["entries"] = w.playlist.Count();
  if (w.playlist.Count() != kEntries) std::abort();
}
BENCHMARK(BM_LoadPlaylistIntoWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SortPlaylistWindow(benchmark::State& state) {
  Fixture& files = Files();
  Window w;
  for (auto _ : state) {
    state.PauseTiming();
    if (!w.playlist.OpenPlaylistFile(files.listFile)) std::abort();
    w.window.PlaylistChanged();
    state.ResumeTiming();
    w.window.SortList();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SortPlaylistWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// One repaint of the visible rows, scrolled to the middle of a list of
// state.range(0) entries: the cost must not grow with the list.
void BM_RepaintFullWindowOfRows(benchmark::State& state) {
  Fixture& files = Files();
  Window w;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    if (!w.playlist.AddFile(files.playlist.FilePathAt(i))) std::abort();
  }
  w.window.PlaylistChanged();
  w.window.SelectOnlyRow(count / 2);
  QApplication::processEvents();
  QWidget* viewport = w.window.list()->viewport();
  QImage image(viewport->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    viewport->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["rows_shown"] =
      viewport->height() / std::max(1, w.window.list()->sizeHintForRow(0));
}
BENCHMARK(BM_RepaintFullWindowOfRows)->Arg(1000)->Arg(kEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
