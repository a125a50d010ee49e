/*
 * Builds two check boxes and a drop-down list and carries a ComfortOptions value into and out of
 * them. No signal is connected here, so a changed control has no effect until a caller collects
 * the state with Read. ApplyLanguage replaces the captions and leaves the chosen values alone.
 */
#include "ui/options_page_comfort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "core/text/comfort_texts.h"

namespace tandomo {

namespace {

QString Design(ComfortText id) { return QString::fromUtf8(ComfortTextFormsOf(id).Design); }

}  // namespace

OptionsComfortPage::OptionsComfortPage(QWidget* parent) : OptionsPage(parent) {
  setObjectName("PanelComfort");
  resume_ = new QCheckBox(Design(ComfortText::ResumeFiles), this);
  resume_->setObjectName("ResumeFiles");
  resume_->move(48, 30);
  resume_->adjustSize();
  hwdecCaption_ = MakePageLabel(this, ComfortTextFormsOf(ComfortText::HwdecChoice).Design, 48, 66);
  hwdec_ = new QComboBox(this);
  hwdec_->setObjectName("HardwareDecoding");
  // The order of these two entries is a rule: Fill, Read and ApplyLanguage address them by
  // position, 0 for "no" and 1 for "auto-safe".
  hwdec_->addItem(Design(ComfortText::HwdecOff), QStringLiteral("no"));
  hwdec_->addItem(Design(ComfortText::HwdecAutoSafe), QStringLiteral("auto-safe"));
  hwdec_->setGeometry(48, 86, 200, 22);
  png_ = new QCheckBox(Design(ComfortText::FramesAsPng), this);
  png_->setObjectName("FramesAsPng");
  png_->move(48, 122);
  png_->adjustSize();
}

void OptionsComfortPage::Fill(const ComfortOptions& options) {
  resume_->setChecked(options.ResumeFiles);
  hwdec_->setCurrentIndex(options.HardwareDecoding ? 1 : 0);
  png_->setChecked(options.FramesAsPng);
}

ComfortOptions OptionsComfortPage::Read() const {
  // The values are matched by position, so their order must follow the fields of ComfortOptions.
  return {resume_->isChecked(), hwdec_->currentIndex() == 1, png_->isChecked()};
}

void OptionsComfortPage::ApplyLanguage(int languageIndex) {
  // With another index the page keeps the texts it has.
  if (languageIndex != 0 && languageIndex != 1) return;
  const auto text = [&](ComfortText id) {
    return QString::fromStdString(ComfortTextIn(id, languageIndex));
  };
  resume_->setText(text(ComfortText::ResumeFiles));
  resume_->adjustSize();
  hwdecCaption_->setText(text(ComfortText::HwdecChoice));
  hwdecCaption_->adjustSize();
  hwdec_->setItemText(0, text(ComfortText::HwdecOff));
  hwdec_->setItemText(1, text(ComfortText::HwdecAutoSafe));
  png_->setText(text(ComfortText::FramesAsPng));
  png_->adjustSize();
}

}  // namespace tandomo
