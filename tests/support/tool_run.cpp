/*
 * Builds one shell command line from quoted arguments, sends both output streams to files in the
 * test's folder, and reads them back once the command has ended.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace tandomo::test {

namespace {

// Closes the quotes around each single quote and escapes it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args) {
  std::string command = Quoted(TANDOMO_TOOL_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  const std::string out = dir.File("tool.out"), err = dir.File("tool.err");
  command += " >" + Quoted(out) + " 2>" + Quoted(err);
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

}  // namespace tandomo::test
