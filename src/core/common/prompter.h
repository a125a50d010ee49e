#pragma once
// Message boxes and questions go through this interface so that tests can
// answer them. The texts arrive as UTF-8.

#include <string>

namespace tandomo {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // An information or error message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

}  // namespace tandomo
