// The filters window over libmpv's real chain for generated media (null
// outputs, offscreen) and over the simulated engine: the rows, the refill
// for another file, and the settings pages of the stages.

#include "ui/filters_window.h"

#include <gtest/gtest.h>

#include <mpv/client.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/ui_text_catalogue.h"
#include "platform/mpv_engine.h"
#include "support/mpv_properties.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/simulated_engine.h"
#include "support/temp_dir.h"
#include "ui/window_test_support.h"

namespace tandomo {
namespace {

using test::MpvString;

using test::WaitFor;

using test::MediaPath;

std::vector<std::string> Rows(const TForm3& window) {
  std::vector<std::string> rows;
  for (int i = 0; i < window.ListBox1()->count(); ++i)
    rows.push_back(window.ListBox1()->item(i)->text().toStdString());
  return rows;
}

// Selects the row with the text and double-clicks it as the user does.
void DoubleClickRow(TForm3& window, const std::string& text) {
  const auto items = window.ListBox1()->findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text;
  window.ListBox1()->setCurrentItem(items.front());
  window.ListBox1DblClick();
}

const std::vector<std::string> kVideoAviRows = {"lavf (avi)", "mpeg4 (MPEG-4 part 2)",
                                                "VideoRender",
                                                "mp3float (MP3 (MPEG audio layer 3))", "null"};

class FiltersWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WindowTestApp();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_, MpvEngine::Output::Null));
    window_ = std::make_unique<TForm3>();
    window_->Attach(engine_.get(), [this](const std::string& name, const std::string& value) {
      kept_.emplace_back(name, value);
    });
  }
  void TearDown() override {
    if (window_ && window_->OpenPage()) window_->OpenPage()->close();
    window_.reset();
    engine_.reset();
  }

  void Load(const std::string& name) {
    const Status status = engine_->LoadMedia(MediaPath(name));
    ASSERT_TRUE(status.ok()) << status.message();
  }

  std::unique_ptr<MpvEngine> engine_;
  std::unique_ptr<TForm3> window_;
  std::vector<std::pair<std::string, std::string>> kept_;
};

TEST_F(FiltersWindowTest, ListsTheStagesButNotTheFileAndRefillsForAnotherFile) {
  window_->ShowFiltersWindow();
  EXPECT_TRUE(Rows(*window_).empty());  // nothing playing

  Load("video.avi");
  window_->FillFiltersWindow();
  EXPECT_TRUE(WaitFor([&] { return Rows(*window_) == kVideoAviRows; }, 5000))
      << ::testing::PrintToString(Rows(*window_));
  // Each row names its stage in the snapshot, which holds the file too.
  EXPECT_EQ(window_->FilterSnapshot().front(), "video.avi");
  EXPECT_EQ(window_->ListBox1()->item(0)->data(Qt::UserRole).toInt(), 1);

  // Another file (no sound): the open releases the snapshot and fills again.
  window_->ReleaseFilterSnapshot();
  Load("wide.avi");
  window_->FillFiltersWindow();
  const std::vector<std::string> wide = {"lavf (avi)", "mpeg4 (MPEG-4 part 2)", "VideoRender"};
  EXPECT_TRUE(WaitFor([&] { return Rows(*window_) == wide; }, 5000))
      << ::testing::PrintToString(Rows(*window_));

  // Hiding releases the snapshot; the rows stay until the next fill.
  window_->hide();
  EXPECT_TRUE(window_->FilterSnapshot().empty());
  EXPECT_EQ(Rows(*window_), wide);
  // A double click without a snapshot or a selection opens nothing.
  window_->ListBox1()->setCurrentRow(0);
  window_->ListBox1DblClick();
  EXPECT_EQ(window_->OpenPage(), nullptr);
}

