#pragma once
// The values the player keeps between runs. Fields 1 to 28 are the lines of
// Tmp.cnf in their order; the rest are the switches under the registry key
// \TandomoFile. Texts are bytes as the files hold them. Colours are 32-bit
// colour values (red in bits 0-7, green 8-15, blue 16-23; a set top bit names
// a system colour by the index in the low byte).
//
// The windows own these values while the program runs: the store hands them
// over after loading and collects them again before saving. A value that no
// window owns is written back as it was read.

#include <cstdint>
#include <string>

namespace tandomo {

inline constexpr const char* kProgramVersion = "6.175";
inline constexpr int kConfigLineCount = 28;

struct Settings {
  // Tmp.cnf, one line each, in this order.
  int32_t MainClientWidth = 386;                   // 1: tracked client width of the main window
  int32_t MainClientHeight = 275;                  // 2: tracked client height
  bool KeepSize = false;                           // 3: the K toggle
  int32_t SubtitleFontColor = 16777215;            // 4: white
  int32_t SubtitleGlowColor = 0;                   // 5: black
  int32_t SubtitleShadowColor = -2147483632;       // 6: system button-shadow colour
  int32_t SubtitleShadowX = 1;                     // 7: pixels
  int32_t SubtitleShadowY = 1;                     // 8
  int32_t LanguageIndex = 0;                       // 9: 0 Russian, 1 Ukrainian
  int32_t SkipSeconds = 0;                         // 10: forward time skip, seconds
  int32_t Volume = 4000;                           // 11: volume bar 0..8000
  int32_t SubtitleGlowX = 3;                       // 12: pixels
  int32_t SubtitleGlowY = 3;                       // 13
  bool SubtitleBold = true;                        // 14
  bool SubtitleItalic = false;                     // 15
  bool StickPlaylist = false;                      // 16: playlist docked right of the main window
  int32_t PlaylistWidth = 430;                     // 17: pixels
  int32_t PlaylistFontColor = -2147483640;         // 18: system window-text colour
  std::string PlaylistFontName = "Comic Sans MS";  // 19
  int32_t PlaylistFontSize = 12;                   // 20: points
  bool PlaylistFontBold = false;                   // 21
  bool PlaylistFontItalic = false;                 // 22
  bool PlaylistFontUnderline = false;              // 23
  bool PlaylistFontStrikeOut = false;              // 24
  // Resume point.
  std::string LastFile;         // 25: path of the current file, "" when none
  int32_t LastPosition = 0;     // 26: position in LastFile, position-bar units (100 ms)
  std::string LastDisplayName;  // 27: display name of LastFile
  int32_t CurrentIndex = 0;     // 28: current playlist entry

  // Registry switches under \TandomoFile of the class root.
  bool ContinueOnStart = true;       // "Continue"
  bool ExtendedDesktopMode = false;  // "ExtendedBS"
  bool TaskbarScroll = true;         // "TaskbarScroll"
  int32_t AutoSavePeriodMs = 3000;   // "Timer" (with AutoSaveEnabled; "0" when off)
  bool AutoSaveEnabled = true;
  std::string LastRunVersion;  // "TDVersion": version of the last run that saved
  bool PathUpdate = false;     // "Update"

  bool operator==(const Settings&) const = default;
};

}  // namespace tandomo
