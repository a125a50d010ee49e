#include "core/settings/settings_store.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"
#include "core/common/damaged_file_copy.h"
#include "core/playlist/stream_address.h"
#include "core/settings/config_file.h"
#include "core/settings/integer_text.h"
#include "core/settings/registry_settings.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

// A desktop-playback run saves only once playback has passed 2 seconds.
constexpr int32_t kDesktopSaveMinimumUnits = 20;

// Exists and is not a folder.
bool FileExists(const std::string& path) {
  // The error_code form reports a failed lookup without throwing, and the answer is then false.
  // Links are followed, so a link to a folder does not count as a file.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Tmp.cnf is read only when it is a plain file: a pipe or a device of that
// name would block or never end.
bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SettingsStore::SettingsStore(std::string settingsFolder, StartArguments start,
                             KeyValueStore registry)
    : folder_(std::move(settingsFolder)),
      start_(std::move(start)),
      registry_(std::move(registry)) {}

// The executable's folder may come with its slash.
std::string SettingsStore::ConfigFilePath() const { return WithTrailingSlash(folder_) + "Tmp.cnf"; }
std::string SettingsStore::PlaylistFilePath() const {
  return WithTrailingSlash(folder_) + "Tmp.m4u";
}

// The version and the update flag come first so that a bad Timer cannot keep them from being read.
// The tandomo:: prefix is needed because this method hides the free function of the same name.
Status SettingsStore::LoadRegistrySettings() {
  settings_.LastRunVersion = ReadLastRunVersion(registry_);
  settings_.PathUpdate = ReadPathUpdate(registry_);
  return tandomo::LoadRegistrySettings(registry_, settings_);
}

Status SettingsStore::LoadConfigFile(const std::function<void()>& applied,
                                     const std::function<Status(const ResumeRequest&)>& reopen,
                                     Prompter& prompter) {
  // The owners get their values on every way out, and before the resume.
  // From then on the windows hold what the file said, and a save may write
  // them back.
  struct HandOver {
    const std::function<void()>& applied;
    bool& loaded;
    bool done = false;
    void operator()() {
      if (!done && applied) applied();
      done = true;
      loaded = true;
    }
    ~HandOver() { (*this)(); }
  } handOver{applied, configLoaded_};

  pendingSize_.reset();
  const std::string path = ConfigFilePath();
  if (start_.Reboot() || !IsPlainFile(path)) return Status::Ok();
  Result<std::vector<std::string>> read = ReadConfigLines(path);
  if (!read) return read.status();
  const ConfigLines lines(std::move(*read));
  // The lines after a bad number keep their defaults, and the next save
  // writes those: the file as it was is kept beside it first.
  const auto damaged = [&path](Status status) {
    (void)KeepDamagedCopy(path);
    return status;
  };

  PendingMainSize pending;
  Status lineStatus = ApplyConfigLines(lines, settings_, pending);
  if (pending.Width && pending.Height) pendingSize_ = PendingSize{*pending.Width, *pending.Height};
  if (!lineStatus) return damaged(lineStatus);
  handOver();

  if (!settings_.ContinueOnStart || !(start_.Empty() || start_.DesktopStart())) return Status::Ok();
  settings_.LastFile = lines.Line(25);
  // An address is resumed as it stands: whether it answers shows when it opens.
  if (settings_.LastFile.empty() ||
      !(IsStreamAddress(settings_.LastFile) || FileExists(settings_.LastFile)))
    return Status::Ok();

  ResumeRequest request;
  request.FilePath = settings_.LastFile;
  Result<int32_t> position = ParseIntegerValue(lines.Line(26));
  if (!position) return damaged(position.status());
  settings_.LastPosition = *position;
  request.StartPosition = *position;
  settings_.LastDisplayName = lines.Line(27);
  request.DisplayName = settings_.LastDisplayName;
  if (Status opened = reopen(request); !opened)
    prompter.ShowMessage(Texts().Text(Msg::MsgCannotOpenFile));
  Result<int32_t> index = ParseIntegerValue(lines.Line(28));
  if (!index) return damaged(index.status());
  settings_.CurrentIndex = *index;
  return Status::Ok();
}

Status SettingsStore::SaveAll(SettingsSource& source) {
  if (start_.FreeRun()) return Status::Ok();
  if (start_.DesktopStart() && source.PositionBarUnits() < kDesktopSaveMinimumUnits)
    return Status::Ok();
  source.CollectSettings(settings_);
  if (Status st = SaveRegistrySettings(registry_, settings_, start_.DesktopStart()); !st) return st;
  // What was never loaded is not written over: the windows do not hold it.
  if (!saveOnlyLoaded_ || playlistLoaded_) {
    if (Status st = source.SaveAutoPlaylist(PlaylistFilePath()); !st) return st;
  }
  if (saveOnlyLoaded_ && !configLoaded_) return Status::Ok();
  return WriteFileAtomically(ConfigFilePath(), FormatConfigText(settings_));
}

}  // namespace tandomo
