#pragma once
// The "Subtitle Options" page: the subtitle file, the time and font-size
// shifts, the label's three colours, its shadow offsets and glow widths, bold
// and italic. Every change takes effect at once on the subtitle display.

#include <QColor>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/common/text_encoding.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/dialog_texts.h"
#include "ui/options_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tandomo {

struct SubtitlePageHooks {
  // ResyncCues at the engine's current position.
  std::function<void()> ResyncCues;
  // The main window's resize event (LayoutMainWindow), which applies the
  // font shift.
  std::function<void()> Relayout;
  // The "Load File" command (LoadSubtitleFromMenu).
  std::function<void()> LoadFromMenu;
  // The label's look changed: repaint it.
  std::function<void()> LabelChanged;
  // The colour dialog, starting with a colour; nothing when cancelled.
  std::function<std::optional<QColor>(const QColor&)> ChooseColour;
  // The encoding the user forces for every subtitle file (nothing: decided
  // per file), kept in the store.
  std::function<void(std::optional<TextEncoding>)> ForceEncoding;
};

class OptionsSubtitlePage : public OptionsPage {
 public:
  enum class Colour { Font, Glow, Shadow };

  OptionsSubtitlePage(SubtitleDisplay& display, QWidget* parent = nullptr);
  void SetHooks(SubtitlePageHooks hooks) { hooks_ = std::move(hooks); }

  // On show: glow widths, bold and italic, the three colours, the shadow
  // offsets, from the label.
  void FillFromLabel();
  // On every page change: the time shift, the font shift and the file name.
  void RefreshShifts();
  void ApplyLanguage(int languageIndex);
  // The encoding of the current subtitle file, shown beside the file.
  void SetSubtitleEncodingText(const std::string& text);
  // The decided encoding of the loaded file shown, and the forced one chosen.
  void ShowEncoding(std::optional<TextEncoding> forced);

  // Button handlers.
  void EditBtn1BtnClick();  // "..." of the subtitle file: load one from the menu
  void ChooseColourFor(Colour colour);

  // Controls, for tests.
  QLineEdit* subtitleFileEdit() const { return file_; }    // EditBtn1
  QLineEdit* timeShiftEdit() const { return shift_; }      // Edit2
  QLineEdit* fontShiftEdit() const { return fontShift_; }  // Edit3
  QLineEdit* shadowXEdit() const { return shadowX_; }      // Edit5
  QLineEdit* shadowYEdit() const { return shadowY_; }      // Edit6
  QLineEdit* glowXEdit() const { return glowX_; }          // Edit9
  QLineEdit* glowYEdit() const { return glowY_; }          // Edit10
  QToolButton* boldButton() const { return bold_; }        // SpeedButton1
  QToolButton* italicButton() const { return italic_; }    // SpeedButton2
  QPushButton* colourBox(Colour colour) const { return colours_[static_cast<size_t>(colour)]; }
  QLabel* encodingLabel() const { return encoding_; }
  QComboBox* encodingChoice() const { return encodingChoice_; }
  QLabel* caption(OptionsText id) const;

 private:
  ColorValue& StyleColour(Colour colour);
  void ShowColour(Colour colour);

  SubtitleDisplay& display_;
  SubtitlePageHooks hooks_;
  QLineEdit* file_;
  QLineEdit* shift_;
  QLineEdit* fontShift_;
  QLineEdit* shadowX_;
  QLineEdit* shadowY_;
  QLineEdit* glowX_;
  QLineEdit* glowY_;
  QToolButton* bold_;
  QToolButton* italic_;
  std::array<QPushButton*, 3> colours_{};
  QLabel* encoding_;
  QComboBox* encodingChoice_;
  std::array<QLabel*, kOptionsTextCount> captions_{};
  bool filling_ = false;
};

}  // namespace tandomo
