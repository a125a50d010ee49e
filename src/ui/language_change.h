#pragma once
// The language change: the index of the options dialog's language list
// applied to the message texts and to every window's captions, menu items and
// hints, then the copy step (the playlist window's transport hints and the
// tray menu's items take the texts of their sources).

#include <functional>
#include <string>

#include "core/text/window_texts.h"

namespace tandomo {

class TForm1;
class TForm2;
class TForm5;
class TForm6;

struct LanguageWindows {
  TForm1* Main = nullptr;  // applies the playlist window's texts too
  TForm2* PlaylistWindow = nullptr;
  TForm5* Options = nullptr;
  TForm6* Editor = nullptr;
  // The tray menu's items of the copy step; unset until there is a tray menu.
  std::function<void(CopiedText target, const std::string& text)> SetTrayText;
  // The tray menu's items that take their texts of the language directly.
  std::function<void(int languageIndex)> ApplyTrayLanguage;
};

// Runs the language change for the options dialog's current index and
// returns that index.
int LanguageChange(const LanguageWindows& windows);

}  // namespace tandomo
