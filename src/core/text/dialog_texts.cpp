/*
 * Holds dialog labels in three languages and finds them by text id and language index. TextFormsOf
 * gives the whole row, and LanguageText takes one language from it through FormOf. An index other
 * than 0 or 1 gives no value, so the caller has to choose what to show then.
 */
#include "core/text/dialog_texts.h"

#include <array>

namespace tandomo {

namespace {

// The value of an OptionsText is the row number, so rows and enumerators must keep the same order.
// Too many rows do not compile, but too few do, leaving the last ones without texts.
constexpr std::array<TextForms, kOptionsTextCount> kOptionsForms = {{
    {"Program Options", "Настройки Програми", "Настройки"},
    {"Subtitle Options", "Настройка субтитрів", "Настройка субтитров"},
    {"Some information about product", "Деяка інформація про продукт",
     "Некоторая информация о продукте"},
    {"Continue On Start", "Продовжувати зі стартом", "Продолжать со стартом"},
    {"Scroll in taskbar", "\"Бігти\" в таскбарі", "\"Бежать\" в таскбаре"},
    {"Extended BS Mode", "Розширений BS", "Разширеный BS"},
    {"Auto Save", "Авто запис", "Авто запись"},
    {"Period", "Інтервал", "Интервал"},
    {"Language", "Мова", "Язык"},
    {"Ext Audio Shift", "Зміщ зовнішнього звуку", "Смещ внешнего звука"},
    {"Ext Audio File", "Зовнішій звук", "Внешний звук"},
    {"PlayList Font", "Шрифт списку", "Шрифт списка"},
    {"Associate with", "Асоціювати з", "Асоциировать с"},
    {"SubTitle File", "Файл субтитрів", "Файл титров"},
    {"SubTitle time shift", "Зміщ часу субтитрів", "Смещение титров"},
    {"SubTitle FontSize shift", "Розмір фрифта субтитрів", "Размер фрифта титров"},
    {"SubTitle Font Color", "Колір шрифра субтитрів", "Цвет шрифра субтитров"},
    {"SubTitle Glow Color", "Колір обводу субтитрів", "Цвет обвода субтитров"},
    {"SubTitle Shadow Color", "Колір тіні субтитрів", "Цвет тени субтитров"},
    {"Shadow X", "X тіні", "X тени"},
    {"Shadow Y", "Y тіні", "Y тени"},
    {"Glow X", "X обводу", "X обвода"},
    {"Glow Y", "Y обводу", "Y обвода"},
}};

// Indexed by EditorText in the same way. The doubled "&&" is handed out as it stands.
constexpr std::array<TextForms, kEditorTextCount> kEditorForms = {{
    {"Artist", "Викон", "Испол"},
    {"Title", "Назва", "Назван"},
    {"Year", "Рік", "Год"},
    {"Save&&Exit", "Збер&&Вийти", "Сохр&&Выйти"},
    {"Restore", "Відновити", "Откатить"},
    {"Exit", "Вийти", "Выйти"},
}};

// Index 0 takes the third column of the tables and index 1 the second: for "Year", 0 gives "Год"
// and 1 gives "Рік". The English form is reached only through TextFormsOf.
std::optional<std::string> FormOf(const TextForms& forms, int languageIndex) {
  if (languageIndex == 0) return std::string(forms.Russian);
  if (languageIndex == 1) return std::string(forms.Ukrainian);
  return std::nullopt;
}

}  // namespace

// The id must be below the table's row count, as [] does not check it.
const TextForms& TextFormsOf(OptionsText id) { return kOptionsForms[static_cast<size_t>(id)]; }
const TextForms& TextFormsOf(EditorText id) { return kEditorForms[static_cast<size_t>(id)]; }

std::optional<std::string> LanguageText(OptionsText id, int languageIndex) {
  return FormOf(TextFormsOf(id), languageIndex);
}

std::optional<std::string> LanguageText(EditorText id, int languageIndex) {
  return FormOf(TextFormsOf(id), languageIndex);
}

// Uses the same two indices as FormOf, so a further language has to be added in both.
std::optional<EditorButtonPositions> EditorPositionsFor(int languageIndex) {
  if (languageIndex == 0) return EditorButtonPositions{180, 108};
  if (languageIndex == 1) return EditorButtonPositions{184, 104};
  return std::nullopt;
}

}  // namespace tandomo
