#pragma once
// What the program does with its command line before any window exists: play,
// or start another copy of itself and end.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/registry_settings.h"  // VersionIsLower
#include "core/settings/settings.h"           // kProgramVersion

namespace tandomo {

// A process to start: the program and its arguments, each passed whole (no
// shell, no quoting, no splitting at blanks).
struct LaunchCommand {
  std::string Program;
  std::vector<std::string> Arguments;
  bool operator==(const LaunchCommand&) const = default;
};

struct StartupPlan {
  int StartDelayMs = 0;               // "-bs": 5 s, waited before anything else
  bool DeleteInstanceMarker = false;  // "-cd", "-new", "-reboot", a reset start
  // The first start of this version: the run starts from the default
  // settings (Tmp.cnf is not read, Tmp.m4u not restored), as a "-reboot" run
  // does, and still plays what its command line names.
  bool ResetSettings = false;
  // The reset comes from a store whose version could not be read, not from
  // a new version: the user's Tmp.cnf is kept aside and Tmp.m4u is restored.
  bool ResetFromDamage = false;
  std::optional<LaunchCommand> Launch;  // start this, then exit
  bool ExitAfterLaunch = false;         // true whenever Launch is set
};

struct StartupInputs {
  std::vector<std::string> Args;      // arguments 1..n (argument 0 excluded)
  std::string ExecutablePath;         // full path of the running executable
  std::string LastRunVersion;         // stored "TDVersion", empty when absent
  bool StoreDamaged = false;          // the store file that holds it cannot be read whole
  std::string RegisteredOpenCommand;  // default value of \TandomoFile\shell\Open\command
  std::function<bool(const std::string&)> FileExists;
};

// The folder of the executable with its trailing separator.
std::string ExecutableFolder(const std::string& executablePath);

// The installed executable named by a registered open command
// ("\"/path/tandomo\" \"%1\""): the text after the first character up to the
// next double quote.
std::string ExecutableOfOpenCommand(const std::string& command);

StartupPlan PlanStartup(const StartupInputs& in);

// Helpers for the switches, compared exactly and only in their positions.
bool FirstArgIs(const std::vector<std::string>& args, const char* sw);
bool SecondArgIs(const std::vector<std::string>& args, const char* sw);

}  // namespace tandomo
