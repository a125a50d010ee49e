#include "core/lifecycle/startup_plan.h"

#include <cstring>

namespace tandomo {

std::string ExecutableFolder(const std::string& executablePath) {
  const size_t slash = executablePath.rfind('/');
  if (slash == std::string::npos) return "./";
  return executablePath.substr(0, slash + 1);
}

std::string ExecutableOfOpenCommand(const std::string& command) {
  if (command.empty()) return {};
  const std::string rest = command.substr(1);
  return rest.substr(0, rest.find('"'));
}

bool FirstArgIs(const std::vector<std::string>& args, const char* sw) {
  return !args.empty() && args[0] == sw;
}

bool SecondArgIs(const std::vector<std::string>& args, const char* sw) {
  return args.size() >= 2 && args[1] == sw;
}

StartupPlan PlanStartup(const StartupInputs& in) {
  StartupPlan plan;
  const std::string own = in.ExecutablePath;
  if (FirstArgIs(in.Args, "-bs")) plan.StartDelayMs = 5000;

  if (FirstArgIs(in.Args, "-cd")) {
    // Launcher: start a copy that plays the own folder and saves nothing.
    plan.DeleteInstanceMarker = true;
    std::string program = own;
    if (VersionIsLower(kProgramVersion, in.LastRunVersion)) {
      const std::string installed = ExecutableOfOpenCommand(in.RegisteredOpenCommand);
      if (!installed.empty() && in.FileExists && in.FileExists(installed)) program = installed;
    }
    plan.Launch = LaunchCommand{program, {ExecutableFolder(own), "-/free"}};
    plan.ExitAfterLaunch = true;
    return plan;
  }

  if (!SecondArgIs(in.Args, "-/free") && VersionIsLower(in.LastRunVersion, kProgramVersion) &&
      !FirstArgIs(in.Args, "-reboot")) {
    // First run after an update: this run ignores the old settings file, as
    // a "-reboot" run does, without starting again, so that the files of the
    // command line are played.
    plan.ResetSettings = true;
    plan.ResetFromDamage = in.StoreDamaged;
    plan.DeleteInstanceMarker = true;
  }

  if (FirstArgIs(in.Args, "-new")) {
    plan.DeleteInstanceMarker = true;
    plan.Launch = LaunchCommand{own, {}};
    plan.ExitAfterLaunch = true;
    return plan;
  }

  if (FirstArgIs(in.Args, "-reboot")) plan.DeleteInstanceMarker = true;
  return plan;
}

}  // namespace tandomo
