/*
 * Finds a vendor library by trying file names in order, looks up its two entry points and keeps
 * one of them as a function pointer. Initialise has to succeed before CurrentCode can reach the
 * library.
 */
#include "platform/remote_library_source.h"

#include <dlfcn.h>

#include <utility>

namespace tandomo {

namespace {

const char* const kLibraryNames[] = {"avertv32", "avertv2k"};

}  // namespace

RemoteLibrarySource::RemoteLibrarySource(std::string programFolder)
    : programFolder_(std::move(programFolder)) {}

std::vector<std::string> RemoteLibrarySource::Candidates() const {
  std::vector<std::string> files;
  for (const char* name : kLibraryNames) {
    // With the folder "/opt/tv" the order is /opt/tv/libavertv32.so, libavertv32.so,
    // /opt/tv/libavertv2k.so, libavertv2k.so.
    const std::string file = std::string("lib") + name + ".so";
    if (!programFolder_.empty()) {
      std::string inFolder = programFolder_;
      if (inFolder.back() != '/') inFolder += '/';
      files.push_back(inFolder + file);
    }
    // A bare name is searched on the system's library path.
    files.push_back(file);
  }
  return files;
}

std::optional<int32_t> RemoteLibrarySource::Initialise() {
  // A failed first try counts too: init_ is still empty then, so later calls return nullopt
  // without searching again.
  if (tried_) return init_;
  tried_ = true;
  void* library = nullptr;
  for (const std::string& file : Candidates()) {
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
  }
  if (library == nullptr) return std::nullopt;
  // The library stays loaded for the life of the program.
  auto hwInit = reinterpret_cast<Entry>(dlsym(library, "AVER_HWInit"));
  auto getRemoteData = reinterpret_cast<Entry>(dlsym(library, "AVER_GetRemoteData"));
  if (hwInit == nullptr || getRemoteData == nullptr) return std::nullopt;
  // Set only when both entry points exist; until then CurrentCode answers -1.
  getRemoteData_ = getRemoteData;
  init_ = hwInit();
  return init_;
}

int32_t RemoteLibrarySource::CurrentCode() { return getRemoteData_ ? getRemoteData_() : -1; }

}  // namespace tandomo
