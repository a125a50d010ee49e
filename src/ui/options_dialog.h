#pragma once
// The window for the program and subtitle options. Created at start-up in its
// place in the order of windows; its controls arrive with their feature.

#include <QWidget>

namespace tandomo {

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);
};

}  // namespace tandomo
