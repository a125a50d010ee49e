// The comfort features' windows: the keys reach their commands through the
// real hook, the hover shows the time under the pointer, the go-to-time
// dialog takes only times, the comfort menu items follow the state, the
// options page gives back what it shows.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

#include <vector>

#include "input_fixture.h"
#include "ui/comfort_menu.h"
#include "ui/go_to_time_dialog.h"
#include "ui/options_page_comfort.h"
#include "ui/position_hover.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

class ComfortKeysTest : public InputFixture {
 protected:
  ComfortKeysTest() {
    actions->inputSlots().comfort = [this](ComfortCommand c) { commands.push_back(c); };
  }
  std::vector<ComfortCommand> commands;
};

TEST_F(ComfortKeysTest, EachComfortKeyWithCtrlRunsItsCommandAndNothingElse) {
  PlayAt(0, 300);
  const struct {
    Qt::Key key;
    ComfortCommand command;
  } keys[] = {
      {Qt::Key_R, ComfortCommand::AbLoopStep},       {Qt::Key_G, ComfortCommand::GoToTime},
      {Qt::Key_N, ComfortCommand::NightSound},       {Qt::Key_Equal, ComfortCommand::DelayLater},
      {Qt::Key_Minus, ComfortCommand::DelayEarlier}, {Qt::Key_0, ComfortCommand::BoostUp},
      {Qt::Key_9, ComfortCommand::BoostDown},
  };
  for (const auto& k : keys) {
    commands.clear();
    KeyClick(k.key, Qt::ControlModifier);
    EXPECT_EQ(commands, std::vector<ComfortCommand>{k.command}) << k.key;
    // Without Ctrl the key is nobody's.
    commands.clear();
    KeyClick(k.key);
    EXPECT_TRUE(commands.empty()) << k.key;
  }
  // The position and the clip stayed as they were.
  EXPECT_EQ(PlayingIndex(), 0u);
  EXPECT_EQ(Position(), 300);
}

TEST_F(ComfortKeysTest, FrameStepsOnlyWhilePausedAndTheFrameSaveOnlyInScreenshotMode) {
  PlayAt(0, 300);
  KeyClick(Qt::Key_Period, Qt::ControlModifier);
  KeyClick(Qt::Key_Comma, Qt::ControlModifier);
  KeyClick(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(commands.empty());
  transport->TogglePause();
  screenshotMode = true;
  KeyClick(Qt::Key_Period, Qt::ControlModifier);
  KeyClick(Qt::Key_Comma, Qt::ControlModifier);
  KeyClick(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(commands,
            (std::vector<ComfortCommand>{ComfortCommand::FrameForward, ComfortCommand::FrameBack,
                                         ComfortCommand::SaveFrame}));
  // Held, a frame key repeats its press.
  commands.clear();
  QTest::keyPress(MainWindow(), Qt::Key_Control);
  for (int i = 0; i < 3; ++i)
    QTest::simulateEvent(MainWindow(), true, Qt::Key_Period, Qt::ControlModifier, ".", i > 0);
  QTest::simulateEvent(MainWindow(), false, Qt::Key_Period, Qt::ControlModifier, ".", false);
  QTest::keyRelease(MainWindow(), Qt::Key_Control);
  EXPECT_EQ(commands.size(), 3u);
}

// A move of the pointer over the bar, to x, as the slider gets it without
// a button held (a hover move: sliders take the style's hover).
void MoveOver(QSlider* bar, int x) {
  const QPointF local(x, bar->height() / 2);
  QHoverEvent move(QEvent::HoverMove, local, bar->mapToGlobal(local), local);
  QApplication::sendEvent(bar, &move);
}

TEST_F(ComfortKeysTest, TheHoverShowsTheTimeUnderThePointer) {
  PlayAt(0, 0);  // 100 s: a bar of 0..1000
  QSlider* bar = main->positionBar();
  PositionHover hover(bar);
  std::vector<int> asked;
  hover.SetPreviewRequest([&](int position) { asked.push_back(position); });
  // The middle of the bar is the middle of the file, within a pixel's worth
  // (1000 units over the bar's width).
  const int pixel = 1000 / bar->width() + 1;
  MoveOver(bar, bar->width() / 2);
  ASSERT_TRUE(hover.Shown());
  EXPECT_NEAR(hover.hoverPosition(), 500, pixel);
  EXPECT_TRUE(hover.timeText() == "0:50" || hover.timeText() == "0:49")
      << hover.timeText().toStdString();
  // Within the handle's half at either end: the ends of the file.
  MoveOver(bar, 1);
  EXPECT_EQ(hover.hoverPosition(), 0);
  EXPECT_EQ(hover.timeText(), "0:00");
  MoveOver(bar, bar->width() - 2);
  EXPECT_EQ(hover.hoverPosition(), 1000);
  EXPECT_EQ(hover.timeText(), "1:40");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked.back(), 1000);
  // Above the bar, not over it.
  EXPECT_LT(hover.box()->geometry().bottom(), bar->mapToGlobal(QPoint(0, 0)).y());
  // A picture for the time under the pointer is shown; one for a time far
  // from it is not.
  QImage picture(320, 240, QImage::Format_RGB32);
  picture.fill(Qt::red);
  hover.SetPreview(200, picture);
  EXPECT_FALSE(hover.PreviewShown());
  hover.SetPreview(995, picture);
  EXPECT_TRUE(hover.PreviewShown());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(bar, &leave);
  EXPECT_FALSE(hover.Shown());
}

TEST(GoToTimeDialogTest, OkIsOfferedOnlyForATime) {
  WindowTestApp();
  GoToTimeDialog dialog(nullptr, 1, "0:10");
  QPushButton* ok = dialog.buttons()->button(QDialogButtonBox::Ok);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(dialog.Time(), 10000);
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"1:05:30", true}, {"1:75", false}, {"95.5", true}, {"x", false}, {"", false}};
  for (const auto& c : cases) {
    dialog.box()->setText(c.text);
    EXPECT_EQ(ok->isEnabled(), c.ok) << c.text;
  }
  dialog.box()->setText("1:05:30");
  EXPECT_EQ(dialog.Time(), 3930000);
}

