#pragma once
// The windows' fonts. The design names ("Comic Sans MS", "Times New Roman",
// "MS Sans Serif") are rarely installed on Linux; they are given substitutes
// that fontconfig finds (Liberation and DejaVu), while the names the user
// chose stay the names stored in the settings.

#include <QFont>

#include "core/settings/settings.h"

namespace tandomo {

// Registers the substitutes once per process.
void InstallFontSubstitutes();

// "MS Sans Serif", 13 pixels, bold.
QFont MainWindowFont();
// The playlist font of the settings (lines 19 to 24).
QFont PlaylistFontFrom(const Settings& settings);
void StorePlaylistFont(const QFont& font, Settings& settings);

}  // namespace tandomo
