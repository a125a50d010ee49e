#pragma once
// The "Program Options" page: start-up, task bar, desktop mode and auto-save
// switches, the auto-save period, the skip time, the language, the external
// audio shift and file, the playlist font and the association check boxes.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/associations/association_boxes.h"
#include "core/text/dialog_texts.h"
#include "ui/options_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tandomo {

// The values the page shows when the dialog is shown and gives back when it
// is hidden.
struct ProgramOptions {
  bool ContinueOnStart = true;
  bool TaskbarScroll = true;
  bool ExtendedDesktopMode = false;
  bool AutoSaveEnabled = true;
  int32_t AutoSavePeriodMs = 3000;
  int32_t SkipSeconds = 0;
  int32_t ExternalAudioShiftMs = 0;  // the engine's shift; the field shows its opposite
  std::string ExternalAudioFile;
};

struct ProgramPageHooks {
  std::function<void(int32_t periodMs)> AutoSavePeriodChanged;  // Edit4Change
  std::function<void(int32_t seconds)> SkipSecondsChanged;      // Edit7Change
  std::function<void(int languageIndex)> LanguageChanged;       // runs LanguageChange
  // EditBtn6: the audio file dialog; the chosen file becomes the external
  // audio file. Returns the external audio file path afterwards.
  std::function<std::string()> ChooseExternalAudio;
  // EditBtn2: the playlist font dialog. Returns the font's face name after.
  std::function<std::string()> EditPlaylistFont;
};

class OptionsProgramPage : public OptionsPage {
 public:
  explicit OptionsProgramPage(QWidget* parent = nullptr);
  void SetHooks(ProgramPageHooks hooks) { hooks_ = std::move(hooks); }

  void Fill(const ProgramOptions& options);
  // The switches as the boxes show them; the audio shift only when the field
  // reads as a decimal integer (nothing otherwise).
  void Read(ProgramOptions& options, std::optional<int32_t>& shownAudioShift) const;
  void SetAssociations(const AssociationBoxes& boxes);
  AssociationBoxes Associations() const;
  void SetPlaylistFontName(const std::string& face);
  int LanguageIndex() const;
  void SetLanguageIndex(int index);
  void ApplyLanguage(int languageIndex);

  void EditBtn2BtnClick();  // "..." of the playlist font: the font dialog
  void EditBtn6BtnClick();  // "..." of the external audio: a file chosen

  // Controls, for tests.
  QCheckBox* continueBox() const { return continue_; }       // CheckBox8
  QCheckBox* scrollBox() const { return scroll_; }           // CheckBox10
  QCheckBox* extendedBox() const { return extended_; }       // CheckBox11
  QCheckBox* autoSaveBox() const { return autoSave_; }       // CheckBox9
  QLineEdit* periodEdit() const { return period_; }          // Edit4
  QLineEdit* skipEdit() const { return skip_; }              // Edit7
  QComboBox* languageList() const { return language_; }      // Language
  QLineEdit* audioShiftEdit() const { return audioShift_; }  // Edit8
  QLineEdit* audioFileEdit() const { return audioFile_; }    // EditBtn6
  QLineEdit* fontEdit() const { return font_; }              // EditBtn2
  QCheckBox* associationBox(int i) const { return associations_.at(static_cast<size_t>(i)); }
  QLabel* caption(OptionsText id) const;

 private:
  ProgramPageHooks hooks_;
  QCheckBox* continue_;
  QCheckBox* scroll_;
  QCheckBox* extended_;
  QCheckBox* autoSave_;
  QLineEdit* period_;
  QLineEdit* skip_;
  QComboBox* language_;
  QLineEdit* audioShift_;
  QLineEdit* audioFile_;
  QLineEdit* font_;
  std::array<QCheckBox*, 7> associations_{};
  std::array<QLabel*, kOptionsTextCount> captions_{};
};

}  // namespace tandomo
