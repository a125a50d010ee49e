#pragma once
// A fresh folder for one test, removed with everything in it at the end, and
// the XDG folders of the process pointed into it.

#include <string>
#include <string_view>

namespace tandomo::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(std::string_view name) const;
  // Writes bytes to path() + "/" + name (folders created) and returns the path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR into a TempDir for
// the lifetime of the object, and puts the old values back afterwards.
class ScopedXdgHome {
 public:
  ScopedXdgHome();
  ~ScopedXdgHome();
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string old_[3];
  bool had_[3] = {};
};

std::string ReadFileBytes(const std::string& path);
std::string MediaPath(std::string_view name);  // generated test media
std::string DataPath(std::string_view name);   // tests/data

}  // namespace tandomo::test
