/*
 * Formats playback times and builds the playlist window's captions from them.
 */
#include "core/ui_layout/position_caption.h"

#include <cstdio>

#include "core/settings/settings.h"

namespace tandomo {

std::string ClockText(int tenths) {
  // Negative times show as 0:00:00.
  if (tenths < 0) tenths = 0;
  const int seconds = tenths / 10;
  char text[32];
  // Hours are not wrapped or padded: 36650 tenths are 3665 seconds, shown as 1:01:05.
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string PositionCaption(const std::string& displayName, int positionTenths,
                            int durationTenths) {
  return displayName + "  " + ClockText(positionTenths) + "/" + ClockText(durationTenths);
}

std::string InitialPlaylistCaption(const std::string& mainCaption) {
  return mainCaption + " - Tandomo v" + kProgramVersion;
}

}  // namespace tandomo
