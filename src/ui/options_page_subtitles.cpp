/*
 * Edits a SubtitleDisplay that the page only refers to, so the display must outlive the page. A
 * field's signal handler writes the new value into the display and then calls a hook, which lets
 * the rest of the program resynchronise, lay out or repaint. The other direction is FillFromLabel
 * and RefreshShifts, which copy the display into the controls; setting a control runs the same
 * handlers, so the two differ in whether the hooks may fire. Hooks are tested before each call and
 * may be left unset.
 */
#include "ui/options_page_subtitles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/subtitles/subtitle_commands.h"
#include "core/tags/file_name_split.h"
#include "core/text/ui_text_catalogue.h"
#include "ui/qt_colours.h"

namespace tandomo {

namespace {

// Left edges of the caption column and the control column, in pixels of the page.
constexpr int kLabelLeft = 48;
constexpr int kControlLeft = 226;

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setGeometry(left, top, width, 21);
  return edit;
}

QToolButton* MakeStyleButton(QWidget* parent, const char* name, const char* text, int left,
                             int top) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setText(QString::fromUtf8(text));
  button->setCheckable(true);
  button->setGeometry(left, top, 23, 22);
  return button;
}

}  // namespace

OptionsSubtitlePage::OptionsSubtitlePage(SubtitleDisplay& display, QWidget* parent)
    : OptionsPage(parent), display_(display) {
  setObjectName("Panel3");
  // Files each label under its OptionsText value, which lets ApplyLanguage find it again. Entries
  // for captions that this page does not make stay null.
  auto caption = [this](OptionsText id, int left, int top) {
    captions_[static_cast<size_t>(id)] = MakePageLabel(this, TextFormsOf(id).Design, left, top);
  };
  caption(OptionsText::SubtitleFile, kLabelLeft, 36);
  caption(OptionsText::SubtitleTimeShift, kLabelLeft, 64);
  caption(OptionsText::SubtitleFontShift, kLabelLeft, 90);
  caption(OptionsText::SubtitleFontColor, kLabelLeft, 116);
  caption(OptionsText::SubtitleGlowColor, kLabelLeft, 142);
  caption(OptionsText::SubtitleShadowColor, kLabelLeft, 168);
  caption(OptionsText::ShadowX, kLabelLeft, 196);
  caption(OptionsText::ShadowY, 162, 196);
  caption(OptionsText::GlowX, kLabelLeft, 222);
  caption(OptionsText::GlowY, 162, 222);

  file_ = MakeEdit(this, "EditBtn1", kControlLeft, 32, 200);
  file_->setReadOnly(true);
  auto* fileButton = new QPushButton(QStringLiteral("..."), this);
  fileButton->setObjectName("EditBtn1Button");
  fileButton->setGeometry(kControlLeft + 202, 32, 24, 21);
  connect(fileButton, &QPushButton::clicked, this, [this] { EditBtn1BtnClick(); });

  shift_ = MakeEdit(this, "Edit2", kControlLeft, 60, 80);
  // Runs on each change of the text, typed or set by RefreshShifts. The cues are resynchronised
  // only when ApplyShownTimeShift returns true.
  connect(shift_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (ApplyShownTimeShift(display_, text.toStdString()) && hooks_.ResyncCues) hooks_.ResyncCues();
  });
  fontShift_ = MakeEdit(this, "Edit3", kControlLeft, 86, 80);
  connect(fontShift_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (ApplyFontShift(display_, text.toStdString()) && hooks_.Relayout) hooks_.Relayout();
  });

  // Listed in the order of Colour, since the index is cast to that type below: 0 is Font, 1 Glow,
  // 2 Shadow. The tops follow the same index, 112, 138 and 164, each 4 pixels above its caption.
  const char* const colourNames[] = {"EditBtn3", "EditBtn4", "EditBtn5"};
  for (size_t i = 0; i < colours_.size(); ++i) {
    colours_[i] = new QPushButton(this);
    colours_[i]->setObjectName(QString::fromUtf8(colourNames[i]));
    colours_[i]->setGeometry(kControlLeft, 112 + 26 * static_cast<int>(i), 80, 21);
    colours_[i]->setAutoFillBackground(true);
    connect(colours_[i], &QPushButton::clicked, this,
            [this, i] { ChooseColourFor(static_cast<Colour>(i)); });
  }

  shadowX_ = MakeEdit(this, "Edit5", 120, 192, 36);
  shadowY_ = MakeEdit(this, "Edit6", 234, 192, 36);
  glowX_ = MakeEdit(this, "Edit9", 120, 218, 36);
  glowY_ = MakeEdit(this, "Edit10", 234, 218, 36);
  const std::pair<QLineEdit*, int32_t SubtitleStyle::*> offsets[] = {
      {shadowX_, &SubtitleStyle::ShadowX},
      {shadowY_, &SubtitleStyle::ShadowY},
      {glowX_, &SubtitleStyle::GlowX},
      {glowY_, &SubtitleStyle::GlowY},
  };
  // One handler serves the four fields, with a member pointer telling it which offset to write.
  // The pointer is copied into the lambda because the handler outlives the offsets array.
  for (const auto& [edit, field] : offsets) {
    connect(edit, &QLineEdit::textChanged, this, [this, field = field](const QString& text) {
      // Text that gives no integer leaves the style at its last value, so a half-typed field does
      // not disturb the label.
      if (const std::optional<int32_t> value = CueInteger(text.toStdString())) {
        display_.Label.Style.*field = *value;
        if (!filling_ && hooks_.LabelChanged) hooks_.LabelChanged();
      }
    });
  }

  bold_ = MakeStyleButton(this, "SpeedButton1", "B", 290, 192);
  italic_ = MakeStyleButton(this, "SpeedButton2", "I", 316, 192);
  QFont boldFont = bold_->font();
  boldFont.setBold(true);
  bold_->setFont(boldFont);
  QFont italicFont = italic_->font();
  italicFont.setItalic(true);
  italic_->setFont(italicFont);
  // toggled also fires when FillFromLabel changes the button, hence the filling_ test before the
  // hook.
  connect(bold_, &QToolButton::toggled, this, [this](bool down) {
    display_.Label.Style.Bold = down;
    if (!filling_ && hooks_.LabelChanged) hooks_.LabelChanged();
  });
  connect(italic_, &QToolButton::toggled, this, [this](bool down) {
    display_.Label.Style.Italic = down;
    if (!filling_ && hooks_.LabelChanged) hooks_.LabelChanged();
  });

  // The encoding the loaded file's text is shown in, and the one the user
  // forces for every file ("Auto": decided per file).
  encoding_ = new QLabel(this);
  encoding_->setObjectName("SubtitleEncoding");
  encoding_->setGeometry(kControlLeft + 90, 60, 70, 21);
  encodingChoice_ = new QComboBox(this);
  encodingChoice_->setObjectName("SubtitleEncodingChoice");
  // Spans 386 to 476, which just fits the 477 pixel width of the page; the encoding label before
  // it spans 316 to 386.
  encodingChoice_->setGeometry(kControlLeft + 160, 60, 90, 21);
  encodingChoice_->addItem(QString::fromStdString(Texts().Text(Msg::TextEncodingAuto)));
  // Each encoding carries its enum value as item data, so an entry is found by value and not by
  // position. Entry 0, "Auto", carries none.
  for (const TextEncoding e : kShownEncodings) {
    encodingChoice_->addItem(QString::fromLatin1(EncodingName(e)), static_cast<int>(e));
  }
  // activated comes only from the user's choice, not from setCurrentIndex, so ShowEncoding can set
  // the list without running this handler again.
  connect(encodingChoice_, &QComboBox::activated, this, [this](int index) {
    const std::optional<TextEncoding> forced =
        index <= 0 ? std::nullopt
                   : std::optional<TextEncoding>(
                         static_cast<TextEncoding>(encodingChoice_->itemData(index).toInt()));
    display_.ForcedEncoding = forced;
    // Decided before ShowEncoding and the hooks run, because the label text is made from
    // Label.Encoding and a repaint should find the new value.
    display_.Label.Encoding = DecideSubtitleEncoding(display_.Track(), display_.Guesser, forced);
    ShowEncoding(forced);
    if (hooks_.ForceEncoding) hooks_.ForceEncoding(forced);
    if (hooks_.LabelChanged) hooks_.LabelChanged();
  });
}

