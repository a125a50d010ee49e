#pragma once
// A window that can be open while the language changes (a settings page, a
// dialog) and takes the message catalogue's texts again when it does.

namespace tandomo {

class LanguageFollower {
 public:
  virtual ~LanguageFollower() = default;
  // Shows the catalogue's current texts.
  virtual void ApplyTexts() = 0;
};

// Applies the texts again in every open window that follows the language.
void ApplyTextsToOpenWindows();

}  // namespace tandomo
