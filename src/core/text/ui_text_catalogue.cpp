#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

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
}};

}  // namespace

const MessageForms& MessageFormsOf(Msg id) { return kForms[static_cast<size_t>(id)]; }

UiTextCatalogue::UiTextCatalogue() {
  for (size_t i = 0; i < texts_.size(); ++i) texts_[i] = kForms[i].Initial;
}

void UiTextCatalogue::ApplyLanguage(int languageIndex) {
  if (languageIndex != 0 && languageIndex != 1) return;
  for (size_t i = 0; i < texts_.size(); ++i)
    texts_[i] = languageIndex == 1 ? kForms[i].Ukrainian : kForms[i].Russian;
}

UiTextCatalogue& Texts() {
  static UiTextCatalogue catalogue;
  return catalogue;
}

}  // namespace tandomo
