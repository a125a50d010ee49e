/*
 * Deletes temporary files left by saves that never reached their rename. The two functions at the
 * end supply folders and base names; RemoveStaleAtomicTemps scans a folder, matches names with
 * IsAtomicTempName and checks type and owner before unlinking. Age is not looked at, so this must
 * run while no save is under way. Failures are passed over and only lower the count.
 */
#include "core/common/stale_temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandomo {

namespace {

// mkstemp's letters.
bool IsTempLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

constexpr size_t kTempLetters = 6;

}  // namespace

bool IsAtomicTempName(std::string_view name, std::string_view baseName) {
  // The length test comes first and makes the index of the dot valid. For "Tmp.cnf" a match has 7
  // + 1 + 6 = 14 characters, so "Tmp.cnf.corrupt" with 15 is left alone.
  if (baseName.empty() || name.size() != baseName.size() + 1 + kTempLetters) return false;
  if (name.substr(0, baseName.size()) != baseName || name[baseName.size()] != '.') return false;
  for (char c : name.substr(baseName.size() + 1)) {
    if (!IsTempLetter(c)) return false;
  }
  return true;
}

int RemoveStaleAtomicTemps(const std::string& folder, std::span<const std::string_view> baseNames) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  // fdopendir takes over dirFd only on success, after which closedir closes it; on failure it must
  // be closed here.
  if (dir == nullptr) {
    ::close(dirFd);
    return 0;
  }
  int removed = 0;
  const uid_t me = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    bool ours = false;
    for (const std::string_view base : baseNames) ours = ours || IsAtomicTempName(name, base);
    if (!ours) continue;
    struct stat info {};
    // Not following links makes info describe the link itself, which the regular-file test then
    // refuses.
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != me) continue;
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace tandomo

namespace tandomo {

int RemoveKilledSaveTemps(const std::string& settingsFolder, const std::string& storeFolder) {
  // The ".corrupt" copy is listed by itself because a temporary name is matched against the full
  // base name before its last dot.
  constexpr std::string_view kSettingsFiles[] = {"Tmp.cnf", "Tmp.m4u", "Tmp.m4u.paths",
                                                 "Tmp.cnf.corrupt"};
  constexpr std::string_view kStoreFiles[] = {"current-user.reg", "classes-root.reg",
                                              "current-user.reg.corrupt",
                                              "classes-root.reg.corrupt"};
  return RemoveStaleAtomicTemps(settingsFolder, kSettingsFiles) +
         RemoveStaleAtomicTemps(storeFolder, kStoreFiles);
}

int RemoveKilledTagWriteTemps(const std::string& dataFolder) {
  constexpr std::string_view kBackupFiles[] = {"TDavi.tag", "TDavi.fil"};
  return RemoveStaleAtomicTemps(dataFolder, kBackupFiles);
}

}  // namespace tandomo
