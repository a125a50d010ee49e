#pragma once
// Loads the settings at start and saves them: the registry switches, the
// auto-saved playlist Tmp.m4u and Tmp.cnf. Every file is replaced atomically,
// so a failed save leaves the previous file whole; the caller ends the
// application when SaveAll fails.
//
// Use from the application:
//   SettingsStore store(SettingsFolder(exeDir), StartArguments{argv[1..]}, userStore);
//   Start, main window creation:
//     userStore.Check()                -> show its message once when damaged
//     store.LoadRegistrySettings()     -> failure is a start-up error
//     auto-save timer: period settings().AutoSavePeriodMs, running when
//     settings().AutoSaveEnabled
//   Start, playlist window creation:
//     store.LoadConfigFile(applied, reopen, prompter); applied hands
//     settings() and pendingSize() to the windows (volume bar, sizing,
//     language) before reopen opens the resume point (path, display name,
//     pending start position). Show the failure's message afterwards.
//   Auto-save tick, playlist close box, last step of the main window close:
//     if (!store.SaveAll(windows)) end the application.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/common/result.h"
#include "core/settings/settings.h"
#include "core/store/key_value_store.h"

namespace tandomo {

// The switches of the command line that the store looks at.
struct StartArguments {
  std::vector<std::string> arguments;  // arguments 1..n, without the program path
  // The first start of this version resets the settings without "-reboot"
  // on its command line.
  bool resetSettings = false;

  bool Empty() const { return arguments.empty(); }
  bool DesktopStart() const { return !arguments.empty() && arguments[0] == "-bs"; }
  // Tmp.cnf is not read: "-reboot" as the first argument, or a reset start.
  bool Reboot() const { return resetSettings || (!arguments.empty() && arguments[0] == "-reboot"); }
  bool FreeRun() const { return arguments.size() >= 2 && arguments[1] == "-/free"; }
};

// What the resume step asks the player to open.
struct ResumeRequest {
  std::string FilePath;        // LastFile (exists when asked)
  std::string DisplayName;     // LastDisplayName
  int32_t StartPosition = -1;  // pending start position, position-bar units
};

// The main window size read from lines 1 and 2; used by the first sizing
// after an open when KeepSize is on.
struct PendingSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The windows, seen from the store at save time.
class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  // Writes the current values of the windows into settings. Fields that no
  // window owns are to be left as they are.
  virtual void CollectSettings(Settings& settings) = 0;
  // Writes Tmp.m4u at path as a whole new file (written aside, then put in
  // place), or leaves it as it is when it already holds the current list.
  virtual Status SaveAutoPlaylist(const std::string& path) = 0;
  // The position bar, in position-bar units (100 ms).
  virtual int32_t PositionBarUnits() = 0;
};

class SettingsStore {
 public:
  // The settings files live in settingsFolder; the registry switches in the
  // user's key-value store.
  SettingsStore(std::string settingsFolder, StartArguments start, KeyValueStore registry);

  // Reads Continue, ExtendedBS, TaskbarScroll and Timer. A Timer value that is
  // not a number is an error ("'x' is not a valid integer value"); the values
  // read before it stay.
  Status LoadRegistrySettings();

  // Reads Tmp.cnf line by line (unless it is missing or the first argument is
  // "-reboot") and performs the resume step: when ContinueOnStart is on and
  // the command line is empty or starts with "-bs", and LastFile exists,
  // reopen is called with the resume point; when it fails, prompter shows
  // MsgCannotOpenFile and loading goes on. A line that should hold an integer
  // and does not stops loading with "'<line>' is not a valid integer value";
  // the values before it stay, and the file as it was is kept beside it as
  // "Tmp.cnf.corrupt" (".corrupt.N" when that is taken).
  // applied runs exactly once, when lines 1 to 24 have reached settings()
  // (or loading stopped before), and always before reopen.
  Status LoadConfigFile(const std::function<void()>& applied,
                        const std::function<Status(const ResumeRequest&)>& reopen,
                        Prompter& prompter);
  Status LoadConfigFile(const std::function<Status(const ResumeRequest&)>& reopen,
                        Prompter& prompter) {
    return LoadConfigFile({}, reopen, prompter);
  }

  // Collects the settings from source and writes, in this order, the
  // registry values, Tmp.m4u and Tmp.cnf. Writes nothing with "-/free" as the
  // second argument, nor in a "-bs" run before the position bar reaches 20.
  // Ok also when nothing was to be written.
  Status SaveAll(SettingsSource& source);

  // The player's saves: from now on SaveAll writes Tmp.cnf only once
  // LoadConfigFile has handed its values to the windows, and Tmp.m4u only
  // once PlaylistLoaded was called, so that a save early in a start (a
  // termination signal, the end of the session) leaves the files as they
  // were rather than writing the empty windows over them.
  void SaveOnlyWhatWasLoaded() { saveOnlyLoaded_ = true; }
  // The run's playlist is whole: Tmp.m4u read back (at the playlist
  // window's first paint), or the command line's files added in a start
  // that does not read it.
  void PlaylistLoaded() { playlistLoaded_ = true; }

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  const std::optional<PendingSize>& pendingSize() const { return pendingSize_; }
  void ClearPendingSize() { pendingSize_.reset(); }
  const StartArguments& start() const { return start_; }

  std::string ConfigFilePath() const;    // <folder>/Tmp.cnf
  std::string PlaylistFilePath() const;  // <folder>/Tmp.m4u
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  StartArguments start_;
  KeyValueStore registry_;
  Settings settings_;
  std::optional<PendingSize> pendingSize_;
  bool saveOnlyLoaded_ = false;
  bool configLoaded_ = false;
  bool playlistLoaded_ = false;
};

}  // namespace tandomo
