#pragma once
// The window for file names and AVI tags of playlist entries. Created at start-up in its
// place in the order of windows; its controls arrive with their feature.

#include <QWidget>

namespace tandomo {

class TForm6 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);
};

}  // namespace tandomo
