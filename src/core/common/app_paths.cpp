#include "core/common/app_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tandomo {

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  if (value != nullptr && value[0] == '/') return value;
  return fallback;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] != '\0' ? home : "/tmp";
}

}  // namespace

std::string WithTrailingSlash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}

bool EnsureFolder(const std::string& path, bool privateToUser) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!privateToUser) return std::filesystem::is_directory(path, ec);
  // A private folder must be a real folder of this user: a link, or a folder
  // someone else made first, is not made ours by changing its mode.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
    return false;
  return (info.st_mode & 07777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

std::string UserConfigHome() { return EnvOr("XDG_CONFIG_HOME", Home() + "/.config"); }

std::string ProgramConfigFolder() { return UserConfigHome() + "/tandomo"; }

std::string ProgramDataFolder() {
  const std::string folder = EnvOr("XDG_DATA_HOME", Home() + "/.local/share") + "/tandomo";
  EnsureFolder(folder);
  return folder;
}

std::string ProgramRuntimeFolder() {
  std::string base = EnvOr("XDG_RUNTIME_DIR", "");
  std::string folder =
      base.empty() ? "/tmp/tandomo-" + std::to_string(::getuid()) : base + "/tandomo";
  if (EnsureFolder(folder, true)) return folder;
  // Someone else's folder, or a link, stands where ours belongs: this process
  // keeps its marker and socket in a folder of its own, so a second start
  // does not find it, but nobody else can reach it either.
  static const std::string own = [] {
    std::string pattern = "/tmp/tandomo-" + std::to_string(::getuid()) + "-XXXXXX";
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/nonexistent/tandomo");
  }();
  return own;
}

std::string SettingsFolder(const std::string& executableDir) {
  if (!executableDir.empty() && ::access(executableDir.c_str(), W_OK) == 0) return executableDir;
  const std::string folder = ProgramConfigFolder();
  EnsureFolder(folder);
  return folder;
}

}  // namespace tandomo
