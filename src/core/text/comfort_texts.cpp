#include "core/text/comfort_texts.h"

#include <array>

namespace tandomo {

namespace {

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

}  // namespace

const ComfortTextForms& ComfortTextFormsOf(ComfortText id) {
  return kForms[static_cast<size_t>(id)];
}

std::string ComfortTextIn(ComfortText id, int languageIndex) {
  const ComfortTextForms& forms = ComfortTextFormsOf(id);
  if (languageIndex == 0) return forms.Russian;
  if (languageIndex == 1) return forms.Ukrainian;
  return forms.Design;
}

}  // namespace tandomo
