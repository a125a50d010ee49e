#include "ui/color_control_window.h"

namespace tandomo {

TColorControlForm::TColorControlForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TColorControlForm");
  setWindowTitle(QStringLiteral("Colour control"));
}

}  // namespace tandomo
