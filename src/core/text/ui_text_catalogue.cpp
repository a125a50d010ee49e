/*
 * Holds the program's messages in three forms and keeps one catalogue for the process with the
 * wording in use. A new catalogue has the initial forms; applying a language overwrites every
 * entry from the constant table. Code that reports something asks Texts() for the pattern and,
 * where it has places for values, passes it through FillText. ScopedTexts swaps the shared
 * catalogue for the length of a scope and puts the former one back at its end.
 */
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

// The position of a row is its Msg value, so both lists must be changed together and in the same
// order; a row put in the wrong place compiles and shows another message's text. The fields are
// the initial form, then Ukrainian, then Russian. Some texts end in a blank because the caller
// appends to them: CheckTagBackupOwner adds the owner's path after "it's saved for ". Others have
// numbered places, and a translation may set these in another order, but must keep the numbers,
// since the number picks the value.
constexpr std::array<MessageForms, kMessageCount> kForms = {{
    {"Error input message", "Неправильне вхідне повідомлення", "Неправильне сообщение"},
    {"Sorry this file type not supported. Delete it from playlist?",
     "Вибачайте, але цей файл я не можу програти(можливо немає кодеків?). видалити його зі "
     "списку?",
     "Извините, но я не могу проиграть файл (может нет кодеков?). Удалить его из списка?"},
    {"This will permanently delete file from your Hard disc, are you sure want to do this?",
     "Ви справді хочете стерти цей файл з вашого ЖОСТКОГО диску НАЗАВЖДИ?",
     "Вы действительно хотите удалить этот файл с вашего твердого диска?"},
    {"I don't know why, but Tandomo failed to delete the file :-(",
     "Я не знаю чому, але Tandomo не зміг видалити файл :-(",
     "По неизвесным причинам Tandomo не смог стереть файл :-("},
    {"File is ReadOnly, write anyway?", "Файл захищено від змін, продовжити запис?",
     "Файл имеет метку \"только чтение\", продолжить запись?"},
    {"EmptyDir", "Пуста дирикторія", "Пустая дириктория"},
    {"Cannot open file", "Не можу відкрити файл", "Не могу открыть этот файл"},
    {"Cannot edit AviTag - it isn't Avi or this type of Avi cannot have Tag, sorry.",
     "Вибачайте, але не можна редагувати AviTag - це не Avi файл, або даний тип Avi файлів не "
     "може мати AviTag.",
     "Извените, но редактировать AviTag невозможно - это не Avi файл, либо даний тип Avi файлов "
     "не может иметь AviTag."},
    {"Cannot set attributes. Maybe it's a CD?",
     "Не можу отримати дозвіл на запис, це часом не компакт диск?",
     "Не могу получить разрешение на изменение файла, это случайно на компакт диск?"},
    {"Symbols \\/:*?<>| are not allowed!", "Символи \\/:*?<>| використовувати не можна!",
     "Символы \\/:*?<>| использовать нельзя!"},
    {"Too long tag - can't write it, sorry!", "Задовгий tag - я не можу його записати.",
     "Слишком длинный tag - не могу его записать"},
    {"Restore Error - tag file not found.", "Не можу відновити - резервний tag не знайдено.",
     "Не могу откатить - резервный tag не найден."},
    {"Tag is saved not for this file, it's saved for ",
     "Резервний tag відповідає не цьому файлу, а цьому: ",
     "Резервный tag создан не для этого файла, а для: "},
    {"Restore Error - the backup tag does not belong to the file it names.",
     "Не можу відновити - резервний tag не належить файлу, названому в ньому.",
     "Не могу откатить - резервный tag не принадлежит файлу, названному в нём."},
    {"Screen Shot Mode Enabled", "Режим збереження кадрів увімкнено",
     "Режим сохранения кадров включен"},
    {"Album", "Альбом", "Альбом"},
    {"Comm", "Комент", "Комент"},
    {"AviTag editor", "Редактор AviTag", "Редактор AviTag"},
    {"Video FileName editor", "Редактор назви файлу", "Редактор имени файла"},
    {"Old FileName", "Стара назва", "Старое имя"},
    {"New FileName", "Нова назва", "Новое имя"},
    {"A file of this name exists already, it is left as it is: ",
     "Файл з такою назвою вже є, його не змінено: ",
     "Файл с таким именем уже есть, он не изменён: "},
    {"The year must be a whole number from 1 to 9999: ",
     "Рік має бути цілим числом від 1 до 9999: ", "Год должен быть целым числом от 1 до 9999: "},
    {"A tag text cannot contain this word, the tag could not be read back: ",
     "Текст тегу не може містити це слово, інакше tag не прочитати: ",
     "Текст тега не может содержать это слово, иначе tag не прочитать: "},
    {"Cannot rename %1 to %2: %3", "Не можу перейменувати %1 на %2: %3",
     "Не могу переименовать %1 в %2: %3"},
    {"Cannot remove file %1: %2", "Не можу видалити файл %1: %2", "Не могу удалить файл %1: %2"},
    {"Cannot read file ", "Не можу прочитати файл ", "Не могу прочитать файл "},
    {"Cannot create the folder of ", "Не можу створити теку для ", "Не могу создать папку для "},
    {"The file %1 is left as it is (%2): the default applications were not changed.",
     "Файл %1 залишено без змін (%2): типові програми не змінено.",
     "Файл %1 оставлен без изменений (%2): программы по умолчанию не изменены."},
    {"line %1 is not understood", "рядок %1 не вдалося розібрати",
     "строку %1 не удалось разобрать"},
    {"Properties", "Властивості", "Свойства"},
    {"Settings", "Налаштування", "Настройки"},
    {"Close", "Закрити", "Закрыть"},
    {"This stage is no longer running.", "Цей фільтр більше не працює.",
     "Этот фильтр больше не работает."},
    {"Auto", "Авто", "Авто"},
    {"Font", "Шрифт", "Шрифт"},
    {"Colour...", "Колір...", "Цвет..."},
    {"Cancel", "Скасувати", "Отмена"},
    {"Found: %1    Added: %2", "Знайдено: %1    Додано: %2", "Найдено: %1    Добавлено: %2"},
    {"The file %1 does not exist.", "Файлу %1 не існує.", "Файла %1 не существует."},
    {"The file %1 changed while its tag was being written.",
     "Файл %1 змінився, поки записувався tag.", "Файл %1 изменился, пока записывался tag."},
    {"Cannot open %1", "Не можу відкрити %1", "Не могу открыть %1"},
    {"Cannot open %1: %2", "Не можу відкрити %1: %2", "Не могу открыть %1: %2"},
    {"Cannot read %1", "Не можу прочитати %1", "Не могу прочитать %1"},
    {"Cannot read %1: %2", "Не можу прочитати %1: %2", "Не могу прочитать %1: %2"},
    {"Cannot write %1: %2", "Не можу записати %1: %2", "Не могу записать %1: %2"},
    {"the file ends inside its tag region", "файл закінчується посеред області tag",
     "файл обрывается посреди области tag"},
    {"File", "Файл", "Файл"},
    {"Size in bytes", "Розмір у байтах", "Размер в байтах"},
    {"Demuxer", "Демультиплексор", "Демультиплексор"},
    {"Format", "Формат", "Формат"},
    {"Duration", "Тривалість", "Длительность"},
    {"Codec", "Кодек", "Кодек"},
    {"Decoder", "Декодер", "Декодер"},
    {"Pixel format", "Формат пікселів", "Формат пикселей"},
    {"Size", "Розмір", "Размер"},
    {"Frame rate", "Частота кадрів", "Частота кадров"},
    {"Bit rate", "Бітрейт", "Битрейт"},
    {"Hardware decoding in use", "Використане апаратне декодування",
     "Используемое аппаратное декодирование"},
    {"Dropped frames", "Пропущені кадри", "Пропущенные кадры"},
    {"Hardware decoding", "Апаратне декодування", "Аппаратное декодирование"},
    {"Filter", "Фільтр", "Фильтр"},
    {"Label", "Мітка", "Метка"},
    {"Enabled", "Увімкнено", "Включён"},
    {"Parameters", "Параметри", "Параметры"},
    {"Output", "Вивід", "Вывод"},
    {"Picture size", "Розмір зображення", "Размер изображения"},
    {"Deinterlacing", "Деінтерлейсинг", "Деинтерлейсинг"},
    {"Sample format", "Формат семплів", "Формат сэмплов"},
    {"Sample rate", "Частота дискретизації", "Частота дискретизации"},
    {"Channels", "Канали", "Каналы"},
    {"Device", "Пристрій", "Устройство"},
    {"Audio device", "Аудіопристрій", "Аудиоустройство"},
    {"Off (software decoding)", "Вимкнено (програмне декодування)",
     "Выключено (программное декодирование)"},
    {"Automatic, safe methods", "Автоматично, безпечні способи",
     "Автоматически, безопасные способы"},
    {"Automatic, any method", "Автоматично, будь-який спосіб", "Автоматически, любой способ"},
    {"Automatic, copied back", "Автоматично, з копіюванням назад",
     "Автоматически, с копированием обратно"},
    {"VA-API, copied back", "VA-API, з копіюванням назад", "VA-API, с копированием обратно"},
    {"Off", "Вимкнено", "Выключено"},
    {"On", "Увімкнено", "Включено"},
    {"Options", "Налаштування", "Настройки"},
    {"The code page of this file (CP1251) has no letters for this text:",
     "Кодова сторінка цього файлу (CP1251) не має літер для цього тексту:",
     "В кодовой странице этого файла (CP1251) нет букв для этого текста:"},
    {"The backed-up tag %1 is damaged or does not fit this file.",
     "Резервний tag %1 пошкоджено, або він не підходить до цього файлу.",
     "Резервный tag %1 повреждён или не подходит к этому файлу."},
    {"Cannot open the address %1: the server does not answer or has no such stream. Delete it "
     "from the playlist?",
     "Не можу відкрити адресу %1: сервер не відповідає або не має такого потоку. Видалити її зі "
     "списку?",
     "Не могу открыть адрес %1: сервер не отвечает или у него нет такого потока. Удалить его из "
     "списка?"},
    {"The stream %1 broke off: the server stopped sending it.",
     "Потік %1 обірвався: сервер перестав його передавати.",
     "Поток %1 оборвался: сервер перестал его передавать."},
    {"%1 is a web page, not a video stream. Pages of video sites are played through yt-dlp, "
     "which is not installed (sudo apt install yt-dlp).",
     "%1 — це сторінка, а не відеопотік. Сторінки відеосайтів програються через yt-dlp, а його не "
     "встановлено (sudo apt install yt-dlp).",
     "%1 — это страница, а не видеопоток. Страницы видеосайтов проигрываются через yt-dlp, а он не "
     "установлен (sudo apt install yt-dlp)."},
    {"%1 is not an address the player opens (http, https, rtsp, rtmp).",
     "%1 — не адреса, яку відкриває програвач (http, https, rtsp, rtmp).",
     "%1 — не адрес, который открывает проигрыватель (http, https, rtsp, rtmp)."},
    {"Open address…", "Відкрити адресу…", "Открыть адрес…"},
    {"Address of a stream or of a video site's page (http, https, rtsp, rtmp):",
     "Адреса потоку або сторінки відеосайту (http, https, rtsp, rtmp):",
     "Адрес потока или страницы видеосайта (http, https, rtsp, rtmp):"},
    {"yt-dlp for video sites: %1", "yt-dlp для відеосайтів: %1", "yt-dlp для видеосайтов: %1"},
    {"yt-dlp for video sites: not installed", "yt-dlp для відеосайтів: не встановлено",
     "yt-dlp для видеосайтов: не установлен"},
    {"Desktop mode needs an X11 session: under Wayland no window can stay below the others. "
     "Log in to an X11 session, or start the player with QT_QPA_PLATFORM=xcb.",
     "Режим робочого столу потребує сеансу X11: під Wayland жодне вікно не може лишатися під "
     "іншими. Увійдіть у сеанс X11 або запустіть програвач з QT_QPA_PLATFORM=xcb.",
     "Режиму рабочего стола нужен сеанс X11: под Wayland ни одно окно не может оставаться под "
     "другими. Войдите в сеанс X11 или запустите проигрыватель с QT_QPA_PLATFORM=xcb."},
    {"Docking the playlist, snapping to the screen's edges and the screen layouts need an X11 "
     "session: under Wayland the windows go where the desktop puts them.",
     "Пристикування списку, прилипання до країв екрана та розкладки вікон потребують сеансу "
     "X11: під Wayland вікна стають туди, куди їх ставить робочий стіл.",
     "Пристыковка списка, прилипание к краям экрана и раскладки окон требуют сеанса X11: под "
     "Wayland окна встают туда, куда их ставит рабочий стол."},
}};

}  // namespace

