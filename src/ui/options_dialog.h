#pragma once
// The options dialog: borderless, 485 x 306, a tab bar over three pages
// (information, program options, subtitle options), moved by dragging its
// pages and their labels. While it is shown the main and playlist windows
// are disabled and the hot keys are off, so it behaves as a modal dialog.

#include <QWidget>

#include <functional>
#include <optional>

#include "core/associations/association_boxes.h"
#include "core/common/result.h"
#include "core/subtitles/subtitle_display.h"
#include "ui/options_page_info.h"
#include "ui/options_page_program.h"
#include "ui/options_page_subtitles.h"

class QTabBar;

namespace tandomo {

struct OptionsHooks {
  // The hot-key handler: false while the dialog is shown, true again after.
  std::function<void(bool attached)> HotKeys;
  std::function<void(bool enabled)> EnableOtherWindows;
  // The options of page 2 as the program holds them (on show) and back (on
  // hide). ExternalAudioShiftChanged runs on hide when the shift field asks
  // for another shift (the new engine shift, the opposite of the field).
  std::function<ProgramOptions()> ReadOptions;
  std::function<void(const ProgramOptions&)> WriteOptions;
  std::function<void(int32_t shiftMs)> ExternalAudioShiftChanged;
  // The face name of the playlist font, shown on every page change.
  std::function<std::string()> PlaylistFontName;
  // The association boxes: read on show (the boxes it does not decide keep
  // the state given), written on hide. A failing write ends the hide steps.
  std::function<AssociationBoxes(AssociationBoxes current)> ReadAssociations;
  std::function<Status(const AssociationBoxes&)> WriteAssociations;
};

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  enum class Page { Info = 0, Program = 1, Subtitles = 2 };

  explicit TForm5(SubtitleDisplay& display, QWidget* parent = nullptr);

  void SetHooks(OptionsHooks hooks) { hooks_ = std::move(hooks); }
  OptionsInfoPage* infoPage() const { return info_; }
  OptionsProgramPage* programPage() const { return program_; }
  OptionsSubtitlePage* subtitlePage() const { return subtitles_; }
  QTabBar* tabBar() const { return tabs_; }

  // The playlist window's "?": visibility inverted, then page 1.
  void ToggleFromPlaylist();
  // The main window's caption button: page 2, then visibility inverted.
  void ToggleFromMainWindow();
  void SelectPage(Page page);
  Page currentPage() const;

  void FormShow();
  void FormHide();
  void TabControl1Change();  // another tab chosen: its page shown and refreshed
  // The start-up's pass: show and hide steps without showing the dialog.
  void RunShowAndHideOnce();
  void ApplyLanguage(int languageIndex);
  // Where the program cannot move its windows (Wayland) a drag is handed to
  // the compositor at the press instead.
  void SetDragByCompositor(bool on) { dragByCompositor_ = on; }
  // The subtitle page's encoding text.
  void SetSubtitleEncodingText(const std::string& text) {
    subtitles_->SetSubtitleEncodingText(text);
  }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InstallDrag(QWidget* page);
  void CloseFromPage();

  OptionsHooks hooks_;
  QTabBar* tabs_;
  OptionsInfoPage* info_;
  OptionsProgramPage* program_;
  OptionsSubtitlePage* subtitles_;
  bool centred_ = false;
  bool dragging_ = false;
  bool dragByCompositor_ = false;
  QPoint lastCursor_;
  bool shownSteps_ = false;  // FormShow ran and FormHide has not yet
};

}  // namespace tandomo