TEST_F(FiltersWindowTest, DecoderPageShowsTheStreamAndChangesHardwareDecoding) {
  Load("video.avi");
  window_->ShowFiltersWindow();
  ASSERT_TRUE(WaitFor([&] { return Rows(*window_) == kVideoAviRows; }, 5000));
  window_->ListBox1()->clearSelection();
  window_->ListBox1()->setCurrentItem(nullptr);
  window_->ListBox1DblClick();
  EXPECT_EQ(window_->OpenPage(), nullptr);  // no row selected

  DoubleClickRow(*window_, "mpeg4 (MPEG-4 part 2)");
  FilterPropertyPage* page = window_->OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->windowTitle(), "mpeg4 (MPEG-4 part 2)");
  EXPECT_EQ(page->parentWidget(), window_.get());
  EXPECT_EQ(page->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(page->DetailText("Codec"), "mpeg4");
  EXPECT_EQ(page->DetailText("Size"), "320 x 240");
  EXPECT_EQ(page->DetailText("Hardware decoding in use"), "no");
  QComboBox* hwdec = page->SettingBox("hwdec");
  ASSERT_NE(hwdec, nullptr);
  EXPECT_EQ(hwdec->currentData().toString(), "no");

  // A choice takes effect at once, is read back from libmpv and kept.
  ASSERT_TRUE(page->Choose("hwdec", "auto-copy"));
  EXPECT_EQ(MpvString(*engine_, "hwdec"), "auto-copy");
  EXPECT_EQ(hwdec->currentData().toString(), "auto-copy");
  ASSERT_EQ(kept_.size(), 1u);
  EXPECT_EQ(kept_[0], (std::pair<std::string, std::string>{"hwdec", "auto-copy"}));

  // Refreshed while open: a change made elsewhere shows.
  mpv_set_property_string(engine_->Handle(), "hwdec", "vaapi");
  EXPECT_TRUE(WaitFor([&] { return hwdec->currentData().toString() == "vaapi"; }, 3000));

  // The chain goes away under the page: it says so and offers nothing.
  engine_->UnloadMedia();
  EXPECT_TRUE(WaitFor([&] { return !hwdec->isEnabled(); }, 3000));
  EXPECT_EQ(page->DetailText("Codec"), "");
}

// A decoder whose description has points keeps its row and its page; only
// the file is not listed.
TEST_F(FiltersWindowTest, AnH263DecoderIsListedWithItsPage) {
  test::TempDir dir;
  const std::string path = dir.File("clip.v1.avi");
  const std::string make =
      "ffmpeg -v error -y -f lavfi -i testsrc=size=352x288:rate=25 -t 1 "
      "-c:v h263 '" +
      path + "' 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  ASSERT_TRUE(engine_->LoadMedia(path).ok());
  window_->ShowFiltersWindow();
  const std::string decoder = "h263 (H.263 / H.263-1996, H.263+ / H.263-1998 / H.263 version 2)";
  const std::vector<std::string> rows = {"lavf (avi)", decoder, "VideoRender"};
  EXPECT_TRUE(WaitFor([&] { return Rows(*window_) == rows; }, 5000))
      << ::testing::PrintToString(Rows(*window_));
  EXPECT_EQ(window_->FilterSnapshot().front(), "clip.v1.avi");
  DoubleClickRow(*window_, decoder);
  ASSERT_NE(window_->OpenPage(), nullptr);
  EXPECT_EQ(window_->OpenPage()->DetailText("Codec"), "h263");
}

