#pragma once
// One page of the options dialog: 477 x 278, lowered bevel, single border,
// the pages' background colour, the vertical title "Quillon's Tandomo" down
// its left edge and a close button "X" at its top right.

#include <QFrame>

class QLabel;
class QPushButton;

namespace tandomo {

class OptionsPage : public QFrame {
 public:
  explicit OptionsPage(QWidget* parent = nullptr);
  QPushButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPushButton* close_;
};

// A label of the pages, with the drag of the dialog passing through it.
QLabel* MakePageLabel(QWidget* parent, const char* design, int left, int top);

}  // namespace tandomo
