/*
 * Each call builds its box on the stack and blocks in exec until the user closes it, while Qt goes
 * on handling events.
 */
#include "platform/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace tandomo {

namespace {
QString Title() { return QApplication::applicationDisplayName(); }
}  // namespace

void MessageBoxPrompter::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Information, Title(), QString::fromStdString(text), QMessageBox::Ok,
                  parent_);
  // Otherwise Qt would guess the format and might read part of the text as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool MessageBoxPrompter::AskYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Question, Title(), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  // Closing the box with Escape counts as No.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tandomo
