/*
 * Lays out the program options at fixed positions and converts between the controls and
 * ProgramOptions or AssociationBoxes. Fill and SetAssociations put values in, Read and
 * Associations take them out, and the dialog calls them in its show and hide steps. The period,
 * the skip time and the language do not wait for that: their change signals go straight to the
 * hooks. The two "..." buttons ask a hook and show the text it returns.
 */
#include "ui/options_page_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/settings/integer_text.h"

namespace tandomo {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setGeometry(left, top, width, 21);
  return edit;
}

// An empty text leaves just the tick square; the first four switches use that and get a separate
// caption label, which ApplyLanguage can replace.
QCheckBox* MakeBox(QWidget* parent, const char* name, const char* text, int left, int top) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(QString::fromUtf8(name));
  box->move(left, top);
  box->adjustSize();
  return box;
}

// Decimal only, as the period, skip and shift fields have always been read.
std::optional<int32_t> DecimalValue(const QString& text) {
  const std::string bytes = text.toStdString();
  // Refuses hexadecimal notation before StrToInt sees it: "$10" and "0x10" both give nothing,
  // while "10" goes on to be converted.
  if (bytes.find_first_of("$xX") != std::string::npos) return std::nullopt;
  return StrToInt(bytes);
}

}  // namespace

OptionsProgramPage::OptionsProgramPage(QWidget* parent) : OptionsPage(parent) {
  setObjectName("Panel2");
  // Stores each label under its text id so that ApplyLanguage can find it. Ids not used on this
  // page keep a null entry. The "Skip Time (sec)" label below bypasses this and therefore stays as
  // it is in all languages.
  auto caption = [this](OptionsText id, int left, int top) {
    captions_[static_cast<size_t>(id)] = MakePageLabel(this, TextFormsOf(id).Design, left, top);
  };
  // Left column: switches and numbers.
  continue_ = MakeBox(this, "CheckBox8", "", 48, 30);
  caption(OptionsText::ContinueOnStart, 68, 30);
  scroll_ = MakeBox(this, "CheckBox10", "", 48, 52);
  caption(OptionsText::ScrollInTaskbar, 68, 52);
  extended_ = MakeBox(this, "CheckBox11", "", 48, 74);
  caption(OptionsText::ExtendedBs, 68, 74);
  autoSave_ = MakeBox(this, "CheckBox9", "", 48, 96);
  caption(OptionsText::AutoSave, 68, 96);
  caption(OptionsText::Period, 48, 122);
  period_ = MakeEdit(this, "Edit4", 150, 118, 70);
  MakePageLabel(this, "Skip Time (sec)", 48, 148);
  skip_ = MakeEdit(this, "Edit7", 150, 144, 70);
  caption(OptionsText::Language, 48, 174);
  language_ = new QComboBox(this);
  language_->setObjectName("Language");
  // Filled before the signal is connected, because adding the first item already selects it and
  // would report a language change.
  for (const char* item : kLanguageItems) language_->addItem(QString::fromUtf8(item));
  language_->setGeometry(150, 170, 110, 22);
  caption(OptionsText::ExtAudioShift, 48, 200);
  audioShift_ = MakeEdit(this, "Edit8", 230, 196, 70);
  caption(OptionsText::ExtAudioFile, 48, 226);
  audioFile_ = MakeEdit(this, "EditBtn6", 150, 222, 150);
  audioFile_->setReadOnly(true);
  auto* audioButton = new QPushButton(QStringLiteral("..."), this);
  audioButton->setGeometry(302, 222, 24, 21);
  caption(OptionsText::PlaylistFont, 48, 252);
  font_ = MakeEdit(this, "EditBtn2", 150, 248, 150);
  font_->setReadOnly(true);
  auto* fontButton = new QPushButton(QStringLiteral("..."), this);
  fontButton->setGeometry(302, 248, 24, 21);

  // Right column: the associations.
  caption(OptionsText::AssociateWith, 340, 30);
  // This order is repeated in SetAssociations and Associations, which match boxes by position;
  // change all three together.
  const char* const boxes[] = {"AviFile",   "MpegFile",    "MovFile",      "RmFile",
                               "Directory", "Path Update", "m4u playlists"};
  // Rows are 22 pixels apart: box 0 sits at 52 and box 6 at 52 + 132 = 184.
  for (size_t i = 0; i < associations_.size(); ++i)
    associations_[i] = MakeBox(this, boxes[i], boxes[i], 340, 52 + 22 * static_cast<int>(i));

  // Runs on each edit, not when the field is left, so typing 3000 into an empty field reports 3,
  // 30, 300 and 3000. Text that is no decimal number is passed over and the last reported value
  // stands.
  connect(period_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (const std::optional<int32_t> value = DecimalValue(text);
        value && hooks_.AutoSavePeriodChanged)
      hooks_.AutoSavePeriodChanged(*value);
  });
  connect(skip_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (const std::optional<int32_t> value = DecimalValue(text); value && hooks_.SkipSecondsChanged)
      hooks_.SkipSecondsChanged(*value);
  });
  connect(language_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (hooks_.LanguageChanged) hooks_.LanguageChanged(index);
  });
  connect(audioButton, &QPushButton::clicked, this, [this] { EditBtn6BtnClick(); });
  connect(fontButton, &QPushButton::clicked, this, [this] { EditBtn2BtnClick(); });
}

