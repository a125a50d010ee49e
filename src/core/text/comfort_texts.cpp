/*
 * Looks up the wording of the comfort features in constant tables, one row for each text and one
 * set of three for the help paragraph. A text's enum value is its row number, and the language
 * index then picks the field. No language is remembered here, so the caller passes the index with
 * each call, and the string functions return copies of their own.
 */
#include "core/text/comfort_texts.h"

#include <array>

namespace tandomo {

namespace {

// Rows must stand in the order of ComfortText, since nothing but the position ties them together:
// GoToTime has the value 5 and finds the sixth row, "Go to time...". A surplus row does not
// compile, but a missing one does and leaves null pointers in the last row, from which no
// std::string may be built. So a new text needs its enum value, its row and the raised count
// together.
constexpr std::array<ComfortTextForms, kComfortTextCount> kForms = {{
    {"Recent files", "Нещодавні файли", "Недавние файлы"},
    {"(none yet)", "(поки немає)", "(пока нет)"},
    {"Loop: set A", "Повтор: точка A", "Повтор: точка A"},
    {"Loop: set B", "Повтор: точка B", "Повтор: точка B"},
    {"Loop: clear", "Повтор: скинути", "Повтор: сбросить"},
    {"Go to time...", "Перейти до часу...", "Перейти ко времени..."},
    {"Time (h:mm:ss or seconds):", "Час (г:хх:сс або секунди):", "Время (ч:мм:сс или секунды):"},
    {"This is not a time: %1", "Це не час: %1", "Это не время: %1"},
    {"Frame forward", "Кадр вперед", "Кадр вперёд"},
    {"Frame back", "Кадр назад", "Кадр назад"},
    {"Sound", "Звук", "Звук"},
    {"Audio later (+50 ms)", "Звук пізніше (+50 мс)", "Звук позже (+50 мс)"},
    {"Audio earlier (-50 ms)", "Звук раніше (-50 мс)", "Звук раньше (-50 мс)"},
    {"delay %1 ms", "затримка %1 мс", "задержка %1 мс"},
    {"Louder (up to 150%)", "Гучніше (до 150%)", "Громче (до 150%)"},
    {"Less loud", "Тихіше", "Тише"},
    {"volume %1%", "гучність %1%", "громкость %1%"},
    {"Night sound", "Нічний звук", "Ночной звук"},
    {"Save frame", "Зберегти кадр", "Сохранить кадр"},
    {"Comfort", "Зручності", "Удобства"},
    {"Resume each file where it was left", "Продовжувати кожен файл з місця зупинки",
     "Продолжать каждый файл с места остановки"},
    {"Hardware decoding", "Апаратне декодування", "Аппаратное декодирование"},
    {"Off", "Вимкнено", "Выключено"},
    {"Auto (safe)", "Авто (безпечне)", "Авто (безопасное)"},
    {"Save frames as PNG", "Зберігати кадри як PNG", "Сохранять кадры как PNG"},
}};

// Neighbouring literals join into one string, and only the commas after the closing lines part the
// three languages. A comma lost there would run two languages together and leave the last field
// null; one added inside a paragraph would shift the forms or stop the build. Each line brings its
// own "\n", while pieces without one continue the same line.
constexpr ComfortTextForms kKeysHelp = {
    "MORE KEYS (also in the playlist menu and the tray menu)\n"
    "Ctrl+R - A-B loop: set A, set B, clear\n"
    "Ctrl+. / Ctrl+, - one frame forward / back while paused\n"
    "Ctrl+G - go to a time (h:mm:ss or seconds)\n"
    "Ctrl+= / Ctrl+- - the file's own audio 50 ms later / earlier\n"
    "Ctrl+0 / Ctrl+9 - louder above the volume bar's top (up to 150 %) / back\n"
    "Ctrl+N - night sound (loud and quiet passages evened out)\n"
    "Ctrl+P - in screenshot mode, save the frame (BMP, or PNG as set on the Comfort page)\n"
    "The position bar shows the time and a picture under the pointer. Each file resumes "
    "where it was left (Comfort page).\n",
    "ЩЕ КЛАВІШІ (також у меню списку та в меню трею)\n"
    "Ctrl+R - повтор A-B: точка A, точка B, скинути\n"
    "Ctrl+. / Ctrl+, - на кадр вперед / назад під час паузи\n"
    "Ctrl+G - перейти до часу (г:хх:сс або секунди)\n"
    "Ctrl+= / Ctrl+- - власний звук файлу на 50 мс пізніше / раніше\n"
    "Ctrl+0 / Ctrl+9 - гучніше за верх смуги гучності (до 150 %) / назад\n"
    "Ctrl+N - нічний звук (гучні й тихі місця вирівнюються)\n"
    "Ctrl+P - у режимі збереження кадрів зберегти кадр (BMP або PNG, як задано на сторінці "
    "\"Зручності\")\n"
    "Смуга позиції показує час і кадр під вказівником. Кожен файл продовжується з місця "
    "зупинки (сторінка \"Зручності\").\n",
    "ЕЩЁ КЛАВИШИ (также в меню списка и в меню трея)\n"
    "Ctrl+R - повтор A-B: точка A, точка B, сбросить\n"
    "Ctrl+. / Ctrl+, - на кадр вперёд / назад во время паузы\n"
    "Ctrl+G - перейти ко времени (ч:мм:сс или секунды)\n"
    "Ctrl+= / Ctrl+- - собственный звук файла на 50 мс позже / раньше\n"
    "Ctrl+0 / Ctrl+9 - громче верха полосы громкости (до 150 %) / обратно\n"
    "Ctrl+N - ночной звук (громкие и тихие места выравниваются)\n"
    "Ctrl+P - в режиме сохранения кадров сохранить кадр (BMP или PNG, как задано на странице "
    "\"Удобства\")\n"
    "Полоса позиции показывает время и кадр под указателем. Каждый файл продолжается с места "
    "остановки (страница \"Удобства\").\n",
};

}  // namespace

// Index 0 is Russian although Russian is the last field of the forms, so the index cannot be used
// as a field position.
std::string ComfortKeysHelp(int languageIndex) {
  if (languageIndex == 0) return kKeysHelp.Russian;
  if (languageIndex == 1) return kKeysHelp.Ukrainian;
  return kKeysHelp.Design;
}

// The id is not checked against the table, so it has to be a named value of ComfortText. The
// reference points into constant data and stays valid for the whole run.
const ComfortTextForms& ComfortTextFormsOf(ComfortText id) {
  return kForms[static_cast<size_t>(id)];
}

// Placeholders come back unfilled: "delay %1 ms" still holds its "%1", and the caller puts the
// number in. In "volume %1%" the last sign is a plain percent sign that belongs to the text.
std::string ComfortTextIn(ComfortText id, int languageIndex) {
  const ComfortTextForms& forms = ComfortTextFormsOf(id);
  if (languageIndex == 0) return forms.Russian;
  if (languageIndex == 1) return forms.Ukrainian;
  return forms.Design;
}

}  // namespace tandomo
