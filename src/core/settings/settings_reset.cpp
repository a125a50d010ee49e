/*
 * Copies the two settings files, one after the other, to names that are still free beside them. A
 * missing file is skipped without an error. The first failure ends the run, and its error does not
 * name the copies already made.
 */
#include "core/settings/settings_reset.h"

#include <filesystem>
#include <system_error>

#include "core/common/app_paths.h"

namespace tandomo {

namespace {

namespace fs = std::filesystem;

// The link itself is looked at, so a dangling link also counts as taken.
bool NameTaken(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// "<path>.old", then "<path>.old.2", "<path>.old.3" ...; empty when a
// thousand are taken.
std::string FreeCopyName(const std::string& path) {
  std::string name = path + ".old";
  for (int n = 2; NameTaken(name); ++n) {
    // Reached with n = 1001 once ".old" and ".old.2" to ".old.1000" are all taken.
    if (n > 1000) return {};
    name = path + ".old." + std::to_string(n);
  }
  return name;
}

}  // namespace

Result<std::vector<std::string>> KeepSettingsAside(const std::string& folder) {
  std::vector<std::string> kept;
  for (const char* name : {"Tmp.cnf", "Tmp.m4u"}) {
    const std::string path = WithTrailingSlash(folder) + name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    const std::string copy = FreeCopyName(path);
    if (copy.empty()) return Error{ErrorCode::Io, "Cannot keep a copy of " + path};
    // With copy_options::none a file that appeared under this name since the check makes the copy
    // fail instead of being overwritten.
    if (!fs::copy_file(path, copy, fs::copy_options::none, ec))
      return Error{ErrorCode::Io,
                   "Cannot keep a copy of " + path + " as " + copy + ": " + ec.message()};
    kept.push_back(copy);
  }
  return kept;
}

}  // namespace tandomo