// Null for an id that has no label on this page.
QLabel* OptionsProgramPage::caption(OptionsText id) const {
  return captions_[static_cast<size_t>(id)];
}

// Setting the skip and period texts fires textChanged when they differ from what is shown, so
// their hooks can run during a fill as well.
void OptionsProgramPage::Fill(const ProgramOptions& options) {
  extended_->setChecked(options.ExtendedDesktopMode);
  audioFile_->setText(QString::fromStdString(options.ExternalAudioFile));
  // Shows the opposite of the engine's shift: 250 becomes "-250". Widening first lets INT32_MIN be
  // negated without overflow, giving 2147483648.
  audioShift_->setText(QString::number(-static_cast<int64_t>(options.ExternalAudioShiftMs)));
  skip_->setText(QString::number(options.SkipSeconds));
  scroll_->setChecked(options.TaskbarScroll);
  continue_->setChecked(options.ContinueOnStart);
  autoSave_->setChecked(options.AutoSaveEnabled);
  period_->setText(QString::number(options.AutoSavePeriodMs));
}

// Period, skip time and audio file are not written, so the caller must pass options that already
// hold them. The shift comes back apart, still with the field's sign and empty when the text is no
// decimal number; FormHide compares it and turns the sign.
void OptionsProgramPage::Read(ProgramOptions& options,
                              std::optional<int32_t>& shownAudioShift) const {
  shownAudioShift = DecimalValue(audioShift_->text());
  options.ExtendedDesktopMode = extended_->isChecked();
  options.TaskbarScroll = scroll_->isChecked();
  options.ContinueOnStart = continue_->isChecked();
  options.AutoSaveEnabled = autoSave_->isChecked();
}

void OptionsProgramPage::SetAssociations(const AssociationBoxes& boxes) {
  const bool values[] = {boxes.AviFile,   boxes.MpegFile,   boxes.MovFile,     boxes.RmFile,
                         boxes.Directory, boxes.PathUpdate, boxes.M4uPlaylists};
  for (size_t i = 0; i < associations_.size(); ++i) associations_[i]->setChecked(values[i]);
}

AssociationBoxes OptionsProgramPage::Associations() const {
  AssociationBoxes boxes;
  // Pointers to the members let one loop fill them in the order of the check boxes.
  bool* values[] = {&boxes.AviFile,   &boxes.MpegFile,   &boxes.MovFile,     &boxes.RmFile,
                    &boxes.Directory, &boxes.PathUpdate, &boxes.M4uPlaylists};
  for (size_t i = 0; i < associations_.size(); ++i) *values[i] = associations_[i]->isChecked();
  return boxes;
}

void OptionsProgramPage::SetPlaylistFontName(const std::string& face) {
  font_->setText(QString::fromStdString(face));
}

int OptionsProgramPage::LanguageIndex() const { return language_->currentIndex(); }

void OptionsProgramPage::SetLanguageIndex(int index) {
  if (index == language_->currentIndex()) {
    // The list's change runs the language change, also for the same item.
    if (hooks_.LanguageChanged) hooks_.LanguageChanged(index);
    return;
  }
  // An index outside the list clears the selection, and the signal then passes -1 to
  // LanguageChanged. A valid one reaches the hook through the same signal, so it is not called
  // here.
  language_->setCurrentIndex(index >= 0 && index < language_->count() ? index : -1);
}

void OptionsProgramPage::ApplyLanguage(int languageIndex) {
  for (int i = 0; i < kOptionsTextCount; ++i) {
    QLabel* label = captions_[static_cast<size_t>(i)];
    // Skips ids that belong to other pages.
    if (!label) continue;
    if (auto text = LanguageText(static_cast<OptionsText>(i), languageIndex)) {
      label->setText(QString::fromStdString(*text));
      label->adjustSize();
    }
  }
}

// The hook returns the face name in use after its dialog, so the field is set whatever the user
// chose there.
void OptionsProgramPage::EditBtn2BtnClick() {
  if (hooks_.EditPlaylistFont) SetPlaylistFontName(hooks_.EditPlaylistFont());
}

void OptionsProgramPage::EditBtn6BtnClick() {
  if (hooks_.ChooseExternalAudio)
    audioFile_->setText(QString::fromStdString(hooks_.ChooseExternalAudio()));
}

}  // namespace tandomo
