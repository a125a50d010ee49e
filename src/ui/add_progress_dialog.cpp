#include "ui/add_progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

AddProgress::AddProgress(QWidget* parent, int delayMs) : parent_(parent), delayMs_(delayMs) {
  clock_.start();
}

AddProgress::~AddProgress() { delete dialog_.data(); }

bool AddProgress::Shown() const { return dialog_ && dialog_->isVisible(); }

bool AddProgress::Update(std::size_t found, std::size_t added) {
  if (cancelled_) return false;
  const qint64 now = clock_.elapsed();
  if (!dialog_ && now >= delayMs_) {
    dialog_ = new QProgressDialog(parent_);
    dialog_->setWindowTitle(QStringLiteral("Tandomo"));
    dialog_->setRange(0, 0);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->show();
  }
  if (dialog_) {
    // The texts are read at each update, so a language change shows at once.
    dialog_->setCancelButtonText(QString::fromStdString(Texts().Text(Msg::TextCancel)));
    dialog_->setLabelText(
        QString::fromStdString(Texts().Text(Msg::TextFoundAdded)).arg(found).arg(added));
  }
  // Keep the windows painting and the Cancel button working, without paying
  // for an event pass on every file.
  if (now - lastEventsMs_ >= 30) {
    lastEventsMs_ = now;
    QCoreApplication::processEvents();
  }
  if (dialog_ && dialog_->wasCanceled()) cancelled_ = true;
  return !cancelled_;
}

}  // namespace tandomo
