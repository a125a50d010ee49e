#pragma once
// The texts of the comfort features (recent files, the A-B loop, frame
// steps, go to a time, the sound controls, frame pictures, resume and
// hardware decoding on the options dialog), in their design form and in
// Ukrainian and Russian (UTF-8). Language 0 is Russian, 1 Ukrainian; any
// other index gives the design form.

#include <string>

namespace tandomo {

enum class ComfortText {
  RecentFiles,      // submenu
  RecentEmpty,      // its only item while nothing was played
  AbLoopSetA,       // the loop item before A is set
  AbLoopSetB,       // after A
  AbLoopClear,      // with both set
  GoToTime,         // menu item and the dialog's title
  GoToTimePrompt,   // the dialog's label
  GoToTimeInvalid,  // the box holds no time
  FrameForward,
  FrameBack,
  Sound,  // submenu of the sound controls
  AudioLater,
  AudioEarlier,
  AudioDelayNote,  // in the sound submenu's title: %1 the delay in ms
  LouderUp,
  LouderDown,
  VolumeBoostNote,  // likewise: %1 percent
  NightSound,
  SaveFrame,
  ComfortTab,   // the options dialog's page
  ResumeFiles,  // check box
  HwdecChoice,  // label of the choice
  HwdecOff,
  HwdecAutoSafe,
  FramesAsPng,  // check box
};
inline constexpr int kComfortTextCount = 25;

struct ComfortTextForms {
  const char* Design;
  const char* Ukrainian;
  const char* Russian;
};
const ComfortTextForms& ComfortTextFormsOf(ComfortText id);
// The form of the language (design form for an index other than 0 or 1).
std::string ComfortTextIn(ComfortText id, int languageIndex);

// The help page's paragraph on the comfort keys and the hover, in the
// language (design form for an index other than 0 or 1).
std::string ComfortKeysHelp(int languageIndex);

}  // namespace tandomo