void OptionsSubtitlePage::ShowEncoding(std::optional<TextEncoding> forced) {
  // With no subtitle file loaded the encoding label is blank, whatever encoding is forced.
  SetSubtitleEncodingText(display_.CurrentSubtitleFile.empty()
                              ? std::string()
                              : ShownEncodingName(display_.FileForm, display_.Label.Encoding));
  // findData gives -1 for an encoding that is not in the list, which leaves the list without a
  // selection.
  encodingChoice_->setCurrentIndex(forced ? encodingChoice_->findData(static_cast<int>(*forced))
                                          : 0);
}

// Null for a caption that belongs to another page.
QLabel* OptionsSubtitlePage::caption(OptionsText id) const {
  return captions_[static_cast<size_t>(id)];
}

void OptionsSubtitlePage::FillFromLabel() {
  const SubtitleStyle style = display_.Label.Style;
  // While this is set, the offset, bold and italic handlers still write to the style but do not
  // call LabelChanged, so showing the present look asks for no repaint. It must be cleared at the
  // end, or later edits would go unreported.
  filling_ = true;
  glowX_->setText(QString::number(style.GlowX));
  glowY_->setText(QString::number(style.GlowY));
  bold_->setChecked(style.Bold);
  italic_->setChecked(style.Italic);
  for (size_t i = 0; i < colours_.size(); ++i) ShowColour(static_cast<Colour>(i));
  shadowX_->setText(QString::number(style.ShadowX));
  shadowY_->setText(QString::number(style.ShadowY));
  filling_ = false;
}

