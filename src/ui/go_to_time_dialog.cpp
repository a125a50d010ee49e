/*
 * Asks for a time in a text box and parses the text anew at each edit. Check ties the OK button
 * and the note to the same parse that Time returns to the caller, so OK cannot be pressed on a
 * text that gives no time.
 */
#include "ui/go_to_time_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/comfort/time_entry.h"
#include "core/text/comfort_texts.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

GoToTimeDialog::GoToTimeDialog(QWidget* parent, int language, const QString& initial)
    : QDialog(parent), language_(language) {
  setObjectName("GoToTime");
  // This text also labels the menu item, so three dots in it are taken out for the title.
  setWindowTitle(
      QString::fromStdString(ComfortTextIn(ComfortText::GoToTime, language)).remove("..."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QString::fromStdString(ComfortTextIn(ComfortText::GoToTimePrompt, language)), this));
  box_ = new QLineEdit(initial, this);
  box_->selectAll();
  layout->addWidget(box_);
  note_ = new QLabel(this);
  note_->setStyleSheet("color: #b00000");
  layout->addWidget(note_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(box_, &QLineEdit::textChanged, this, [this] { Check(); });
  // Wide enough for the title beside the frame's buttons.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2 + 80);
  // The initial text was set before textChanged was connected, so the button and the note need
  // this first check.
  Check();
}

std::optional<int64_t> GoToTimeDialog::Time() const {
  return ParseGoToTime(box_->text().toStdString());
}

void GoToTimeDialog::Check() {
  const bool valid = Time().has_value();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid);
  // An empty box turns OK off without a complaint, as nothing wrong has been typed. Other text
  // that does not parse is quoted back, trimmed.
  note_->setText(
      valid || box_->text().trimmed().isEmpty()
          ? QString()
          : QString::fromStdString(FillText(ComfortTextIn(ComfortText::GoToTimeInvalid, language_),
                                            {box_->text().trimmed().toStdString()})));
}

}  // namespace tandomo
