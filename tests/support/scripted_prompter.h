#pragma once
// A Prompter that records what was shown and answers questions from a script.

#include <deque>
#include <string>
#include <vector>

#include "core/common/prompter.h"

namespace tandomo::test {

class ScriptedPrompter : public Prompter {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<bool> answers;  // Yes = true; No when the script runs out
};

}  // namespace tandomo::test
