/*
 * Lets the user choose a font and a text colour together and hands both back as one value. The
 * embedded font dialog holds the current font and colour_ holds the colour, which changes only
 * when the chooser returns one. ChoosePlaylistFont runs the dialog modally and reads Choice after
 * it was accepted.
 */
#include "ui/playlist_font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

PlaylistFontDialog::PlaylistFontDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent), colour_(colour) {
  // The font dialog as a part of this one, without its own buttons.
  fonts_ = new QFontDialog(font, this);
  fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  // QFontDialog is a window of its own even with a parent; as a plain widget it can sit in this
  // layout.
  fonts_->setWindowFlags(Qt::Widget);

  colourButton_ = new QPushButton(this);
  colourButton_->setObjectName("FontColourButton");
  connect(colourButton_, &QPushButton::clicked, this, [this] { ChooseColour(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Added without a text; ApplyTexts at the end of the constructor fills it in, and so needs both
  // buttons to exist by then.
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(colourButton_);
  row->addStretch();
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(row);

  chooseColour_ = [](const QColor& current, QWidget* owner) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(current, owner);
    // An invalid colour is how getColor reports that the user cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  ShowColour();
  ApplyTexts();
}

void PlaylistFontDialog::ApplyTexts() {
  setWindowTitle(QString::fromStdString(Texts().Text(Msg::TextFont)));
  colourButton_->setText(QString::fromStdString(Texts().Text(Msg::TextColourButton)));
  cancel_->setText(QString::fromStdString(Texts().Text(Msg::TextCancel)));
}

PlaylistFontChoice PlaylistFontDialog::Choice() const { return {fonts_->currentFont(), colour_}; }

void PlaylistFontDialog::ChooseColour() {
  if (!chooseColour_) return;
  if (std::optional<QColor> chosen = chooseColour_(colour_, this)) {
    colour_ = *chosen;
    ShowColour();
  }
}

// The button carries a swatch of the colour.
void PlaylistFontDialog::ShowColour() {
  QPixmap swatch(16, 16);
  // A new pixmap has undefined contents until it is filled.
  swatch.fill(colour_);
  colourButton_->setIcon(QIcon(swatch));
}

std::optional<PlaylistFontChoice> ChoosePlaylistFont(const QFont& font, const QColor& colour,
                                                     QWidget* parent) {
  PlaylistFontDialog dialog(font, colour, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace tandomo
