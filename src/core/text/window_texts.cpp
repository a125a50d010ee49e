/*
 * Supplies the window captions and hints from one constant table, and the rules for controls that
 * take their text from another control from a second one. Nothing here remembers the current
 * language or the texts on show: callers pass in the index and, for AppliedText, the text they
 * show now. A language change is thus two stages, first the texts with forms of their own, then
 * the copy rules, which need the sources already changed.
 */
#include "core/text/window_texts.h"

#include <array>

namespace tandomo {
namespace {

// Rows follow the order of WindowText, and the enumerator's value is the row number, so an
// insertion has to be made at the same place in both. The columns are design, Ukrainian, Russian.
// From MainAddFolderHint on the design form is empty.
constexpr std::array<WindowTextForms, kWindowTextCount> kForms = {{
    {"Play File", "Програти файл", "Проиграть файл"},
    {"FileName Editor", "Редактор назви файлу", "Редактор имени файла"},
    {"AviTag Editor", "Редактор AviTag", "Редактор AviTag"},
    {"Delete from list", "Видали файл зі списку", "Удалить файл из списка"},
    {"SubTitles", "Субтитри", "Субтитры"},
    {"Subs Enabled", "Вкл/Вимк субтитри", "Вкл/Выкл субтитры"},
    {"Sub Shift", "Зміщ часу субтитрів", "Смещение субтитров"},
    {"Load File", "Загрузити файл", "Загрузить файл"},
    {"Sub Font Shift", "Розмір фрифта субтитрів", "Размер фрифта субтитров"},
    {"Screenshot mode", "Режим збереження кадрів", "Режим сохранения кадров"},
    {"Aspect", "Пропорції", "Пропорции"},
    {"Stretch", "Розтягнути", "Растянуть"},
    {"LetterBox", "Зберігати пропорції", "Сохранять пропорции"},
    {"Crop", "Обрізати зайве", "Обрезать лишнее"},
    {"Digital Zoom", "Цифрове збільшення", "Цифровое увеличение"},
    {"Higher", "Приблизити", "Приблизить"},
    {"Lower", "Віддалити", "Отдалить"},
    {"Last File and Posi", "Перехід на попер файл", "Переход на файл"},
    {"BS (Desktop Mode)", "Режим екрану(BS)", "Режим экрана(BS)"},
    // The Russian text ends in a Latin "a".
    {"Desktop change", "Зміна екрану", "Изменение экранa"},
    {"Delete From HDD", "Стерти файл з HDD", "Удалить файл с HDD"},
    {"Sort", "Сортувати", "Сортировать"},
    {"Clear list", "Очистити список", "Очистить список"},
    {"Edit Font", "Редагувати шрифт", "Изменить шрифт"},
    {"Show/Hide Playlist", "Видимість Плейліста", "Видимость Плейлиста"},
    {"Minimize/Restore", "Мінімізувати/Відновити", "Минимизировать/Восстановить"},
    {"Stick Playlist", "Приклеїти плейліст", "Приклеить плейлист"},
    {"Exit", "Вийти", "Выйти"},
    {"", "Додати каталог", "Добавить дирикторию"},
    {"", "Додати файл", "Добавить файл"},
    {"", "Попередній файл", "Предидущий файл"},
    {"", "Наступний файл", "Следующий файл"},
    {"", "Зупинити", "Остановить"},
    {"", "Програти вибране", "Запустить вибранное"},
    {"", "Пауза/Продовження", "Пауза/Продолжение"},
    {"", "Завжди зверху", "Всегда сверху"},
    {"", "Наявність рамки", "Без рамки"},
    {"", "Змінювати розмір під відео", "Подстраивать размер под файл"},
    {"", "Перемішувати", "Перемешивание"},
    {"", "Показ плейліста", "Видимость плейлиста"},
    {"", "Видалити вибране зі списку", "Удалить выделенное со списка"},
    {"", "Загрузити список", "Загрузить список"},
    {"", "Зберегти список", "Сохранить список"},
    {"", "Режим робочого столу", "Режим обоев"},
    {"", "Повноекранний режим", "На полный экран"},
    {"", "Налаштування", "Настройки"},
    {"", "Налаштування завантажених фільтрів", "Настройка загруженых фильтров"},
    {"", "Калібрація кольору", "Калибрация цвета"},
    {"", "Чи показувати панель\r\nуправління на головному вікні",
     "Показивать панель управления на главном окне"},
}};

// Rows stand in the order of CopiedText. Each source is a WindowText and never another copied
// text, so no step depends on the result of an earlier one. The third column is the target's own
// design text, which can differ from that of its source: TrayPlay starts as "Play", while
// MainPlayHint has an empty design form.
constexpr std::array<CopyRule, kCopiedTextCount> kCopySteps = {{
    {CopiedText::ListPreviousHint, WindowText::MainPreviousHint, ""},
    {CopiedText::ListNextHint, WindowText::MainNextHint, ""},
    {CopiedText::ListPlayHint, WindowText::MainPlayHint, ""},
    {CopiedText::ListPauseHint, WindowText::MainPauseHint, ""},
    {CopiedText::ListAddFolderHint, WindowText::MainAddFolderHint, ""},
    {CopiedText::ListAddFilesHint, WindowText::MainAddFilesHint, ""},
    {CopiedText::TrayPlay, WindowText::MainPlayHint, "Play"},
    {CopiedText::TrayNext, WindowText::MainNextHint, "Next Clip"},
    {CopiedText::TrayPause, WindowText::MainPauseHint, "Pause"},
    {CopiedText::TrayPrevious, WindowText::MainPreviousHint, "Previous Clip"},
    {CopiedText::TrayDesktopMode, WindowText::BS1, "BS (Desktop Mode)"},
    {CopiedText::TrayDesktopChange, WindowText::Desktopchange1, "Desktop Change"},
    {CopiedText::TrayScreenShotMode, WindowText::Screenshotmode1, "ScreenShot Mode"},
}};

}  // namespace

const WindowTextForms& WindowTextFormsOf(WindowText id) { return kForms[static_cast<size_t>(id)]; }

std::optional<std::string> LanguageText(WindowText id, int languageIndex) {
  // The row is looked up before the index is tested, so id must be a real enumerator even when the
  // language is unknown.
  const WindowTextForms& forms = WindowTextFormsOf(id);
  if (languageIndex == 0) return std::string(forms.Russian);
  if (languageIndex == 1) return std::string(forms.Ukrainian);
  return std::nullopt;
}

// With index 0 or 1 the current text is dropped; with index 7, for example, LanguageText gives
// nullopt and current comes back unchanged.
std::string AppliedText(WindowText id, int languageIndex, const std::string& current) {
  return LanguageText(id, languageIndex).value_or(current);
}

// Valid steps are 0 to kCopiedTextCount - 1. Unlike the lookup by WindowText this one is checked:
// at() throws std::out_of_range for 13, and also for -1, which the cast turns into a huge index.
const CopyRule& CopyRuleOf(int step) { return kCopySteps.at(static_cast<size_t>(step)); }

}  // namespace tandomo
