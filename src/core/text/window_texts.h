#pragma once
// The captions, menu items and pop-up hints of the main and playlist windows
// (and the main window's tray menu) in their design form and in Ukrainian and
// Russian, as data. The windows keep the texts they show; applying a language
// assigns the forms of language 0 (Russian) or 1 (Ukrainian), any other index
// assigns nothing. Texts are UTF-8.

#include <optional>
#include <string>

namespace tandomo {

enum class WindowText {
  // Playlist window, popup menu of the list.
  Play1,
  Info1,
  AVITagEditor1,
  Delete1,
  SubTitles1,
  SubsEnabled1,
  SubShift1,
  LoadFile1,
  SubFontShift1,
  Screenshotmode1,
  Aspect1,
  Stetch1,
  LetterBox1,
  Crop1,
  DigitalZoom1,
  Up2,
  Lower1,
  PFP1,
  BS1,
  Desktopchange1,
  DeleteFromHDD1,
  Sort1,
  Clear1,
  FontEdit1,
  // Main window, tray menu items assigned directly.
  ShowPL1,
  MinimizeRestore1,
  StickPlaylist1,
  Exit1,
  // Main window hints.
  MainAddFolderHint,  // ImageButton7
  MainAddFilesHint,   // ImageButton1
  MainPreviousHint,   // ImageButton2
  MainNextHint,       // ImageButton3
  MainStopHint,       // ImageButton4
  MainPlayHint,       // ImageButton8
  MainPauseHint,      // ImageButton9
  ToggleOHint,        // ChangeLabel1
  ToggleVHint,        // ChangeLabel2
  ToggleKHint,        // ChangeLabel3
  ToggleSHint,        // ChangeLabel4
  TogglePHint,        // ChangeLabel5
  // Playlist window hints.
  ListDeleteHint,       // ImageButton4
  ListLoadHint,         // ImageButton6
  ListSaveHint,         // ImageButton5
  ListDesktopModeHint,  // ImageButton11
  ListFullScreenHint,   // ImageButton10
  ListOptionsHint,      // DsFancyButton1 "?"
  ListFiltersHint,      // DsFancyButton2
  ListColourHint,       // DsFancyButton4
  ListStripHint,        // CheckBox1 "MCV"
};
inline constexpr int kWindowTextCount = 49;

struct WindowTextForms {
  const char* Design;  // "" for hints, which have no design text
  const char* Ukrainian;
  const char* Russian;
};
const WindowTextForms& WindowTextFormsOf(WindowText id);

// The form of language 0 or 1; nothing for any other index.
std::optional<std::string> LanguageText(WindowText id, int languageIndex);

// The text after applying languageIndex to a control that shows current.
std::string AppliedText(WindowText id, int languageIndex, const std::string& current);

// The tray menu items and playlist buttons whose texts the copy step takes
// from another control after every language change.
enum class CopiedText {
  ListPreviousHint,    // from MainPreviousHint
  ListNextHint,        // from MainNextHint
  ListPlayHint,        // from MainPlayHint
  ListPauseHint,       // from MainPauseHint
  ListAddFolderHint,   // from MainAddFolderHint
  ListAddFilesHint,    // from MainAddFilesHint
  TrayPlay,            // from MainPlayHint (design "Play")
  TrayNext,            // from MainNextHint (design "Next Clip")
  TrayPause,           // from MainPauseHint (design "Pause")
  TrayPrevious,        // from MainPreviousHint (design "Previous Clip")
  TrayDesktopMode,     // from BS1 (design "BS (Desktop Mode)")
  TrayDesktopChange,   // from Desktopchange1 (design "Desktop Change")
  TrayScreenShotMode,  // from Screenshotmode1 (design "ScreenShot Mode")
};
inline constexpr int kCopiedTextCount = 13;

struct CopyRule {
  CopiedText Target;
  WindowText Source;
  const char* Design;
};
// The copy step in its order.
const CopyRule& CopyRuleOf(int step);

}  // namespace tandomo
