#pragma once
// The small "go to a time" dialog: one box that takes h:mm:ss, m:ss or
// seconds; OK is offered only while the box holds a time.

#include <QDialog>

#include <cstdint>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace tandomo {

class GoToTimeDialog : public QDialog {
 public:
  // language: 0 Russian, 1 Ukrainian, else the design texts. initial: the
  // box's text when it opens (selected).
  GoToTimeDialog(QWidget* parent, int language, const QString& initial);

  // The time the box holds, in ms.
  std::optional<int64_t> Time() const;
  QLineEdit* box() const { return box_; }
  QDialogButtonBox* buttons() const { return buttons_; }

 private:
  void Check();
  QLineEdit* box_;
  QLabel* note_;
  QDialogButtonBox* buttons_;
  int language_;
};

}  // namespace tandomo