// An open page takes the captions of a language applied meanwhile at its next
// refresh; the values and the choices' values stay.
TEST_F(FiltersWindowTest, AnOpenPageShowsItsCaptionsInTheLanguageOfTheMoment) {
  struct Case {
    int language;
    const char* codec;
    const char* inUse;
    const char* setting;
    const char* off;
  };
  const Case cases[] = {
      {1, "Кодек", "Використане апаратне декодування",
       "Апаратне декодування:", "Вимкнено (програмне декодування)"},
      {0, "Кодек", "Используемое аппаратное декодирование",
       "Аппаратное декодирование:", "Выключено (программное декодирование)"},
  };
  Load("video.avi");
  window_->ShowFiltersWindow();
  ASSERT_TRUE(WaitFor([&] { return Rows(*window_) == kVideoAviRows; }, 5000));
  DoubleClickRow(*window_, "mpeg4 (MPEG-4 part 2)");
  FilterPropertyPage* page = window_->OpenPage();
  ASSERT_NE(page, nullptr);
  QComboBox* hwdec = page->SettingBox("hwdec");
  ASSERT_NE(hwdec, nullptr);
  EXPECT_EQ(hwdec->itemText(hwdec->findData("no")), "Off (software decoding)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const ScopedTexts texts(c.language);
    page->Refresh();
    EXPECT_EQ(page->DetailText("Codec"), "");
    EXPECT_EQ(page->DetailText(c.codec), "mpeg4");
    EXPECT_EQ(page->DetailText(c.inUse), "no");
    EXPECT_EQ(page->SettingCaption("hwdec").toStdString(), c.setting);
    EXPECT_EQ(hwdec->itemText(hwdec->findData("no")).toStdString(), c.off);
    EXPECT_EQ(hwdec->currentData().toString(), "no");
  }
}

TEST_F(FiltersWindowTest, OutputPagesOfferDeinterlacingAndTheAudioDevice) {
  Load("video.avi");
  window_->ShowFiltersWindow();
  ASSERT_TRUE(WaitFor([&] { return Rows(*window_) == kVideoAviRows; }, 5000));
  DoubleClickRow(*window_, "VideoRender");
  ASSERT_NE(window_->OpenPage(), nullptr);
  EXPECT_EQ(window_->OpenPage()->windowTitle(), "DSVideoWindowEx1");
  EXPECT_EQ(window_->OpenPage()->DetailText("Output"), "null");
  ASSERT_TRUE(window_->OpenPage()->Choose("deinterlace", "yes"));
  EXPECT_EQ(MpvString(*engine_, "deinterlace"), "yes");
  window_->OpenPage()->close();
  ASSERT_TRUE(WaitFor([&] { return window_->OpenPage() == nullptr; }, 3000));

  DoubleClickRow(*window_, "null");
  ASSERT_NE(window_->OpenPage(), nullptr);
  ASSERT_TRUE(window_->OpenPage()->Choose("audio-device", "auto"));
  EXPECT_EQ(MpvString(*engine_, "audio-device"), "auto");
  EXPECT_EQ(kept_.back(), (std::pair<std::string, std::string>{"audio-device", "auto"}));
}

// Stages of the simulated engine: the second has nothing to show.
class PagelessEngine : public SimulatedEngine {
 public:
  Result<StagePage> FilterPage(int index) const override {
    if (index == 1) return Error{ErrorCode::NotFound, "Nothing to show"};
    return SimulatedEngine::FilterPage(index);
  }
};

TEST(FiltersWindowRulesTest, AStageWithNothingToShowHasNoPage) {
  test::WindowTestApp();
  PagelessEngine engine;
  engine.SetMedia("/films/clip.avi", 5000, 320, 240);
  engine.SetFilters({"clip.avi", "AVI Splitter", "DivX 5.1 Decoder", "DSVideoWindowEx1"});
  ASSERT_TRUE(engine.LoadMedia("/films/clip.avi").ok());
  TForm3 window;
  window.Attach(&engine, nullptr);
  window.ShowFiltersWindow();
  // Only the file's own name is hidden; a decoder with a version keeps its row.
  EXPECT_EQ(Rows(window),
            (std::vector<std::string>{"AVI Splitter", "DivX 5.1 Decoder", "VideoRender"}));
  DoubleClickRow(window, "AVI Splitter");
  EXPECT_EQ(window.OpenPage(), nullptr);
  DoubleClickRow(window, "VideoRender");
  ASSERT_NE(window.OpenPage(), nullptr);
  EXPECT_EQ(window.OpenPage()->DetailText("Name"), "DSVideoWindowEx1");
  window.OpenPage()->close();
}

}  // namespace
}  // namespace tandomo