// Reads the constant table, not the catalogue, so the result does not depend on the language
// applied. The id is not checked and has to be a named message.
const MessageForms& MessageFormsOf(Msg id) { return kForms[static_cast<size_t>(id)]; }

// An index other than 0 or 1 gives nothing instead of falling back to the initial form, so the
// caller can tell that there is no text to assign. This differs from ComfortTextIn and
// MediaTextFor, which always return a form.
std::optional<std::string> LanguageText(Msg id, int languageIndex) {
  if (languageIndex == 0) return std::string(MessageFormsOf(id).Russian);
  if (languageIndex == 1) return std::string(MessageFormsOf(id).Ukrainian);
  return std::nullopt;
}

// Fills every entry, so a message can be asked for before any language was applied.
UiTextCatalogue::UiTextCatalogue() {
  for (size_t i = 0; i < texts_.size(); ++i) texts_[i] = kForms[i].Initial;
}

// Every entry is rewritten from the table, so going from Russian to Ukrainian and back leaves
// nothing of the language before.
void UiTextCatalogue::ApplyLanguage(int languageIndex) {
  // Returning early keeps the texts as they are, whichever language that is; it does not bring
  // back the initial forms. ScopedTexts has to allow for this.
  if (languageIndex != 0 && languageIndex != 1) return;
  for (size_t i = 0; i < texts_.size(); ++i)
    texts_[i] = languageIndex == 1 ? kForms[i].Ukrainian : kForms[i].Russian;
}

