#pragma once
// The switches under the program's key \TandomoFile of the class root, all
// string values:
//   Continue       ContinueOnStart      on unless "0"
//   ExtendedBS     ExtendedDesktopMode  on only if "1"
//   TaskbarScroll  TaskbarScroll        on unless "0"
//   Timer          AutoSavePeriodMs     "0": off (period 1 ms); "" or "1": 3000 ms;
//                                       otherwise the number (not a number is an
//                                       error); on when the period is above 1
//   TDVersion      LastRunVersion       version of the last run that saved
//   Update         PathUpdate           on only if "1"

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/settings/settings.h"
#include "core/store/key_value_store.h"

namespace tandomo {

inline constexpr const char* kProgramKey = "\\TandomoFile";

// Versions compare as plain byte strings ("6.2" is above "6.175"; "" is below
// every version).
bool VersionIsLower(std::string_view version, std::string_view than);

// Continue, ExtendedBS, TaskbarScroll and Timer in this order. A Timer value
// that is not a number stops with its conversion error; the period then stays
// at 1 ms with auto-save off.
Status LoadRegistrySettings(const KeyValueStore& store, Settings& settings);

// TDVersion.
std::string ReadLastRunVersion(const KeyValueStore& store);

bool ReadPathUpdate(const KeyValueStore& store);
Status WritePathUpdate(KeyValueStore& store, bool on);

// The registry part of a save, in its order: TDVersion (written as
// kProgramVersion when the stored text is lower), Continue, ExtendedBS (not
// in a "-bs" run), TaskbarScroll, Timer. Stops at the first failed write.
Status SaveRegistrySettings(KeyValueStore& store, Settings& settings, bool desktopStart);

}  // namespace tandomo
