/*
 * Turns a pointer place on the position bar into a bar value, and a bar value into the time text.
 */
#include "core/comfort/hover_time.h"

#include <algorithm>
#include <cstdio>

namespace tandomo {

int HoverPosition(int x, int width, int margin, int maximum) {
  const int span = width - 2 * margin;
  if (span <= 0 || maximum <= 0) return 0;
  // Needs 64 bits: 2500 pixels times 864000 units (a day) exceeds an int.
  const int64_t along = std::clamp(x - margin, 0, span);
  // Adding half the span rounds to the nearest value.
  return static_cast<int>((along * maximum + span / 2) / span);
}

std::string HoverTimeText(int position) {
  // 36650 gives 3665 seconds, shown as "1:01:05".
  const int seconds = std::max(position, 0) / 10;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace tandomo
