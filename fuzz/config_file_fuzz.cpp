// Tmp.cnf as the player loads it at start, resume step included. Besides not
// crashing: the settings the load leaves, saved and loaded again, come back
// the same, and the resume request names an existing file.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/settings/config_file.h"
#include "core/settings/settings_store.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class SilentPrompter : public tandomo::Prompter {
 public:
  void ShowMessage(const std::string&) override { ++messages; }
  bool AskYesNo(const std::string&) override { return false; }
  int messages = 0;
};

// Two folders in memory where the system has it, removed at exit.
struct Folders {
  std::string root = Make();
  std::string first = root + "/first";
  std::string second = root + "/second";
  Folders() {
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
  }
  ~Folders() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  static std::string Make() {
    std::string pattern = "/dev/shm/tandomo-cnf-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
    pattern = "/tmp/tandomo-cnf-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }
};

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out));
}

struct Loaded {
  tandomo::Settings settings;
  tandomo::Status status = tandomo::Status::Ok();
  int reopens = 0;
};

// The last byte of the input decides whether reopening the resume point
// works, so both ways are taken.
Loaded Load(const std::string& folder, bool reopenWorks) {
  using namespace tandomo;
  SettingsStore store(folder, StartArguments{}, KeyValueStore(folder + "/store"));
  SilentPrompter prompter;
  Loaded loaded;
  loaded.status = store.LoadConfigFile(
      [&](const ResumeRequest& request) -> Status {
        ++loaded.reopens;
        Check(!request.FilePath.empty() && std::filesystem::exists(request.FilePath));
        if (reopenWorks) return Status::Ok();
        return Error{ErrorCode::CannotOpen, "cannot open"};
      },
      prompter);
  Check(prompter.messages == (loaded.reopens > 0 && !reopenWorks ? 1 : 0));
  loaded.settings = store.settings();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  static const Folders folders;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool reopenWorks = size > 0 && (data[size - 1] & 1) != 0;

  WriteFile(folders.first + "/Tmp.cnf", input);
  const Loaded first = Load(folders.first, reopenWorks);
  Check(first.reopens <= 1);

  // What was loaded is what the next save writes; loading that gives the same
  // settings, and the whole file is read this time.
  const std::string saved = FormatConfigText(first.settings);
  WriteFile(folders.second + "/Tmp.cnf", saved);
  const Loaded second = Load(folders.second, reopenWorks);
  Check(second.status.ok());
  Check(second.settings == first.settings);
  Check(FormatConfigText(second.settings) == saved);
  return 0;
}
