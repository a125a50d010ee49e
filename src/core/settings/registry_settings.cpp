/*
 * Maps the program's registry switches to Settings fields and back. Loading compares each stored
 * text with a fixed "0" or "1", and only Timer is parsed as a number, so only Timer can fail.
 * Saving writes the values one by one and returns at the first failed write, leaving the earlier
 * ones stored.
 */
#include "core/settings/registry_settings.h"

#include "core/settings/integer_text.h"

namespace tandomo {

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::ClassesRoot;
constexpr int32_t kDefaultAutoSaveMs = 3000;

// A missing value reads as "", so the comparison chosen by the caller sets the default: != "0"
// makes a switch on when absent, == "1" makes it off.
std::string Read(const KeyValueStore& store, std::string_view name) {
  return store.ReadString(kRoot, kProgramKey, name);
}

Status Write(KeyValueStore& store, std::string_view name, std::string_view value) {
  return store.WriteString(kRoot, kProgramKey, name, value);
}

const char* FlagText(bool on) { return on ? "1" : "0"; }

}  // namespace

bool VersionIsLower(std::string_view version, std::string_view than) {
  return version.compare(than) < 0;
}

Status LoadRegistrySettings(const KeyValueStore& store, Settings& settings) {
  settings.ContinueOnStart = Read(store, "Continue") != "0";
  settings.ExtendedDesktopMode = Read(store, "ExtendedBS") == "1";
  settings.TaskbarScroll = Read(store, "TaskbarScroll") != "0";

  // Set before parsing, because the error return below skips the final assignment of
  // AutoSaveEnabled.
  settings.AutoSavePeriodMs = 1;
  settings.AutoSaveEnabled = false;
  const std::string timer = Read(store, "Timer");
  if (timer.empty() || timer == "1") {
    settings.AutoSavePeriodMs = kDefaultAutoSaveMs;
  } else if (timer != "0") {
    Result<int32_t> period = ParseIntegerValue(timer);
    if (!period) return period.status();
    settings.AutoSavePeriodMs = *period;
  }
  // "500" gives 500 ms and on; "0" leaves the period at 1 and so off; "-5" is kept as the period
  // but is also off.
  settings.AutoSaveEnabled = settings.AutoSavePeriodMs > 1;
  return Status::Ok();
}

std::string ReadLastRunVersion(const KeyValueStore& store) { return Read(store, "TDVersion"); }

bool ReadPathUpdate(const KeyValueStore& store) { return Read(store, "Update") == "1"; }

Status WritePathUpdate(KeyValueStore& store, bool on) {
  return Write(store, "Update", FlagText(on));
}

Status SaveRegistrySettings(KeyValueStore& store, Settings& settings, bool desktopStart) {
  const std::string stored = ReadLastRunVersion(store);
  // A stored version that is equal or higher is left alone and copied into settings instead.
  if (VersionIsLower(stored, kProgramVersion)) {
    if (Status st = Write(store, "TDVersion", kProgramVersion); !st) return st;
    settings.LastRunVersion = kProgramVersion;
  } else {
    settings.LastRunVersion = stored;
  }
  if (Status st = Write(store, "Continue", FlagText(settings.ContinueOnStart)); !st) return st;
  if (!desktopStart) {
    if (Status st = Write(store, "ExtendedBS", FlagText(settings.ExtendedDesktopMode)); !st)
      return st;
  }
  if (Status st = Write(store, "TaskbarScroll", FlagText(settings.TaskbarScroll)); !st) return st;
  // Off is written as "0", not as its period of 1, because "1" would be read back as 3000 ms and
  // on.
  const std::string timer =
      settings.AutoSaveEnabled ? std::to_string(settings.AutoSavePeriodMs) : std::string("0");
  return Write(store, "Timer", timer);
}

}  // namespace tandomo
