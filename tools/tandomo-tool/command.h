#pragma once
// Sub-commands of tandomo-tool register themselves by name.

#include <string>
#include <vector>

namespace tandomo::tool {

using Args = std::vector<std::string>;  // the arguments after the command name
using CommandFn = int (*)(const Args& args);

bool RegisterCommand(const char* name, const char* usage, CommandFn run);

// Prints "tandomo-tool: <message>" on stderr and returns the failure status.
int Fail(const std::string& message);

}  // namespace tandomo::tool
