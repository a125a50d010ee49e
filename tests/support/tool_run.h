#pragma once
// Runs tandomo-tool as a user runs it from a shell and keeps what it printed.

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo::test {

struct ToolRun {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string out;
  std::string err;
};

// The tool with args, each quoted for the shell; its output files are kept
// in dir.
ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args);

}  // namespace tandomo::test
