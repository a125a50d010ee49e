#include "ui/options_dialog.h"

namespace tandomo {

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TForm5");
  setWindowTitle(QStringLiteral("Options"));
}

}  // namespace tandomo
