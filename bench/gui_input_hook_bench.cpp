// The application-wide input hook sees every event of the program: what it
// adds to the delivery of an event it does not act on (a mouse move, a
// paint request), beside the same delivery without the hook.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "core/common/prompter.h"
#include "core/playback/player.h"
#include "core/playback/transport.h"
#include "support/simulated_engine.h"
#include "ui/hot_key_hook.h"
#include "ui/main_window.h"
#include "ui/player_input_actions.h"
#include "ui/playlist_window.h"

namespace tandomo {
namespace {

// Answers no to every question at once, so no dialog can hold up a benchmark run.
class SilentPrompter : public Prompter {
 public:
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
};

class NoView : public TransportView {
 public:
  void SetTimeShowerText(const std::string&) override {}
  void SetDurationText(const std::string&) override {}
  int VolumeBarPosition() const override { return 4000; }
  void SetVolumeBarPosition(int) override {}
  void SetVolumeTargetButton(VolumeTarget) override {}
  void SetSpeedCaption(const std::string&) override {}
  void SetPlaylistPositionBar(int, int) override {}
  void SetPlaylistPositionBarPosition(int) override {}
  int FirstSelectedRow() const override { return -1; }
  void MarkJustPlayed() override {}
  void BringMainWindowToFront() override {}
  bool ScreenshotModeOn() const override { return false; }
  bool IsFullScreen() const override { return false; }
  void ShowOsd(const OsdPictures&) override {}
  void RepaintVideoBackground() override {}
};

// The members are built in the order they are declared, and each is handed references to ones
// above it, so reordering them would pass on objects not yet constructed. Destruction runs
// backwards: the hook goes first, the engine last.
struct Windows {
  SimulatedEngine engine;
  Playlist playlist;
  PositionBar bar;
  SubtitleDisplay subtitles;
  SilentPrompter prompter;
  NoView view;
  TForm2 list{playlist, prompter};
  TForm1 main{new QWidget, prompter};
  Player player{engine, playlist, bar, main, prompter};
  // The engine factory returns a null pointer; the only engine here is the simulated one given to
  // the player.
  Transport transport{player, subtitles, view, [] { return std::unique_ptr<MediaEngine>(); }};
  PlayerInputActions actions{main, list, transport, subtitles};
  HotKeyHook hook{actions, main};
};

// An application filter that does nothing: what any hook costs.
class EmptyFilter : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent*) override { return false; }
};

enum class Hook { None, Empty, Input };

void Deliver(benchmark::State& state, Hook hook) {
  Windows windows;
  // Shown before windowHandle() is read below, since a widget has no QWindow until its native
  // window is created.
  windows.main.show();
  EmptyFilter empty;
  if (hook == Hook::Empty) qApp->installEventFilter(&empty);
  windows.hook.SetHookAttached(hook == Hook::Input);
  QWindow* target = windows.main.windowHandle();
  // Both events live on the stack and are sent again in each iteration; sendEvent delivers
  // synchronously and does not take ownership.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QEvent update(QEvent::UpdateRequest);
  // One iteration is two deliveries, so a reported time covers the pair, not a single event.
  for (auto _ : state) {
    QApplication::sendEvent(target, &move);
    QApplication::sendEvent(target, &update);
  }
  // Qt ignores this when the filter was not installed, so the other two cases need no check.
  qApp->removeEventFilter(&empty);
}

void BM_EventsWithoutAHook(benchmark::State& state) { Deliver(state, Hook::None); }
BENCHMARK(BM_EventsWithoutAHook);

void BM_EventsWithAnEmptyHook(benchmark::State& state) { Deliver(state, Hook::Empty); }
BENCHMARK(BM_EventsWithAnEmptyHook);

// The time above the empty hook's is the input hook's own work; the time above no hook includes
// Qt's call to the filter.
void BM_EventsWithTheInputHook(benchmark::State& state) { Deliver(state, Hook::Input); }
BENCHMARK(BM_EventsWithTheInputHook);

}  // namespace
}  // namespace tandomo

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform while it is constructed. A value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
