/*
 * Keeps one replaceable parent widget, which it does not own, for the boxes.
 */
#pragma once
// Messages and questions as message boxes.

#include <QPointer>
#include <QWidget>

#include "core/common/prompter.h"

namespace tandomo {

class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

 private:
  // Turns null when the widget is destroyed; later boxes then open without a parent.
  QPointer<QWidget> parent_;
};

}  // namespace tandomo
