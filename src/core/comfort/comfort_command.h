#pragma once
// The comfort commands the keys and the menus share.

namespace tandomo {

enum class ComfortCommand {
  AbLoopStep,  // set A, set B, clear
  AbLoopClear,
  FrameForward,  // while paused
  FrameBack,
  GoToTime,    // the small dialog
  DelayLater,  // the file's own audio 50 ms later
  DelayEarlier,
  BoostUp,  // above the volume bar's top, up to 150 %
  BoostDown,
  NightSound,  // on / off
  SaveFrame,   // in screenshot mode
};

}  // namespace tandomo
