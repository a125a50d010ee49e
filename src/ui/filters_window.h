#pragma once
// The window for the stages of the playing media. Created at start-up in its
// place in the order of windows; its controls arrive with their feature.

#include <QWidget>

namespace tandomo {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);
};

}  // namespace tandomo
