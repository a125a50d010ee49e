#include "core/subtitles/subtitle_tick.h"

namespace tandomo {
namespace {

void Run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

void DSTrackBar1Timer(SubtitleDisplay& display, const TickInput& input, const TickDuties& duties) {
  try {
    display.FullScreenFontStep(input.Area);
    Run(duties.AudioDriftCheck);
    Run(duties.DelayedAudioStart);
    Run(duties.NamesOverlay);
    Run(duties.NameOverlayCount);
    display.PanelColourStep(input.Area);
    Run(duties.PositionReadouts);
    display.CueStep(input.Position);
    Run(duties.CounterBarAndErasing);
  } catch (...) {
    // A periodic tick swallows its errors; the next tick runs afresh.
  }
}

}  // namespace tandomo
