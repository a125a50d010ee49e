#pragma once
// Qt's own texts (the buttons of message boxes, the file, folder and font
// dialogs) in the program's language: Qt's translations for Russian or
// Ukrainian, loaded from the system's Qt translations folder.

namespace tandomo {

// Installs Qt's translation for language 0 (Russian) or 1 (Ukrainian) in
// place of the one installed before; any other index leaves Qt's texts as
// they are. Widgets that are open follow at Qt's language change event.
// False when the translation is not installed (Qt's texts stay English).
bool ApplyQtTranslations(int languageIndex);

}  // namespace tandomo
