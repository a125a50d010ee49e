// The track and chapter submenus in a popup menu: filled when they open, the
// current ones ticked, a choice reaching the engine, the texts of the
// language.

#include "ui/media_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include "core/playback/track_control.h"
#include "core/subtitles/subtitle_display.h"
#include "support/simulated_engine.h"
#include "ui/language_preferences.h"
#include "ui/position_slider.h"
#include "ui/tray_icon.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Checks the track and chapter submenus, the chapter marks on the position slider and the language
// preference fields, each test building its own widgets. In the first menu test the rows come from
// a TrackControl over a simulated engine, and triggering a row sends the choice back through it to
// the engine and the subtitle display. The submenus are filled by Refresh or when they are about
// to show, so a newly loaded file or a new choice is seen only after one of these. Texts and Find
// read a menu as it stands and fill nothing themselves.
QStringList Texts(QMenu* menu, QStringList* checked = nullptr) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << action->text();
    if (checked && action->isChecked()) *checked << action->text();
  }
  return texts;
}

// Returns the first exact match or null; callers trigger the result directly, so the text has to
// be right to the character.
QAction* Find(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

TEST(MediaMenus, ListTickAndChoose) {
  test::WindowTestApp();
  SimulatedEngine engine;
  engine.SetMedia("/dub.mkv", 10'000, 320, 240);
  // Track ids count per kind: audio 1 and subtitle 1 are different tracks, so a choice carries the
  // kind along with the id. The true flag on the first audio track leads to the tick expected
  // after loading.
  engine.SetTracks("/dub.mkv",
                   {{TrackKind::Audio, 1, "rus", "Оригинал", "aac", true},
                    {TrackKind::Audio, 2, "ukr", "Дубляж", "aac", false},
                    {TrackKind::Subtitle, 1, "rus", "", "subrip", false}},
                   {{"Начало", 0}, {"Конец", MsToEngineTime(5000)}});
  SubtitleTrack cues;
  SubtitleDisplay display(cues);
  TrackControl control(engine, display);

  QMenu popup;
  QAction* first = popup.addAction("first");
  QAction* last = popup.addAction("last");
  MediaMenus menus(&popup, last);
  // The first callback supplies the rows when the submenus are filled, and is given the word for
  // the off row; the second passes a choice on, and its result is not needed here.
  menus.SetSource({[&] { return control.Menu("Вимкнено"); },
                   [&](TrackKind kind, int id) {
                     (void)(kind == TrackKind::Audio ? control.ChooseAudio(id)
                                                     : control.ChooseSubtitles(id));
                   },
                   nullptr});
  menus.ApplyLanguage(1);
  // Beside the items they were put between, in order.
  const QList<QAction*> items = popup.actions();
  // The popup's two own items plus the three submenus.
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0], first);
  EXPECT_EQ(items[1]->text(), "Звукова доріжка");
  EXPECT_EQ(items[2]->text(), "Доріжка субтитрів");
  EXPECT_EQ(items[3]->text(), "Розділи");
  EXPECT_EQ(items[4], last);

  // Nothing loaded: one greyed item each.
  menus.Refresh();
  EXPECT_EQ(Texts(menus.audio()), QStringList{"(немає)"});
  EXPECT_FALSE(menus.audio()->actions().front()->isEnabled());

  ASSERT_TRUE(engine.LoadMedia("/dub.mkv").ok());
  menus.Refresh();
  QStringList ticked;
  // A row reads id, language and title; the subtitle track has no title and so its row ends after
  // the language.
  EXPECT_EQ(Texts(menus.audio(), &ticked), (QStringList{"1: rus — Оригинал", "2: ukr — Дубляж"}));
  EXPECT_EQ(ticked, QStringList{"1: rus — Оригинал"});
  EXPECT_EQ(Texts(menus.subtitles()), (QStringList{"Вимкнено", "1: rus"}));
  EXPECT_EQ(Texts(menus.chapters()), (QStringList{"0:00:00  Начало", "0:00:05  Конец"}));

  Find(menus.audio(), "2: ukr — Дубляж")->trigger();
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 2);
  Find(menus.subtitles(), "1: rus")->trigger();
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 1);
  EXPECT_TRUE(display.Panel.Visible);
  // Opening again shows the new choice, and only it, ticked.
  emit menus.subtitles()->aboutToShow();
  // Texts appends to the list, so the earlier tick has to go first.
  ticked.clear();
  Texts(menus.subtitles(), &ticked);
  EXPECT_EQ(ticked, QStringList{"1: rus"});
  Find(menus.subtitles(), "Вимкнено")->trigger();
  // 0 stands for no subtitle track; the panel goes with it.
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);
  EXPECT_FALSE(display.Panel.Visible);

  menus.ApplyLanguage(0);
  EXPECT_EQ(popup.actions()[1]->text(), "Звуковая дорожка");
}

