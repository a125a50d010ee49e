#pragma once
// An X server of the test's own (Xvfb on a free display number, found with
// -displayfd), optionally with a window manager (openbox) and a tray host
// (trayer). While it lives, DISPLAY names it; the old value comes back and
// every process started here ends when it goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tandomo::test {

class PrivateDisplay {
 public:
  struct Options {
    bool WindowManager = false;
    bool TrayHost = false;
  };
  explicit PrivateDisplay(Options options);
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // False when a program is missing or the server did not come up; why()
  // then says which.
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  const std::string& name() const { return name_; }  // ":N"

 private:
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
