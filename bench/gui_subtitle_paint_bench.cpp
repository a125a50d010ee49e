// Painting the subtitle panel over a 1280 x 720 frame: the same cue on every
// frame (the drawn label is reused) beside a new cue on every frame, and a
// cue of one 50 MB line as the tick hands it to the label and the first
// paint draws it (goal: within a frame, like any new cue).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "ui/subtitle_painter.h"

namespace tandomo {
namespace {

// Times the subtitle painter on an in-memory frame, with both benchmarks drawing the same label
// text and panel. The painter lives outside the timed loop, so what it keeps from one pass can
// serve the next; changing the text in each pass takes that away.
SubtitleLabel Label() {
  SubtitleLabel label;
  label.FontSize = SubtitleFontSizeFor(1280 * 720, 0);
  label.Text = "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0!\r\nSecond line of the cue";
  return label;
}

void BM_PaintSameCue(benchmark::State& state) {
  QImage frame(1280, 720, QImage::Format_RGB32);
  frame.fill(QColor(40, 80, 120));
  // The bottom 192 rows of the frame, 528 to 719.
  const QRect panel(0, 720 - 192, 1280, 192);
  const SubtitleLabel label = Label();
  SubtitlePainter painter;
  for (auto _ : state) {
    QPainter p(&frame);
    painter.Paint(p, panel, label, PanelFill::SeeThrough);
  }
}
BENCHMARK(BM_PaintSameCue)->Unit(benchmark::kMicrosecond);

void BM_PaintNewCue(benchmark::State& state) {
  QImage frame(1280, 720, QImage::Format_RGB32);
  frame.fill(QColor(40, 80, 120));
  const QRect panel(0, 720 - 192, 1280, 192);
  SubtitleLabel label = Label();
  const std::string text = label.Text;
  SubtitlePainter painter;
  int n = 0;
  for (auto _ : state) {
    // Built from the saved base text, so the cue ends in 0, then 1, then 2, and does not pile up
    // the earlier numbers.
    label.Text = text + std::to_string(n++);
    QPainter p(&frame);
    painter.Paint(p, panel, label, PanelFill::SeeThrough);
  }
}
BENCHMARK(BM_PaintNewCue)->Unit(benchmark::kMicrosecond);

void BM_PaintHugeCue(benchmark::State& state) {
  QImage frame(1280, 720, QImage::Format_RGB32);
  frame.fill(QColor(40, 80, 120));
  SubtitleTrack track;
  std::string text;
  text.reserve(50u << 20);
  while (text.size() < (50u << 20)) text += "\xcf\xf0\xe8\xe2\xe5\xf2 words ";
  track.Cues.push_back(SubtitleCue{0, 60000, std::move(text)});
  SubtitleDisplay display(track);
  display.Active = true;
  display.Panel = SubtitlePanel{true, 720 - 192, 1280, 192, PanelFill::SeeThrough};
  display.Label = Label();
  display.Label.Encoding = TextEncoding::Cp1251;
  for (auto _ : state) {
    display.Label.Text = " ";
    display.CueStep(EngineTime{10'000'000});  // 1 s into the cue
    SubtitlePainter painter;                  // nothing drawn before
    QPainter p(&frame);
    painter.Paint(p, display);
  }
}
BENCHMARK(BM_PaintHugeCue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandomo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
