/*
 * Carries out one periodic subtitle tick. The playback position and video size are first gathered
 * from the engine into one input, which the tick then hands to the display's steps, running the
 * optional duties between them in a fixed order.
 */
#include "core/subtitles/subtitle_tick.h"

namespace tandomo {
namespace {

// An empty function is skipped, since calling it would throw and cost the tick its remaining
// steps.
void Run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

TickInput TickInputFrom(const MediaEngine& engine, VideoArea area) {
  int width = 0;
  int height = 0;
  if (!engine.GetNativeVideoSize(width, height)) width = height = 0;
  area.NativeWidth = width;
  area.NativeHeight = height;
  return {engine.GetCurrentPosition(), area};
}

void DSTrackBar1Timer(SubtitleDisplay& display, const TickInput& input, const TickDuties& duties) {
  try {
    display.FullScreenFontStep(input.Area);
    Run(duties.AudioDriftCheck);
    Run(duties.DelayedAudioStart);
    Run(duties.NamesOverlay);
    Run(duties.NameOverlayCount);
    display.PanelColourStep(input.Area);
    Run(duties.UpdateTimeDisplay);
    display.CueStep(input.Position);
    Run(duties.CounterBarAndErasing);
  } catch (...) {
    // A periodic tick swallows its errors; the next tick runs afresh.
  }
}

}  // namespace tandomo