TEST(ComfortMenuTest, ItemsFollowTheStateAndRecentFilesOpen) {
  WindowTestApp();
  QMenu menu;
  menu.addAction("Play File");
  ComfortMenuState state;
  std::vector<ComfortCommand> ran;
  std::vector<std::string> opened;
  ComfortMenu comfort(&menu, nullptr,
                      {[&] { return state; }, [&](ComfortCommand c) { ran.push_back(c); },
                       [&](const std::string& p) { opened.push_back(p); }});
  // Nothing played yet.
  ASSERT_EQ(comfort.recentMenu()->actions().size(), 1);
  EXPECT_FALSE(comfort.recentMenu()->actions()[0]->isEnabled());
  EXPECT_FALSE(comfort.action(ComfortCommand::FrameForward)->isEnabled());
  EXPECT_FALSE(comfort.action(ComfortCommand::SaveFrame)->isEnabled());

  state.RecentFiles = {"/films/b & c.mkv", "/films/a.avi"};
  state.FileOpen = true;
  state.Paused = true;
  state.NextLoopStep = AbLoop::Step::SetB;
  state.AudioDelayMs = 100;
  state.VolumeBoost = 130;
  state.NightSound = true;
  state.LanguageIndex = 1;
  comfort.Refresh();
  ASSERT_EQ(comfort.recentMenu()->actions().size(), 2);
  EXPECT_EQ(comfort.recentMenu()->actions()[0]->text(), "b && c.mkv");
  comfort.recentMenu()->actions()[1]->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"/films/a.avi"});
  EXPECT_TRUE(comfort.action(ComfortCommand::AbLoopStep)->text().startsWith("Повтор: точка B"));
  EXPECT_TRUE(comfort.action(ComfortCommand::AbLoopClear)->isVisible());
  EXPECT_TRUE(comfort.action(ComfortCommand::FrameBack)->isEnabled());
  EXPECT_TRUE(comfort.action(ComfortCommand::NightSound)->isChecked());
  EXPECT_EQ(comfort.soundMenu()->menuAction()->text(), "Звук (затримка +100 мс, гучність 130%)");
  comfort.action(ComfortCommand::BoostUp)->trigger();
  EXPECT_EQ(ran, std::vector<ComfortCommand>{ComfortCommand::BoostUp});
  // The menu's own item stays first.
  EXPECT_EQ(menu.actions().front()->text(), "Play File");
}

TEST(ComfortMenuTest, PutInTheMiddleTheMenusFirstAndLastItemsStayWhereTheyWere) {
  WindowTestApp();
  QMenu menu;
  QAction* first = menu.addAction("Show/Hide Playlist");
  QAction* next = menu.addAction("Next Clip");
  menu.addSeparator();
  QAction* desktop = menu.addAction("BS (Desktop Mode)");
  QAction* exit = menu.addAction("Exit");
  const auto before = menu.actions();
  ComfortMenu comfort(&menu, desktop, {});
  const QList<QAction*> after = menu.actions();
  ASSERT_GT(after.size(), before.size());
  EXPECT_EQ(after.front(), first);
  EXPECT_EQ(after[1], next);
  EXPECT_EQ(after.back(), exit);
  EXPECT_EQ(after[after.size() - 2], desktop);
  // The items lie between the two groups, parted from the item after them.
  const qsizetype recent = after.indexOf(comfort.recentMenu()->menuAction());
  const qsizetype save = after.indexOf(comfort.action(ComfortCommand::SaveFrame));
  EXPECT_GT(recent, after.indexOf(next));
  EXPECT_LT(save, after.indexOf(desktop));
  EXPECT_TRUE(after[save + 1]->isSeparator());
  EXPECT_EQ(after[save + 2], desktop);
}

TEST(OptionsComfortPageTest, GivesBackWhatItShowsInEitherLanguage) {
  WindowTestApp();
  OptionsComfortPage page;
  for (const ComfortOptions& options :
       {ComfortOptions{true, false, false}, ComfortOptions{false, true, true}}) {
    page.Fill(options);
    EXPECT_EQ(page.Read(), options);
  }
  EXPECT_EQ(page.hwdecList()->itemData(1).toString(), "auto-safe");
  page.ApplyLanguage(0);
  EXPECT_EQ(page.hwdecList()->itemText(0), "Выключено");
  EXPECT_EQ(page.pngBox()->text(), "Сохранять кадры как PNG");
  page.ApplyLanguage(1);
  EXPECT_EQ(page.resumeBox()->text(), "Продовжувати кожен файл з місця зупинки");
}

}  // namespace
}  // namespace tandomo
