#pragma once
// An X server of the test's own (Xvfb on a free display number, found with
// -displayfd), optionally with a window manager (openbox) and a tray host
// (trayer). While it lives, DISPLAY names it; the old value comes back and
// every process started here ends when it goes. The one way a test starts an
// X server.
//
// Servers started side by side race for the free numbers ("server already
// running"): a start that does not give a server that answers, with its
// clients up, is ended and tried again.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tandomo::test {

class PrivateDisplay {
 public:
  struct Options {
    bool WindowManager = false;
    bool TrayHost = false;
    std::string Screen = "1024x768x24";
  };
  explicit PrivateDisplay(Options options);
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // False when a program is missing or no start of the server and its
  // clients succeeded; why() then says which, with the server's own words.
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  const std::string& name() const { return name_; }  // ":N"

 private:
  // One start of the server and its clients: "" when all came up, else why not.
  std::string Start(const Options& options);
  void EndChildren();
  pid_t Spawn(const std::vector<std::string>& args);
  bool WaitForClient(const std::string& name);

  std::vector<pid_t> children_;
  std::string name_;
  std::string oldDisplay_;
  bool hadDisplay_ = false;
  bool ok_ = false;
  std::string why_;
};

// Output of a shell command (stderr dropped).
std::string ShellOutput(const std::string& command);

}  // namespace tandomo::test
