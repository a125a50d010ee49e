/*
 * Supplies the wording for tracks, chapters and playlist filters from a constant table, either for
 * a language the caller names or for the one applied last. That last choice is a single number
 * shared by the process; each lookup reads it afresh, so a change shows at the next call.
 */
#include "core/text/media_texts.h"

#include <array>
#include <atomic>

namespace tandomo {

namespace {

// Russian stands before Ukrainian here, unlike in ComfortTextForms. A row copied from there would
// compile and show the wrong language.
struct Forms {
  const char* English;
  const char* Russian;
  const char* Ukrainian;
};

// One row for each MediaText value, in the enum's order, because the value is the index.
constexpr std::array<Forms, kMediaTextCount> kForms = {{
    {"Audio track", "Звуковая дорожка", "Звукова доріжка"},
    {"Subtitle track", "Дорожка субтитров", "Доріжка субтитрів"},
    {"Off", "Выключено", "Вимкнено"},
    {"(none)", "(нет)", "(немає)"},
    {"Chapters", "Главы", "Розділи"},
    {"Video Lists (*.m4u)", "Списки Tandomo (*.m4u)", "Списки Tandomo (*.m4u)"},
    {"M3U8 lists (*.m3u8)", "Списки M3U8 (*.m3u8)", "Списки M3U8 (*.m3u8)"},
    {"Other players' lists (*.m3u *.m3u8 *.pls *.xspf)",
     "Списки других проигрывателей (*.m3u *.m3u8 *.pls *.xspf)",
     "Списки інших програвачів (*.m3u *.m3u8 *.pls *.xspf)"},
    {"All lists (*.m4u *.m3u *.m3u8 *.pls *.xspf)", "Все списки (*.m4u *.m3u *.m3u8 *.pls *.xspf)",
     "Усі списки (*.m4u *.m3u *.m3u8 *.pls *.xspf)"},
    {"%1 entries of the list cannot be opened and were left out; the first: %2",
     "Не удалось открыть записей списка: %1, они пропущены; первая: %2",
     "Не вдалося відкрити записів списку: %1, їх пропущено; перший: %2"},
    {"Audio languages", "Языки звука", "Мови звуку"},
    {"Subtitle languages", "Языки субтитров", "Мови субтитрів"},
    {"(codes in order, e.g. rus, ukr; subtitles only when the audio is in none of the audio "
     "languages)",
     "(коды по порядку, напр. rus, ukr; субтитры — только если звук не на языке из списка)",
     "(коди за порядком, напр. rus, ukr; субтитри — лише коли звук не мовою зі списку)"},
}};

// Starts at -1, which is neither language and so gives English. Being atomic, it can be read in
// one thread while another sets it.
std::atomic<int> gLanguage{-1};

}  // namespace

std::string MediaTextFor(MediaText id, int languageIndex) {
  const Forms& forms = kForms[static_cast<size_t>(id)];
  if (languageIndex == 0) return forms.Russian;
  if (languageIndex == 1) return forms.Ukrainian;
  return forms.English;
}

std::string MediaTextNow(MediaText id) { return MediaTextFor(id, gLanguage.load()); }

// Any other index is ignored and the earlier choice stays, so once a language is applied this
// function does not lead back to English.
void ApplyMediaTextLanguage(int languageIndex) {
  if (languageIndex == 0 || languageIndex == 1) gLanguage.store(languageIndex);
}

}  // namespace tandomo
