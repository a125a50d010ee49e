// A subtitle file whose one cue is a line of 50 MB, read and shown the way
// the player does it (the reader, the tick's cue step, the painter in the
// video area's paint): the GUI thread keeps answering while the cue is drawn.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <string>

#include "core/subtitles/subtitle_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"
#include "ui/subtitle_painter.h"

namespace tandomo {
namespace {

constexpr size_t kLineBytes = 50u << 20;
// What the GUI thread may take at most. A whole layout of the line took
// some 40 s; the bound leaves room for a loaded two-core machine running the
// sanitizers, where a cut cue still takes well under it.
constexpr int kAnswerMs = 1000;

// The video area: the picture, and the subtitle panel over it.
class VideoArea : public QWidget {
 public:
  explicit VideoArea(const SubtitleDisplay& display) : display_(display) {}
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 160));
    painter_.Paint(p, display_);
    ++paints;
  }

 private:
  const SubtitleDisplay& display_;
  SubtitlePainter painter_;
};

// One line of words and Cyrillic letters, as long as asked.
std::string LongLine(size_t bytes) {
  std::string line;
  line.reserve(bytes + 64);
  while (line.size() < bytes) line += "\xcf\xf0\xe8\xe2\xe5\xf2 lorem ipsum ";
  line.resize(bytes);
  return line;
}

TEST(HugeCue, AFiftyMegabyteLineLeavesTheGuiThreadAnswering) {
  test::EnsureQtApplication();
  const std::string line = LongLine(kLineBytes);
  struct Case {
    const char* name;
    const char* file;
    std::string head;
    SubtitleReader reader;
  };
  const Case cases[] = {
      {"SubRip", "film.srt", "1\r\n00:00:01,000 --> 00:00:59,000\r\n", LoadSubRip},
      {"SSA", "film.ssa",
       "[Script Info]\r\nTitle: x\r\n[Events]\r\n"
       "Dialogue: Marked=0,0:00:01.00,0:00:59.00,Default,,0000,0000,0000,,",
       LoadSsa},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File(c.file);
    std::ofstream(path, std::ios::binary) << c.head << line << "\r\n\r\n";

    SubtitleTrack track;
    SubtitleDisplay display(track);
    ASSERT_EQ(display.LoadSubtitleFile(path, c.reader).kind, SubtitleLoadResult::Kind::Completed);
    ASSERT_TRUE(display.Active);
    ASSERT_EQ(track.Cues.size(), 1u);
    ASSERT_GE(track.Cues[0].Text.size(), kLineBytes - 16) << "the reader lost the line";

    VideoArea area(display);
    area.resize(1280, 720);
    display.AnchorPanel(1280, 720);
    display.LayoutSubtitlePanel(720, int64_t{720} * 1280);
    area.show();

    // The position tick, ten times a second from 1 s on, and a heartbeat
    // that tells how long the GUI thread kept it waiting at most.
    EngineTime position = 10'000'000;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      display.CueStep(position);
      position += 1'000'000;
      area.update();
    });
    qint64 longestWait = 0;
    QElapsedTimer sinceBeat;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout,
                     [&] { longestWait = std::max(longestWait, sinceBeat.restart()); });
    tick.start(100);
    beat.start(10);
    sinceBeat.start();
    EXPECT_TRUE(test::WaitFor([&] { return area.paints >= 10; }, 120000)) << "too few paints";
    tick.stop();
    beat.stop();
    EXPECT_EQ(display.Label.Text.compare(0, 64, line, 0, 64), 0) << "the cue is not shown";
    EXPECT_LE(longestWait, kAnswerMs) << "the GUI thread stalled for " << longestWait << " ms";
  }
}

}  // namespace
}  // namespace tandomo
