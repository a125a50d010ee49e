#pragma once
// The playlist window's caption while a file plays: the display name, two
// spaces, then position and duration as H:mm:ss with the seconds truncated.

#include <string>

namespace tandomo {

// Tenths of a second as H:mm:ss ("0:01:05" for 650).
std::string ClockText(int tenths);

// displayName + "  " + ClockText(position) + "/" + ClockText(duration).
std::string PositionCaption(const std::string& displayName, int positionTenths, int durationTenths);

// The playlist window's caption at start: the main window's caption, " - ",
// "Tandomo v" and the version.
std::string InitialPlaylistCaption(const std::string& mainCaption);

}  // namespace tandomo
