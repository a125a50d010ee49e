#pragma once
// The position tick: the main window's handler of the position bar's timer,
// every 100 ms while the media plays. It runs nine steps in a fixed order; the
// subtitle steps are the display's own, the others belong to the external
// audio track and the transport and are handed in by the window (a step left
// empty is skipped).

#include <functional>

#include "core/playback/media_engine.h"
#include "core/subtitles/subtitle_display.h"

namespace tandomo {

struct TickInput {
  EngineTime Position = 0;  // the engine's current position at the tick
  VideoArea Area;
};

// The engine's part of the input: its current position and the native size
// of the picture (0 x 0 without video); the window gives the rest of the area.
TickInput TickInputFrom(const MediaEngine& engine, VideoArea area);

struct TickDuties {
  std::function<void()> AudioDriftCheck;       // 2: AudioTickDuties step 1
  std::function<void()> DelayedAudioStart;     // 3: AudioTickDuties step 2
  std::function<void()> NamesOverlay;          // 4: PositionTickDuties step 1
  std::function<void()> NameOverlayCount;      // 5: PositionTickDuties step 2
  std::function<void()> UpdateTimeDisplay;     // 7: the position read-outs
  std::function<void()> CounterBarAndErasing;  // 9: PositionTickDuties steps 4 and 5
};

// The steps in order: full-screen font size, audio drift check, delayed
// audio start, names overlay, names overlay count, panel colour, position
// read-outs, cue step, tick counter with playlist bar and erasing. An error
// in any step ends the tick quietly.
void DSTrackBar1Timer(SubtitleDisplay& display, const TickInput& input, const TickDuties& duties);

}  // namespace tandomo
