#include "platform/terminal_output.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tandomo {

namespace {

// ALSA's error handler type (alsa/error.h), without the library's headers:
// libmpv links ALSA, so it is already in the process when it is there at all.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SetAlsaErrorHandler() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&DropAlsaMessage);
  // The library stays loaded: libmpv holds it, and NOLOAD only took a reference.
  dlclose(alsa);
}

}  // namespace

bool VerboseOutput() {
  static const bool verbose = [] {
    const char* value = std::getenv("TANDOMO_VERBOSE");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return verbose;
}

void QuietSoundLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (VerboseOutput()) return;
    // PipeWire's client warns about its missing configuration on every try.
    setenv("PIPEWIRE_DEBUG", "0", /*overwrite=*/0);
    SetAlsaErrorHandler();
  });
}

void ReportNoSoundDevice() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::fputs("tandomo: no sound device could be opened; playing without sound\n", stderr);
  });
}

}  // namespace tandomo
