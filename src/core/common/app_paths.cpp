#include "core/common/app_paths.h"

#include <sys/stat.h>
#include <sys/un.h>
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
  // The folder holds the player's local socket, whose address holds its
  // path: a folder too long for that is of no use.
  constexpr size_t kMaxFolderBytes = sizeof(sockaddr_un{}.sun_path) - sizeof("/player.sock");
  const auto usable = [](const std::string& folder) {
    return folder.size() <= kMaxFolderBytes && EnsureFolder(folder, true);
  };
  if (const std::string base = EnvOr("XDG_RUNTIME_DIR", ""); !base.empty()) {
    if (const std::string folder = base + "/tandomo"; usable(folder)) return folder;
  }
  // Without the session's runtime folder, or with a link or another user's
  // folder in its place: a folder in the user's own config folder, which no
  // other user can make first (as anyone can make a name in /tmp). Every
  // start of the user meets the others there.
  if (const std::string folder = ProgramConfigFolder() + "/run"; usable(folder)) return folder;
  // Last, a folder of this process alone, so that nobody else can reach its
  // marker and socket; it goes when the process ends.
  static const std::string own = [] {
    static std::string made = "/tmp/tandomo-" + std::to_string(::getuid()) + "-XXXXXX";
    if (::mkdtemp(made.data()) == nullptr) return std::string("/nonexistent/tandomo");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return made;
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
