#pragma once
// A save killed between creating its temporary file and renaming it leaves
// "<file>.XXXXXX" beside the file (the atomic writer's name: the file's name,
// a dot and six letters or digits). The player removes those of its own files
// at start, before it saves anything.

#include <span>
#include <string>
#include <string_view>

namespace tandomo {

// True when name is the atomic writer's temporary name for baseName.
bool IsAtomicTempName(std::string_view name, std::string_view baseName);

// Removes from folder the regular files of this user whose names are
// temporary names of the files named in baseNames; links, folders, other
// users' files and every other name stay. The count removed.
int RemoveStaleAtomicTemps(const std::string& folder, std::span<const std::string_view> baseNames);

}  // namespace tandomo

namespace tandomo {

// The player's own: Tmp.cnf, Tmp.m4u and the long paths beside it
// (Tmp.m4u.paths) in the settings folder, the store's
// root files (and the copies it keeps of damaged ones) in the store folder.
int RemoveKilledSaveTemps(const std::string& settingsFolder, const std::string& storeFolder);

// The tag backup's, TDavi.tag and TDavi.fil, in the program's data folder.
int RemoveKilledTagWriteTemps(const std::string& dataFolder);

}  // namespace tandomo