// Among the transport items, so that the tray's own items keep their places
// from either end of the menu (the ones a keyboard reaches first).
TEST(MediaMenus, SitInTheTrayMenuAfterTheTransportItems) {
  test::WindowTestApp();
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  TrayIcon tray{QIcon(picture)};
  // Taken before the submenus are put in, as the measure for the places of the tray's own items.
  const QList<QAction*> own = tray.menu()->actions();
  MediaMenus menus(tray.menu(), tray.action(TrayItem::DesktopMode));
  const QList<QAction*> items = tray.menu()->actions();
  ASSERT_EQ(items.size(), own.size() + 3);
  EXPECT_EQ(items.mid(0, 2), own.mid(0, 2));
  EXPECT_EQ(items.mid(items.size() - 2), own.mid(own.size() - 2));
  // From here the order is audio, subtitles, chapters and then the desktop mode item they were put
  // before, hence the offsets 2 and 3.
  const qsizetype audio = items.indexOf(menus.audio()->menuAction());
  EXPECT_EQ(items[audio + 2], menus.chapters()->menuAction());
  EXPECT_EQ(items[audio + 3], tray.action(TrayItem::DesktopMode));
}

TEST(PositionSlider, ChapterMarksAreDrawnAtTheirPlaces) {
  test::WindowTestApp();
  PositionSlider bar;
  bar.setRange(0, 600);
  bar.resize(400, 12);
  bar.SetMarks({0.25, 0.75});
  const QImage image = bar.grab().toImage();
  // Samples the bar's middle row for the yellow of a mark: strong red and green, little blue.
  const auto marked = [&](int x) {
    const QColor c = image.pixelColor(x, image.height() / 2);
    return c.red() > 200 && c.green() > 150 && c.blue() < 80;
  };
  const int quarter = bar.MarkX(0.25);
  // A quarter of 400 is 100; the bounds leave room for the margins the slider needs for its
  // handle.
  EXPECT_GT(quarter, 50);
  EXPECT_LT(quarter, 150);
  EXPECT_TRUE(marked(quarter));
  EXPECT_TRUE(marked(bar.MarkX(0.75)));
  EXPECT_FALSE(marked(bar.MarkX(0.5)));
  bar.SetMarks({});
  const QImage cleared = bar.grab().toImage();
  const QColor c = cleared.pixelColor(quarter, cleared.height() / 2);
  EXPECT_FALSE(c.red() > 200 && c.green() > 150 && c.blue() < 80);
  // A stop leaves the bar without a length, and the file's marks go with it.
  bar.SetMarks({0.25});
  bar.setRange(0, 0);
  EXPECT_TRUE(bar.marks().empty());
  // Getting a length back must not revive the old marks.
  bar.setRange(0, 600);
  EXPECT_TRUE(bar.marks().empty());
}

TEST(LanguagePreferenceFields, ShowTheListsAndTakeAChangeWhenLeft) {
  test::WindowTestApp();
  QWidget page;
  LanguagePreferenceFields fields(&page);
  fields.SetTexts("rus, ukr", "ukr");
  fields.ApplyLanguage(1);
  EXPECT_EQ(fields.audioEdit()->text(), "rus, ukr");
  EXPECT_EQ(fields.subtitlesEdit()->text(), "ukr");
  std::vector<std::pair<std::string, std::string>> changes;
  fields.SetOnChange([&](const std::string& audio, const std::string& subtitles) {
    changes.emplace_back(audio, subtitles);
  });
  fields.audioEdit()->setText("ukr, rus");
  // setText does not emit editingFinished, so leaving the field is signalled by hand. The callback
  // gets both texts, also the unchanged one.
  emit fields.audioEdit()->editingFinished();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (std::pair<std::string, std::string>{"ukr, rus", "ukr"}));
  // Both lie inside the page, clear of each other.
  const QRect audio = fields.audioEdit()->geometry();
  const QRect subtitles = fields.subtitlesEdit()->geometry();
  EXPECT_FALSE(audio.intersects(subtitles));
  EXPECT_LE(audio.right(), 485);
}

}  // namespace
}  // namespace tandomo
