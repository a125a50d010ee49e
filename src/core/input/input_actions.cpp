/*
 * Works out the seek, volume and zoom steps shared by the input tables, reading the current value
 * from InputActions and sending the new one back.
 */
#include "core/input/input_actions.h"

#include <algorithm>

namespace tandomo {

int SeekStep(const InputActions& actions) {
  if (!actions.Paused()) return 50;
  return actions.ExternalAudioPlays() ? 10 : 1;
}

void StepSeek(InputActions& actions, int delta) {
  const int target = actions.Position() + delta;
  // A step that reaches or passes either end is not taken at all.
  if (target <= actions.PositionMin() || target >= actions.PositionMax()) return;
  actions.SeekTo(target);
  actions.SetPlaylistPositionBar(target);
}

void TimeSkip(InputActions& actions) {
  // Position-bar units are 100 ms, so a skip of 30 s adds 300.
  actions.SeekTo(actions.Position() + actions.SkipSeconds() * 10);
}

void ChangeVolumeClamped(InputActions& actions, int delta) {
  actions.SetVolumeBar(std::clamp(actions.VolumeBar() + delta, kVolumeBarMin, kVolumeBarLimit));
}

void StepZoom(InputActions& actions, int delta, int limit) {
  const int zoom = actions.DigitalZoom();
  // The int argument selects the other overload, so this does not recurse; an unchanged zoom sets
  // nothing.
  if (const int stepped = StepZoom(zoom, delta, limit); stepped != zoom) {
    actions.SetDigitalZoom(stepped);
  }
}

}  // namespace tandomo
