#pragma once
// Folders the program keeps its files in, following the XDG base directories.

#include <string>

namespace tandomo {

// $XDG_CONFIG_HOME, else ~/.config.
std::string UserConfigHome();
// The program's folder in the user's config folder: <config>/tandomo.
std::string ProgramConfigFolder();
// The program's data folder (backups of tags and the like):
// $XDG_DATA_HOME/tandomo, else ~/.local/share/tandomo. Created on demand.
std::string ProgramDataFolder();
// $XDG_RUNTIME_DIR/tandomo (0700). Without XDG_RUNTIME_DIR, or when that path
// is taken by a link or by another user's folder, <config>/tandomo/run
// (0700); when that cannot be had either, a folder of this process alone
// under /tmp, removed when the process ends.
std::string ProgramRuntimeFolder();
// Where Tmp.cnf and Tmp.m4u live: beside the executable when that folder is
// writable, otherwise the program's config folder (created on demand).
std::string SettingsFolder(const std::string& executableDir);

// Creates the folder and its parents; true when it exists afterwards. A
// private folder must also be a real folder (not a link) owned by this user;
// its mode is then made 0700.
bool EnsureFolder(const std::string& path, bool privateToUser = false);

// path with a trailing separator appended when missing.
std::string WithTrailingSlash(const std::string& path);

}  // namespace tandomo