// Goes through the pattern once and puts the values in for "%1" to "%9". "Cannot open %1: %2" with
// "/a.avi" and "No such file" gives "Cannot open /a.avi: No such file". Inserted values are not
// looked at again, so a path that contains "%2" comes out unchanged. A place may occur more than
// once, and a value without a place is left out.
std::string FillText(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // At the last character there is none to follow; the zero stands in for it and matches no
    // digit, so a "%" at the end is copied as it is.
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // For a character below '1' the difference is negative and wraps to a huge number. That does
    // no harm, because the test below also requires a digit from 1 to 9 before the place is used.
    const size_t place = static_cast<size_t>(next - '1');
    // Only one digit is read, so "%10" is the first value followed by "0". A number beyond the
    // values given stays in the text: with one value, "%2" is copied literally.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && place < values.size()) {
      out += *(values.begin() + place);
      // Steps over the digit; without this it would be copied after the value.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

namespace {

// The one catalogue that can be changed, kept out of reach of other files, which get it as const
// through Texts(). Being a static inside the function, it is built at the first call, so the
// constructor of a global object in another file can already use it.
UiTextCatalogue& ProcessTexts() {
  static UiTextCatalogue catalogue;
  return catalogue;
}

}  // namespace

// The reference stays good for the whole run, but what it leads to changes with the language. A
// string built from it earlier keeps its old wording, so a window that stored one has to fetch it
// again after a change.
const UiTextCatalogue& Texts() { return ProcessTexts(); }

// Affects this catalogue only; the language of MediaTextNow is kept separately and is set by
// ApplyMediaTextLanguage.
void ApplyTextsLanguage(int languageIndex) { ProcessTexts().ApplyLanguage(languageIndex); }

// The present catalogue goes into before_ ahead of the body, which then overwrites the shared one.
// Scopes may be nested, provided they end in reverse order, since each puts back what it found.
ScopedTexts::ScopedTexts(int languageIndex) : before_(ProcessTexts()) {
  // The reset comes first because ApplyLanguage ignores an index other than 0 and 1. Without it,
  // ScopedTexts(-1) inside a Russian scope would go on showing Russian; with it, the initial forms
  // appear.
  ProcessTexts() = UiTextCatalogue();
  ProcessTexts().ApplyLanguage(languageIndex);
}

// Puts back the whole catalogue, so a language applied inside the scope is undone as well. This
// runs on every way out of the scope, an early return included.
ScopedTexts::~ScopedTexts() { ProcessTexts() = before_; }

}  // namespace tandomo
