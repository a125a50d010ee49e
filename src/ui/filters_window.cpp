#include "ui/filters_window.h"

namespace tandomo {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TForm3");
  setWindowTitle(QStringLiteral("Filters Loaded"));
}

}  // namespace tandomo
