// The main window driven through its widgets on the offscreen platform: the
// layout at the design size, the strip hidden and shown by "MCV", narrowing,
// the five toggles, window dragging, the buttons over the video, the debug
// commands and the language texts.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QSlider>

#include <cstdlib>
#include <memory>

#include "core/subtitles/subtitle_display.h"
#include "core/text/window_texts.h"
#include "ui/main_window.h"
#include "ui/picture_button.h"
#include "ui/playlist_window.h"
#include "ui/toggle_label.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// Drives the main window, joined to a playlist window, with mouse events, resizes and direct
// calls, and checks geometry, window flags and the commands sent out. The fixture connects the
// list's signals to the main window: its visibility reaches the P toggle, and its strip box
// toggles the strip. The application's commands are replaced by recorders, so a test sees a seek,
// a volume change or a resize request as a counter or vector entry. The main window also writes
// the subtitle panel's geometry and font size into the attached display. Layout follows from
// events, so tests run processEvents between a resize and reading its result.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    WindowTestApp();
    // Four files give the rows 0 to 3, which the tests rely on for rows 1 and 3 and for the four
    // played flags.
    Fill(playlist, MakeFiles(dir, 4));
    list = std::make_unique<TForm2>(playlist, prompter);
    main = std::make_unique<TForm1>(new QWidget, prompter);
    main->SetPlaylistWindow(list.get());
    // As the application connects them.
    QObject::connect(list.get(), &TForm2::visibilityChanged,
                     [this](bool visible) { main->PlaylistVisibilityChanged(visible); });
    // Clicking the MCV box goes this way round: the list reports it, the main window changes the
    // strip, and the box ends up showing the strip's state.
    QObject::connect(list.get(), &TForm2::stripToggled, [this] { main->ToggleStrip(); });
    main->AttachSubtitles(&subtitles);
    MainWindowCommands commands;
    commands.ResizeAfterOpen = [this] { ++resizeAfterOpen; };
    commands.SeekToBar = [this](int p) { seeks.push_back(p); };
    commands.VolumeChanged = [this](int v) { volumes.push_back(v); };
    commands.SelectVolumeTarget = [this](int t) { targets.push_back(t); };
    main->SetCommands(commands);
    main->show();
    list->show();
    // Delivers the show and resize events, so each test starts from a finished layout.
    QApplication::processEvents();
  }

  void Click(QWidget* w) {
    const QPoint c = w->rect().center();
    Press(w, c);
    Release(w, c);
  }
  // The name must be that of an existing child: findChild returns null otherwise, and the result
  // is used at once.
  QRect Geometry(const char* name) const { return main->findChild<QWidget*>(name)->geometry(); }
  // isHidden reads the widget's own hidden state, so the answer does not depend on whether its
  // parents are on the screen.
  bool Shown(const char* name) const { return !main->findChild<QWidget*>(name)->isHidden(); }
  QAction* Action(const char* text) const {
    for (QAction* a : main->actions()) {
      if (a->text() == QString::fromUtf8(text)) return a;
    }
    return nullptr;
  }

  TempDir dir;
  Playlist playlist;
  AnsweringPrompter prompter;
  SubtitleDisplay subtitles;
  std::unique_ptr<TForm2> list;
  std::unique_ptr<TForm1> main;
  int resizeAfterOpen = 0;
  std::vector<int> seeks, volumes, targets;
};

// What the screen shows of the playlist window (its backing store), not a
// fresh rendering: a row that nobody asked to draw again keeps its old look.
bool ShownRowIsRed(TForm2& window, int row) {
  // Lets a pending repaint reach the window first; without it the grab could show the row as it
  // was before the change.
  QApplication::processEvents();
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  const QListView* list = window.list();
  // visualRect answers in viewport coordinates, while the grab covers the whole window, so the
  // rectangle is shifted by the viewport's place in it.
  const QRect r = list->visualRect(list->model()->index(row, 0))
                      .translated(list->viewport()->mapTo(&window, QPoint(0, 0)));
  // One clearly red pixel in columns 2 to 79 of the row is enough, which lets the rest be
  // background or blended glyph edges.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left() + 2; x < r.left() + 80; ++x) {
      const QColor c = shown.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return true;
    }
  return false;
}

// Opening another file renames the playlist window, and its red row moves
// to the file that plays now.
TEST_F(MainWindowTest, TheRedRowFollowsTheFileThatPlays) {
  PlaybackState state;
  list->SetPlaybackState(&state);
  state.CurrentFilePath = playlist.FilePathAt(1);
  main->SetPlaylistCaption(playlist.At(1).DisplayName);
  ASSERT_TRUE(ShownRowIsRed(*list, 1));
  state.CurrentFilePath = playlist.FilePathAt(3);
  main->SetPlaylistCaption(playlist.At(3).DisplayName);
  EXPECT_TRUE(ShownRowIsRed(*list, 3));
  EXPECT_FALSE(ShownRowIsRed(*list, 1));
}

