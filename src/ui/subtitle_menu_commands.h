#pragma once
// The "SubTitles" submenu of the playlist window: "Subs Enabled", "Sub
// Shift", "Load File" and "Sub Font Shift", on the subtitle display. The
// dialogs are functions, so that tests can answer them.

#include <functional>
#include <optional>
#include <string>

#include "core/playback/media_engine.h"
#include "core/subtitles/subtitle_display.h"

class QWidget;

namespace tandomo {

class Prompter;

struct SubtitleMenuHooks {
  // An input box with its title, no prompt and a default text; what it
  // returns (Cancel returns the default).
  std::function<std::string(const std::string& title, const std::string& text)> AskText;
  // The subtitle file dialog (filter kSubtitleDialogFilter, the third entry
  // selected), starting with a file name ("" for none); nothing on Cancel.
  std::function<std::optional<std::string>(const std::string& start)> ChooseSubtitleFile;
  // Whether a media file is open, and its position.
  std::function<bool()> MediaOpen;
  std::function<EngineTime()> Position;
  // The main window's resize event (LayoutMainWindow).
  std::function<void()> Relayout;
  // The panel was shown or hidden: tick "Subs Enabled" and repaint.
  std::function<void(bool visible)> PanelChanged;
  // A completed SAMI read asks for Timer7.
  std::function<void()> StartTimer7;
};

// The standard input box and file dialog.
SubtitleMenuHooks StandardSubtitleDialogs(QWidget* parent, SubtitleMenuHooks hooks);

class SubtitleMenuCommands {
 public:
  SubtitleMenuCommands(SubtitleDisplay& display, Prompter& prompter, SubtitleMenuHooks hooks)
      : display_(display), prompter_(prompter), hooks_(std::move(hooks)) {}

  void SubsEnabled1Click();   // "Subs Enabled": the subtitle panel shown or hidden
  void SubShift1Click();      // "Sub Shift": asks for the cues' time shift
  void SubFontShift1Click();  // "Sub Font Shift": asks for the font size shift
  // "Load File"; false when the reader raised an error, which ends the
  // command with its message shown.
  bool LoadSubtitleFromMenu();

 private:
  SubtitleDisplay& display_;
  Prompter& prompter_;
  SubtitleMenuHooks hooks_;
};

}  // namespace tandomo
