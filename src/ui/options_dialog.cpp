/*
 * Runs a frameless, fixed-size options window with three pages under a tab bar. Showing it loads
 * the current options into the pages and switches the hot keys and the other windows off; hiding
 * it writes the options back and switches both on again. The flag shownSteps_ pairs these two
 * halves, so each runs once per opening. The outside world is reached through hooks, and each hook
 * is tested before its call because it may be empty.
 */
#include "ui/options_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>

#include "core/text/ui_text_catalogue.h"
#include "ui/window_move.h"

namespace tandomo {

namespace {

constexpr int kClientWidth = 485;
constexpr int kClientHeight = 306;
constexpr int kPageTop = 24;
constexpr char kInfoTabCaption[] = "Information";

}  // namespace

TForm5::TForm5(SubtitleDisplay& display, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("TForm5");
  setWindowTitle(QString::fromStdString(Texts().Text(Msg::TextOptionsTitle)));
  setFixedSize(kClientWidth, kClientHeight);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControl1");
  tabs_->addTab(QString::fromUtf8(kInfoTabCaption));
  tabs_->addTab(QString::fromUtf8(TextFormsOf(OptionsText::ProgramTab).Design));
  tabs_->addTab(QString::fromUtf8(TextFormsOf(OptionsText::SubtitleTab).Design));
  tabs_->setGeometry(0, 0, kClientWidth, kPageTop);
  tabs_->setExpanding(false);

  info_ = new OptionsInfoPage(this);
  program_ = new OptionsProgramPage(this);
  subtitles_ = new OptionsSubtitlePage(display, this);
  for (OptionsPage* page : std::initializer_list<OptionsPage*>{info_, program_, subtitles_}) {
    page->move(4, kPageTop);
    InstallDrag(page);
    connect(page->closeButton(), &QPushButton::clicked, this, [this] { CloseFromPage(); });
  }
  connect(tabs_, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
  // FormCreate: page 1 on top, the first language.
  SelectPage(Page::Info);
  // Signals are blocked so that preselecting the first language does not look like a choice by the
  // user.
  program_->languageList()->blockSignals(true);
  program_->languageList()->setCurrentIndex(0);
  program_->languageList()->blockSignals(false);
}

// Watches the page and the labels it holds at this moment, at any depth; labels created later are
// not covered.
void TForm5::InstallDrag(QWidget* page) {
  page->installEventFilter(this);
  for (QLabel* label : page->findChildren<QLabel*>()) label->installEventFilter(this);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Handed to the compositor, the drag is no longer the dialog's.
      dragging_ = !(dragByCompositor_ && StartCompositorMove(*this));
      lastCursor_ = QCursor::pos();
      break;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      break;
    case QEvent::MouseMove: {
      const QPoint now = QCursor::pos();
      // Moves by the cursor's step since the last event: a window at (100, 50) goes to (110, 45)
      // when the cursor goes from (300, 200) to (310, 195). Global positions are used because
      // widget coordinates shift with the window.
      if (dragging_ && !dragByCompositor_) move(pos() + (now - lastCursor_));
      lastCursor_ = now;
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

TForm5::Page TForm5::currentPage() const { return static_cast<Page>(tabs_->currentIndex()); }

void TForm5::SelectPage(Page page) {
  const int index = static_cast<int>(page);
  if (tabs_->currentIndex() == index) {
    // Selecting a page always runs the page change.
    TabControl1Change();
    return;
  }
  tabs_->setCurrentIndex(index);
}

// The tab index doubles as the index into pages, so both must keep the same order. With no current
// tab (-1) all three pages are hidden.
void TForm5::TabControl1Change() {
  OptionsPage* pages[] = {info_, program_, subtitles_};
  const int current = tabs_->currentIndex();
  for (int i = 0; i < 3; ++i) pages[i]->setVisible(i == current);
  if (current >= 0 && current < 3) pages[current]->raise();
  subtitles_->RefreshShifts();
  if (hooks_.PlaylistFontName) program_->SetPlaylistFontName(hooks_.PlaylistFontName());
}

void TForm5::ToggleFromPlaylist() {
  setVisible(!isVisible());
  SelectPage(Page::Info);
}

void TForm5::ToggleFromMainWindow() {
  SelectPage(Page::Program);
  setVisible(!isVisible());
}

// When the hide then runs FormHide, the other windows are enabled a second time, so the hook has
// to accept a repeated true.
void TForm5::CloseFromPage() {
  if (hooks_.EnableOtherWindows) hooks_.EnableOtherWindows(true);
  hide();
}

void TForm5::FormShow() {
  shownSteps_ = true;
  subtitles_->FillFromLabel();
  if (hooks_.ReadOptions) program_->Fill(hooks_.ReadOptions());
  if (hooks_.HotKeys) hooks_.HotKeys(false);
  if (hooks_.EnableOtherWindows) hooks_.EnableOtherWindows(false);
  if (hooks_.ReadAssociations)
    program_->SetAssociations(hooks_.ReadAssociations(program_->Associations()));
}

void TForm5::FormHide() {
  shownSteps_ = false;
  ProgramOptions options;
  // Starting from the current options keeps the values of fields that the page does not write.
  if (hooks_.ReadOptions) options = hooks_.ReadOptions();
  std::optional<int32_t> shown;
  program_->Read(options, shown);
  // The page shows the shift with the opposite sign: a stored 250 appears as -250 and counts as
  // unchanged, while an entered 300 is stored as -300. The comparison is done in 64 bits and
  // INT32_MIN becomes INT32_MAX, because negating INT32_MIN overflows 32 bits.
  if (shown && *shown != -static_cast<int64_t>(options.ExternalAudioShiftMs)) {
    options.ExternalAudioShiftMs = *shown == INT32_MIN ? INT32_MAX : -*shown;
    if (hooks_.ExternalAudioShiftChanged)
      hooks_.ExternalAudioShiftChanged(options.ExternalAudioShiftMs);
  }
  // Written after the shift is settled, so the saved options include the new value.
  if (hooks_.WriteOptions) hooks_.WriteOptions(options);
  if (hooks_.HotKeys) hooks_.HotKeys(true);
  if (hooks_.EnableOtherWindows) hooks_.EnableOtherWindows(true);
  if (hooks_.WriteAssociations) (void)hooks_.WriteAssociations(program_->Associations());
}

void TForm5::RunShowAndHideOnce() {
  FormShow();
  FormHide();
}

void TForm5::ApplyLanguage(int languageIndex) {
  const std::pair<int, OptionsText> tabs[] = {{1, OptionsText::ProgramTab},
                                              {2, OptionsText::SubtitleTab}};
  for (const auto& [index, id] : tabs) {
    // A text missing in the chosen language leaves the tab's present caption; the first tab is not
    // in the table and keeps its caption.
    if (auto text = LanguageText(id, languageIndex))
      tabs_->setTabText(index, QString::fromStdString(*text));
  }
  if (auto title = LanguageText(Msg::TextOptionsTitle, languageIndex))
    setWindowTitle(QString::fromStdString(*title));
  info_->ApplyLanguage(languageIndex);
  program_->ApplyLanguage(languageIndex);
  subtitles_->ApplyLanguage(languageIndex);
}

void TForm5::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, for example on restoring a minimised window,
  // and must not reload the pages over unsaved edits.
  if (event->spontaneous()) return;
  if (!centred_) {
    centred_ = true;
    // Centred only at the first showing, so later openings do not undo a drag. On a free area of
    // 1920 by 1040 at the origin the window lands at (959 - 242, 519 - 152) = (717, 367).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  if (!shownSteps_) FormShow();
}

void TForm5::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  if (shownSteps_) FormHide();
}

}  // namespace tandomo
