#pragma once
// The comfort features wired to the player: files resume where they were
// left, the recent files, the position bar's hover with its preview, the
// A-B loop, frame steps, go to a time, the sound controls and the frame save
// from the keyboard and the menus, and the options page's switches.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "core/comfort/ab_loop.h"
#include "core/comfort/comfort_command.h"
#include "core/comfort/comfort_settings.h"
#include "core/comfort/file_resume.h"
#include "core/comfort/recent_files.h"
#include "core/playback/file_memory.h"
#include "core/playback/player.h"
#include "core/store/key_value_store.h"
#include "ui/options_page_comfort.h"

class QAction;
class QMenu;

namespace tandomo {

class ComfortMenu;
class MediaEngine;
class PositionHover;
class PreviewMaker;
class TForm1;
class Transport;

struct ComfortParts {
  TForm1& Main;
  MediaEngine& Engine;
  Player& ThePlayer;
  Transport& TheTransport;
  std::string ConfigFolder;  // the recent files' list lies here
  FileMemory& Memory;        // loaded; the resume point joins its records
  KeyValueStore Store;       // the comfort settings
  std::function<int()> LanguageIndex;
  std::function<bool()> ScreenshotModeOn;
  std::function<void(bool png)> SaveFrame;
  // One position tick by hand (the bar and the time labels after a step
  // while paused).
  std::function<void()> RefreshPosition;
  // A recent file chosen: added to the playlist and played.
  std::function<void(const std::string& path)> OpenRecent;
  std::function<void(const std::string& message)> ShowMessage;
  // Hardware decoding as the playback setting of the stage pages.
  std::function<std::string()> ReadHwdec;
  std::function<void(const std::string& value)> WriteHwdec;
};

class ComfortWiring : public QObject {
 public:
  explicit ComfortWiring(ComfortParts parts);
  ~ComfortWiring() override;

  // The open's hooks with the resume and the recent list added.
  OpenHooks WithComfortHooks(OpenHooks hooks);
  // The comfort items in menu before the item before (null: at the end; the
  // playlist popup at its end, the tray menu after its playback group).
  void AddMenuItems(QMenu* menu, QAction* before = nullptr);
  void Run(ComfortCommand command);
  // At the close: the file playing keeps its position.
  void KeepCurrentPosition();

  ComfortOptions ReadOptions() const;
  void WriteOptions(const ComfortOptions& options);

  const AbLoop& loop() const { return loop_; }
  const RecentFiles& recent() const { return recent_; }
  PositionHover* hover() const { return hover_; }

 private:
  void StepLoop();
  void GoToTime();
  void FileStarted(const std::string& path);
  int Language() const { return parts_.LanguageIndex ? parts_.LanguageIndex() : -1; }

  ComfortParts parts_;
  ComfortSettings settings_;
  FileResume resume_;
  RecentFiles recent_;
  AbLoop loop_;
  std::vector<ComfortMenu*> menus_;
  PositionHover* hover_ = nullptr;
  std::unique_ptr<PreviewMaker> preview_;
};

}  // namespace tandomo