TEST_F(MainWindowTest, DesignLayout) {
  // 275 is the video area's 209 plus 66 for the strip; the sizes in the other tests rest on the
  // same 66.
  ASSERT_EQ(main->size(), QSize(386, 275));
  EXPECT_EQ(main->videoArea()->geometry(), QRect(0, 0, 386, 209));
  EXPECT_EQ(Geometry("ImageButton2").top(), 223);
  EXPECT_EQ(Geometry("ImageButton1").top(), 224);
  EXPECT_EQ(Geometry("TimeShower").top(), 221);
  EXPECT_EQ(Geometry("ChangeLabelP"), QRect(256, 224, 11, 16));
  EXPECT_EQ(Geometry("TrackBar1"), QRect(320, 224, 69, 17));
  EXPECT_EQ(Geometry("Label1"), QRect(0, 242, 386, 33));
  EXPECT_EQ(main->volumeBar()->value(), 4000);
  for (const char* name : {"ImageButton7", "ImageButton1", "ImageButton2", "ImageButton8",
                           "ImageButton9", "ImageButton4", "ImageButton3", "DSTrackBar1"}) {
    EXPECT_TRUE(Shown(name)) << name;
  }
  // The subtitle panel follows the video area: 209 * 73 / 273.
  EXPECT_EQ(subtitles.Panel.Width, 386);
  // 15257 / 273 is 55.9, cut down to 55. The panel sits on the lower edge of the video area, so
  // its top is at 154.
  EXPECT_EQ(subtitles.Panel.Height, 55);
  EXPECT_EQ(subtitles.Panel.Top + subtitles.Panel.Height, 209);
}

