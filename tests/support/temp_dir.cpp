/*
 * Gives a test its own folder under the system's temporary one and can point the XDG variables
 * into it. Paths are built by joining strings, and Write creates missing parent folders. Cleanup
 * runs in destructors, so it reports errors through an error_code that is then ignored.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tandomo::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tandomo-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may take write permission away; give it back so that removal works.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Changing permissions follows links, so a link is skipped to leave its target alone. A folder
    // gets its rights back before the iterator steps into it.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string file = File(name);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is closed on return, so the caller finds the bytes in the file.
  return file;
}

namespace {
const char* const kXdgNames[3] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
}

ScopedXdgHome::ScopedXdgHome() {
  for (int i = 0; i < 3; ++i) {
    if (const char* v = std::getenv(kXdgNames[i])) {
      had_[i] = true;
      old_[i] = v;
    }
    const std::string folder = dir_.File(kXdgNames[i]);
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    ::setenv(kXdgNames[i], folder.c_str(), 1);
  }
}

// The variables are restored before the member dir_ removes the folders they named.
ScopedXdgHome::~ScopedXdgHome() {
  for (int i = 0; i < 3; ++i) {
    if (had_[i])
      ::setenv(kXdgNames[i], old_[i].c_str(), 1);
    else
      ::unsetenv(kXdgNames[i]);
  }
}

// A file that cannot be opened reads as "", like an empty one.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MediaPath(std::string_view name) {
  return std::string(TANDOMO_TEST_MEDIA_DIR) + "/" + std::string(name);
}

std::string DataPath(std::string_view name) {
  return std::string(TANDOMO_TEST_DATA_DIR) + "/" + std::string(name);
}

}  // namespace tandomo::test
