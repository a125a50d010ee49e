// The keys of tracks and chapters, on keys no table of the player's own
// uses: F10, Ctrl+F10, Page Down and Page Up.

#include "input_fixture.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

class TrackKeysTest : public InputFixture {
 protected:
  TrackKeysTest() {
    InputSlots& inputSlots = actions->inputSlots();
    inputSlots.cycleAudioTrack = [this] { log.push_back("audio"); };
    inputSlots.cycleSubtitleTrack = [this] { log.push_back("subtitles"); };
    inputSlots.nextChapter = [this] { log.push_back("next chapter"); };
    inputSlots.previousChapter = [this] { log.push_back("previous chapter"); };
  }
};

TEST_F(TrackKeysTest, EachKeyDoesItsOneThing) {
  PlayAt(1, 100);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* done;
  } cases[] = {
      {Qt::Key_F10, Qt::NoModifier, "audio"},
      {Qt::Key_F10, Qt::ControlModifier, "subtitles"},
      {Qt::Key_PageDown, Qt::NoModifier, "next chapter"},
      {Qt::Key_PageUp, Qt::NoModifier, "previous chapter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done);
    log.clear();
    KeyClick(c.key, c.modifiers);
    EXPECT_EQ(log, std::vector<std::string>{c.done});
    // No other key's work: the same file plays, not paused.
    EXPECT_EQ(PlayingIndex(), 1u);
    EXPECT_FALSE(player->state().Paused);
  }
}

TEST_F(TrackKeysTest, PageKeysMoveTheListWhenItHasTheFocus) {
  Activate(list.get());
  list->list()->setFocus();
  ASSERT_TRUE(list->list()->hasFocus());
  log.clear();
  QTest::keyClick(list->windowHandle(), Qt::Key_PageDown);
  QTest::keyClick(list->windowHandle(), Qt::Key_PageUp);
  EXPECT_TRUE(log.empty());
  // F10 works wherever the focus is.
  QTest::keyClick(list->windowHandle(), Qt::Key_F10);
  EXPECT_EQ(log, std::vector<std::string>{"audio"});
}

}  // namespace
}  // namespace tandomo
