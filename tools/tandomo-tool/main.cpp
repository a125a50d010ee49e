// tandomo-tool: the player's file operations from the command line.

#include <cstdio>
#include <map>
#include <string>

#include "command.h"

namespace tandomo::tool {

namespace {

// Keeps a table of sub-commands by name: RegisterCommand fills it, and main looks up its first
// argument there and returns that command's result as the exit status.
struct Command {
  const char* usage;
  CommandFn run;
};

std::map<std::string, Command>& Commands() {
  // Built on the first call, so commands can register during static initialisation, whatever the
  // order of the source files.
  static std::map<std::string, Command> commands;
  return commands;
}

int Usage() {
  std::fprintf(stderr, "usage:\n");
  for (const auto& [name, command] : Commands())
    std::fprintf(stderr, "  tandomo-tool %s\n", command.usage);
  return 2;
}

}  // namespace

bool RegisterCommand(const char* name, const char* usage, CommandFn run) {
  // A name registered twice keeps the later entry.
  Commands()[name] = Command{usage, run};
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tandomo-tool: %s\n", message.c_str());
  return 1;
}

}  // namespace tandomo::tool

int main(int argc, char** argv) {
  using namespace tandomo::tool;
  if (argc < 2) return Usage();
  const auto it = Commands().find(argv[1]);
  if (it == Commands().end()) return Usage();
  Args args(argv + 2, argv + argc);
  return it->second.run(args);
}
