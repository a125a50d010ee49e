#pragma once
// Connects the options dialog, the file-name and tag editor and the subtitle
// menu to the rest of the program, and the language change that sets every
// window's texts.

#include <functional>
#include <memory>

#include "core/associations/association_boxes.h"
#include "core/common/prompter.h"
#include "core/playback/media_engine.h"
#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playback/transport.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/window_texts.h"
#include "ui/subtitle_menu_commands.h"

namespace tandomo {

class TForm1;
class TForm2;
class TForm3;
class TForm5;
class TForm6;

struct DialogsContext {
  TForm1* Main = nullptr;
  TForm2* PlaylistWindow = nullptr;
  TForm3* Filters = nullptr;
  TForm5* Options = nullptr;
  TForm6* Editor = nullptr;
  Playlist* List = nullptr;
  Settings* Values = nullptr;  // the settings store's values
  Player* Playback = nullptr;
  Transport* Controls = nullptr;
  MediaEngine* Engine = nullptr;
  PositionBar* Bar = nullptr;
  SubtitleDisplay* Subtitles = nullptr;
  Prompter* Prompts = nullptr;
  KeyValueStore* Store = nullptr;  // the user's store: the forced subtitle encoding
  // The auto-save timer: on or off with its period.
  std::function<void(bool on, int periodMs)> AutoSave;
  std::function<void()> StartTimer7;
  std::function<void()> RepaintVideo;
  // The association check boxes (ReadAssociations, WriteAssociations);
  // unset, the boxes keep what they show.
  std::function<AssociationBoxes(AssociationBoxes current)> ReadAssociations;
  std::function<Status(const AssociationBoxes&)> WriteAssociations;
  // The tray menu's items that the copy step of a language change sets
  // (TrayPlay ... TrayScreenShotMode); unset until the tray menu exists.
  std::function<void(CopiedText target, const std::string& text)> SetTrayText;
  std::function<void(int languageIndex)> ApplyTrayLanguage;
  // The hot-key hook of the main window (attached = true); unset until the
  // input handling provides it.
  std::function<void(bool attached)> HotKeys;
};

class DialogsWiring {
 public:
  explicit DialogsWiring(DialogsContext context);

  // The language list's index applied to the message texts and every
  // window, then the copy step.
  void LanguageChange();
  // The start-up step: the dialog's show and hide steps and the language
  // change, without showing the dialog.
  void StartupPass();
  // The submenu's commands.
  SubtitleMenuCommands& subtitleCommands() { return *subtitleCommands_; }

 private:
  void ConnectOptions();
  void ConnectEditor();
  void EnableOtherWindows(bool enabled);

  DialogsContext c_;
  std::unique_ptr<SubtitleMenuCommands> subtitleCommands_;
  int resumePosition_ = -1;  // kept while the editor has the file released
};

}  // namespace tandomo
