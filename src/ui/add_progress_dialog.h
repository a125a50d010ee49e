#pragma once
// Shown when adding a folder or many files takes longer than half a second:
// how many files were found and added, and a Cancel button. The progress
// callback keeps the windows painting while the addition runs; what was
// added before Cancel stays.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <cstddef>

class QLabel;
class QWidget;

namespace tandomo {

class AddProgress {
 public:
  explicit AddProgress(QWidget* parent, int delayMs = 500);
  ~AddProgress();
  AddProgress(const AddProgress&) = delete;
  AddProgress& operator=(const AddProgress&) = delete;

  // Called with the counts so far; false once the user cancelled.
  bool Update(std::size_t found, std::size_t added);
  bool Cancelled() const { return cancelled_; }
  bool Shown() const;
  QProgressDialog* dialog() const { return dialog_; }

 private:
  QWidget* parent_;
  int delayMs_;
  QElapsedTimer clock_;
  QPointer<QProgressDialog> dialog_;
  qint64 lastEventsMs_ = -1000;
  bool cancelled_ = false;
};

}  // namespace tandomo
