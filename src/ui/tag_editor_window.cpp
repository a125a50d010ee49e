#include "ui/tag_editor_window.h"

namespace tandomo {

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TForm6");
  setWindowTitle(QStringLiteral("Video FileName editor"));
}

}  // namespace tandomo