void OptionsSubtitlePage::RefreshShifts() {
  // Setting the two shift fields runs their handlers, also with the same
  // text: each refresh resynchronises the cues and lays the window out once.
  auto set = [](QLineEdit* edit, const QString& text) {
    // setText emits nothing when the text is the same, so the signal is sent by hand.
    if (edit->text() == text) {
      emit edit->textChanged(text);
    } else {
      edit->setText(text);
    }
  };
  set(shift_, QString::fromStdString(ShownTimeShift(display_)));
  set(fontShift_, QString::number(display_.FontShift));
  file_->setText(QString::fromStdString(std::string(FileNamePart(display_.CurrentSubtitleFile))));
  ShowEncoding(display_.ForcedEncoding);
}

void OptionsSubtitlePage::ApplyLanguage(int languageIndex) {
  for (int i = 0; i < kOptionsTextCount; ++i) {
    QLabel* label = captions_[static_cast<size_t>(i)];
    if (!label) continue;
    // Without a text for this language the caption keeps the one it shows.
    if (auto text = LanguageText(static_cast<OptionsText>(i), languageIndex)) {
      label->setText(QString::fromStdString(*text));
      label->adjustSize();
    }
  }
  // Only entry 0 is translated, as the others are names of encodings.
  if (auto text = LanguageText(Msg::TextEncodingAuto, languageIndex))
    encodingChoice_->setItemText(0, QString::fromStdString(*text));
}

void OptionsSubtitlePage::SetSubtitleEncodingText(const std::string& text) {
  encoding_->setText(QString::fromStdString(text));
}

void OptionsSubtitlePage::EditBtn1BtnClick() {
  if (hooks_.LoadFromMenu) hooks_.LoadFromMenu();
  // Read again after the command, since loading may have changed the current file and its
  // encoding.
  file_->setText(QString::fromStdString(std::string(FileNamePart(display_.CurrentSubtitleFile))));
  ShowEncoding(display_.ForcedEncoding);
  if (hooks_.ResyncCues) hooks_.ResyncCues();
}

// Returns a reference into the display's style, so ChooseColourFor can assign through it. Shadow
// leaves the switch, which gives the function a return on every path.
ColorValue& OptionsSubtitlePage::StyleColour(Colour colour) {
  SubtitleStyle& style = display_.Label.Style;
  switch (colour) {
    case Colour::Font:
      return style.FontColor;
    case Colour::Glow:
      return style.GlowColor;
    case Colour::Shadow:
      break;
  }
  return style.ShadowColor;
}

// Takes the colour from the style, so a new colour has to be stored before this is called.
void OptionsSubtitlePage::ShowColour(Colour colour) {
  QPushButton* box = colourBox(colour);
  QPalette p = box->palette();
  p.setColor(QPalette::Button, ToQColor(StyleColour(colour)));
  box->setPalette(p);
  box->setProperty("colourValue", StyleColour(colour));
  box->update();
}

void OptionsSubtitlePage::ChooseColourFor(Colour colour) {
  if (!hooks_.ChooseColour) return;
  const std::optional<QColor> chosen = hooks_.ChooseColour(ToQColor(StyleColour(colour)));
  // A cancelled dialog changes neither the style nor the button and calls no hook.
  if (!chosen) return;
  StyleColour(colour) = FromQColor(*chosen);
  ShowColour(colour);
  if (hooks_.LabelChanged) hooks_.LabelChanged();
}

}  // namespace tandomo
