#pragma once
// The window for the brightness, contrast, hue and saturation of the picture. Created at start-up
// in its place in the order of windows; its controls arrive with their feature.

#include <QWidget>

namespace tandomo {

class TColorControlForm : public QWidget {
  Q_OBJECT

 public:
  explicit TColorControlForm(QWidget* parent = nullptr);
};

}  // namespace tandomo