TEST_F(MainWindowTest, StripCheckBoxHidesAndShowsTheStrip) {
  QCheckBox* mcv = list->stripCheckBox();
  mcv->click();
  QApplication::processEvents();
  EXPECT_FALSE(main->StripVisible());
  EXPECT_FALSE(mcv->isChecked());
  // The window gives up the strip's 66 pixels, so the video area keeps its size: 275 - 66 = 209.
  EXPECT_EQ(main->size(), QSize(386, 209));
  EXPECT_EQ(main->videoArea()->geometry(), QRect(0, 0, 386, 209));
  for (const char* name : {"DSTrackBar1", "ImageButton2", "ImageButton4", "TimeShower", "Label1",
                           "TrackBar1", "ChangeLabelP", "ColoredSpdBtn1"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }
  mcv->click();
  QApplication::processEvents();
  EXPECT_TRUE(main->StripVisible());
  EXPECT_EQ(main->size(), QSize(386, 275));
  EXPECT_EQ(main->videoArea()->geometry(), QRect(0, 0, 386, 209));
  // The time label is not in this list: it has a switch of its own, SetTimeShowerVisible.
  for (const char* name : {"DSTrackBar1", "ImageButton2", "ImageButton4", "Label1", "TrackBar1",
                           "ChangeLabelP", "ColoredSpdBtn1"}) {
    EXPECT_TRUE(Shown(name)) << name;
  }
  EXPECT_EQ(Geometry("ImageButton2").top(), 223);
  // The strip hot key goes straight to the window; the box follows.
  main->ToggleStrip();
  EXPECT_FALSE(mcv->isChecked());
  EXPECT_EQ(main->size(), QSize(386, 209));
}

TEST_F(MainWindowTest, NarrowingHidesTheButtonsThatRunIntoP) {
  main->resize(230, 275);
  QApplication::processEvents();
  // P keeps its 130 pixels from the right edge (386 - 256), so it lands at 230 - 130 = 100. A
  // strip button stays only if its right edge does not pass that.
  ASSERT_EQ(Geometry("ChangeLabelP").left(), 100);
  EXPECT_TRUE(Shown("ImageButton2"));  // 62 + 22 <= 100
  EXPECT_TRUE(Shown("ImageButton7"));
  EXPECT_FALSE(Shown("ImageButton4"));  // 127
  EXPECT_FALSE(Shown("ImageButton3"));
  EXPECT_FALSE(Shown("ImageButton8"));  // 84 + 21 > 100
  main->resize(386, 275);
  QApplication::processEvents();
  EXPECT_TRUE(Shown("ImageButton4"));
  EXPECT_TRUE(Shown("ImageButton3"));
}

// The time labels stand side by side after every resize, also when the
// duration label comes back on a widened window: the current time moves half
// its width to the left whenever the duration shows (the design's 2 pixels of
// overlap and no more).
TEST_F(MainWindowTest, TheTimeLabelsStandSideBySideAfterANarrowWindowWidens) {
  main->SetTimeShowerVisible(true);
  main->SetDurationVisible(true);
  main->SetTimeText("0:00:01");
  main->SetDurationText("/0:00:10");
  // Each wide step follows a narrow one, so a duration label hidden at 250 has to come back, at
  // two different widths.
  for (const int width : {250, 1000, 250, 700}) {
    SCOPED_TRACE(width);
    main->resize(width, 300);
    QApplication::processEvents();
    const QRect time = Geometry("TimeShower");
    const QRect duration = Geometry("antLabel1");
    const int pLeft = Geometry("ChangeLabelP").left();
    const QRect next = Geometry("ImageButton3");
    // Middle of the span from P's left edge to the right edge of ImageButton3, less half the
    // label's width, plus 2 pixels. With edges at 100 and 220 and a label 40 wide this is (320 -
    // 40) / 2 + 2 = 142.
    const int centred = (pLeft + next.left() + next.width() - time.width()) / 2 + 2;
    // Without the duration the current time stands alone in the middle; if it is hidden too, there
    // is no place to check.
    if (!Shown("antLabel1")) {
      if (Shown("TimeShower")) {
        EXPECT_EQ(time.left(), centred);
      }
      continue;
    }
    EXPECT_EQ(time.left(), centred - time.width() / 2);
    EXPECT_LE(time.left() + time.width() - duration.left(), 2) << "the labels overlap";
  }
}

// The subtitle panel and its font follow the video area of the new size:
// 800 x 600 leaves a video area of 800 x 534, so the panel is 800 wide and
// the font N((3 * 534 * 800 + 1150464) / 116992) = 21.
TEST_F(MainWindowTest, ResizingCarriesTheSubtitlePanelAndFontAlong) {
  struct Case {
    QSize client;
    int panelWidth;
    int fontSize;
  };
  // The second row returns to the design size: (3 * 209 * 386 + 1150464) / 116992 = 11.9, rounded
  // to 12.
  const Case cases[] = {
      {{800, 600}, 800, 21},
      {{386, 275}, 386, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelWidth);
    main->resize(c.client);
    QApplication::processEvents();
    EXPECT_EQ(subtitles.Panel.Width, c.panelWidth);
    EXPECT_EQ(subtitles.Label.FontSize, c.fontSize);
  }
}

TEST_F(MainWindowTest, SizeMainWindowAddsTheStrip) {
  main->SizeMainWindow(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(main->size(), QSize(400, 366));
  EXPECT_EQ(main->videoArea()->size(), QSize(400, 300));
  WindowSizing sizing;
  main->AttachSizing(sizing);
  // The sizing object is attached only after the window was resized, so the size is recorded by
  // running the handling by hand. It is the whole window's, strip included.
  main->RunResizeHandling();
  EXPECT_EQ(sizing.TrackedWidth, 400);
  EXPECT_EQ(sizing.TrackedHeight, 366);
}

// A 1080p video on the 800 x 800 offscreen screen: the window with its frame
// lies on the screen, the picture keeps 16:9 to the pixel.
TEST_F(MainWindowTest, SizeMainWindowStaysOnTheScreen) {
  ASSERT_NE(main->screen(), nullptr);
  const QRect available = main->screen()->availableGeometry();
  main->SizeMainWindow(1920, 1080);
  QApplication::processEvents();
  EXPECT_TRUE(available.contains(main->frameGeometry()))
      << "the window grew off the screen from its old place";
  const QSize picture = main->videoArea()->size();
  EXPECT_GT(picture.width(), available.width() - 20) << "the width limits this picture";
  // A 16:9 test without division: a difference under 1920 means the height is less than one pixel
  // off. A width of 790 gives 853200; height 444 gives 852480 and passes, 443 gives 850560 and
  // fails.
  EXPECT_LT(std::abs(picture.width() * 1080 - picture.height() * 1920), 1920);
}

TEST_F(MainWindowTest, KeepSizeToggle) {
  WindowSizing sizing;
  main->AttachSizing(sizing);
  ToggleLabel* k = main->toggle(u'K');
  Click(k);
  EXPECT_TRUE(sizing.KeepSize);
  EXPECT_TRUE(k->isOn());
  // Switching K on only sets the flag; the resize request belongs to switching it off.
  EXPECT_EQ(resizeAfterOpen, 0);
  EXPECT_EQ(k->text(), "K");
  // A wrong width on purpose, so the 386 found later proves that the second click wrote it.
  sizing.TrackedWidth = 1;
  Click(k);  // K clicked while on: silver and sized to the video
  EXPECT_FALSE(sizing.KeepSize);
  EXPECT_FALSE(k->isOn());
  EXPECT_EQ(resizeAfterOpen, 1);
  EXPECT_EQ(sizing.TrackedWidth, 386);  // the caption change recorded the size
}

TEST_F(MainWindowTest, OnTopToggleDoesNothingInDesktopMode) {
  ToggleLabel* o = main->toggle(u'O');
  main->SetDesktopModeActive(true);
  Click(o);
  EXPECT_FALSE(main->OnTop());
  EXPECT_FALSE(o->isOn());
  EXPECT_FALSE(main->windowFlags() & Qt::WindowStaysOnTopHint);
  main->SetDesktopModeActive(false);
  Click(o);
  EXPECT_TRUE(main->OnTop());
  EXPECT_TRUE(o->isOn());
  EXPECT_TRUE(main->windowFlags() & Qt::WindowStaysOnTopHint);
  // Changing the window flags hides a Qt window, so being visible here means that it was shown
  // again.
  EXPECT_TRUE(main->isVisible());
  Click(o);
  EXPECT_FALSE(main->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, FramelessToggleKeepsTheTrackedSize) {
  ToggleLabel* v = main->toggle(u'V');
  Click(v);
  EXPECT_TRUE(main->Frameless());
  EXPECT_TRUE(v->isOn());
  EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(main->size(), QSize(386, 275));
  EXPECT_TRUE(main->isVisible());
  Click(v);
  EXPECT_FALSE(main->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(v->isOn());
}

TEST_F(MainWindowTest, ShuffleToggleClearsThePlayedFlagsEachTime) {
  ToggleLabel* s = main->toggle(u'S');
  for (bool expected : {true, false}) {
    // Marked again before each click, so both switching on and switching off have a flag to clear.
    playlist.MarkPlayed(1);
    Click(s);
    EXPECT_EQ(main->Shuffle(), expected);
    EXPECT_EQ(s->isOn(), expected);
    EXPECT_EQ(playlist.PlayedFlags(), std::vector<bool>(4, false));
  }
}

TEST_F(MainWindowTest, PlaylistToggleAndCloseBox) {
  ToggleLabel* p = main->toggle(u'P');
  EXPECT_TRUE(p->isOn());
  Click(p);
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(p->isOn());
  Click(p);
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(p->isOn());

  int saves = 0;
  PlaylistWindowCommands commands;
  commands.SaveAll = [&saves] { ++saves; };
  list->SetCommands(commands);
  list->close();
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(p->isOn());
  EXPECT_EQ(saves, 1);
  // The first button over the video does what P does.
  main->captionButton(0)->click();
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(p->isOn());
}

TEST_F(MainWindowTest, DraggingByALabelMovesTheWindowUntilThePointerLeaves) {
  QLabel* title = main->titleLabel();
  const QPoint start = main->pos();
  Press(title, {50, 10});
  EXPECT_TRUE(main->WindowDragActive());
  MoveTo(title, {60, 15});
  // The window moves by the pointer's way from the press point: (60, 15) - (50, 10) = (10, 5).
  EXPECT_EQ(main->pos(), start + QPoint(10, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(title, &leave);
  EXPECT_FALSE(main->WindowDragActive());
  const QPoint after = main->pos();
  MoveTo(title, {80, 15});
  EXPECT_EQ(main->pos(), after);
}

TEST_F(MainWindowTest, DraggingByTheBackgroundEndsOnReleaseAndOnAButton) {
  const QPoint start = main->pos();
  Press(main.get(), {200, 260});
  MoveTo(main.get(), {190, 250});
  EXPECT_EQ(main->pos(), start + QPoint(-10, -10));
  Release(main.get(), {190, 250});
  EXPECT_FALSE(main->WindowDragActive());
  Press(main.get(), {200, 260});
  // The button is still held here: entering a strip button ends the drag without any release.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(main->stripButton(StripButton::Play), &enter);
  EXPECT_FALSE(main->WindowDragActive());
}

TEST_F(MainWindowTest, StripControlsReportTheirCommands) {
  main->SetPositionBar(1000, 250);
  QSlider* bar = main->positionBar();
  EXPECT_EQ(bar->maximum(), 1000);
  // A left click on the groove moves the bar and seeks to where it stands;
  // a right click does neither.
  const QPoint groove(bar->width() - 3, bar->height() / 2);
  Press(bar, groove, Qt::RightButton);
  Release(bar, groove, Qt::RightButton);
  EXPECT_TRUE(seeks.empty());
  Press(bar, groove);
  Release(bar, groove);
  EXPECT_GT(bar->value(), 250);
  // Exactly one seek, to the value the bar shows after the click; SetPositionBar above sent none.
  EXPECT_EQ(seeks, (std::vector<int>{bar->value()}));
  main->volumeBar()->setValue(5000);
  main->SetVolumeBar(9000);  // shown only, clamped
  EXPECT_EQ(volumes, (std::vector<int>{5000}));
  EXPECT_EQ(main->VolumeBarPosition(), 8000);
  // The button acts on the release, so no press is needed.
  Release(main->volumeTargetButton(1), {2, 2});
  EXPECT_EQ(targets, (std::vector<int>{1}));
}

// The volume target buttons: aqua for the video, lime for the external
// audio; the clicked one goes down, the other comes up.
TEST_F(MainWindowTest, VolumeTargetButtonsShowTheClickedOne) {
  auto* video = qobject_cast<QFrame*>(main->volumeTargetButton(0));
  auto* audio = qobject_cast<QFrame*>(main->volumeTargetButton(1));
  ASSERT_NE(video, nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(video->palette().color(QPalette::Window), QColor(0, 255, 255));
  EXPECT_EQ(audio->palette().color(QPalette::Window), QColor(0, 255, 0));
  struct Case {
    int clicked;
    QFrame::Shadow video, audio;
  };
  // The repeated 1 shows that clicking the button that is down leaves it down.
  const Case cases[] = {
      {1, QFrame::Raised, QFrame::Sunken},
      {1, QFrame::Raised, QFrame::Sunken},
      {0, QFrame::Sunken, QFrame::Raised},
  };
  EXPECT_EQ(video->frameShadow(), QFrame::Sunken) << "the video's button is down at start";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    Click(main->volumeTargetButton(c.clicked));
    EXPECT_EQ(video->frameShadow(), c.video);
    EXPECT_EQ(audio->frameShadow(), c.audio);
  }
}

TEST_F(MainWindowTest, DebugCommands) {
  QAction* size = Action("Debug- show size");
  QAction* debug = Action("Debug enabled");
  QAction* formula = Action("size formula");
  ASSERT_TRUE(size && debug && formula && Action("size real"));
  EXPECT_EQ(debug->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
  size->trigger();
  debug->trigger();
  EXPECT_TRUE(main->DebugMode());
  debug->trigger();
  EXPECT_FALSE(main->DebugMode());
  // One trigger sends two messages: the formula's result and then the video area in pixels, 209 *
  // 386 = 80674. The "size real" action is only checked for being there.
  formula->trigger();
  EXPECT_EQ(prompter.messages,
            (std::vector<std::string>{"386x209", "Debug mode enabled", "Debug mode disabled",
                                      // N(386 * 15 * 209 / 647168 + 11.772152) = N(13.64)
                                      "14", std::to_string(209 * 386)}));
}

TEST_F(MainWindowTest, LanguageTextsAndTheCopiedHints) {
  // Applying a language to the main window also retexts the playlist window it was given, menu
  // items included.
  main->ApplyLanguage(1);
  EXPECT_EQ(main->stripButton(StripButton::Next)->toolTip().toStdString(), "Наступний файл");
  EXPECT_EQ(list->menuAction(WindowText::DeleteFromHDD1)->text(), "Стерти файл з HDD");
  const std::pair<StripButton, ToolBarControl> copied[] = {
      {StripButton::Previous, ToolBarControl::Previous},
      {StripButton::Next, ToolBarControl::Next},
      {StripButton::Play, ToolBarControl::Play},
      {StripButton::Pause, ToolBarControl::Pause},
      {StripButton::AddFolder, ToolBarControl::AddFolder},
      {StripButton::AddFiles, ToolBarControl::AddFiles}};
  for (int language : {0, 5}) {  // 5 assigns nothing and still copies
    main->ApplyLanguage(language);
    for (const auto& [mainButton, listButton] : copied) {
      EXPECT_EQ(list->toolBarControl(listButton)->toolTip(),
                main->stripButton(mainButton)->toolTip());
    }
  }
  // Still Russian, although 5 was applied last: that index left the texts of 0 in place.
  EXPECT_EQ(main->toggle(u'O')->toolTip(), "Всегда сверху");
  EXPECT_EQ(list->menuAction(WindowText::Desktopchange1)->text(), "Изменение экранa");
}

}  // namespace
}  // namespace tandomo
