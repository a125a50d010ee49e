// The colour control window over the simulated engine, offscreen: the
// sliders show and set the engine's picture controls, the window sits on the
// middle of the video and goes when another window is activated.

#include "support/qt/qt_test_app.h"
#include "ui/color_control_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "support/simulated_engine.h"
#include "ui/window_test_support.h"

namespace tandomo {
namespace {

using test::WaitFor;

// A renderer without any picture controls.
class PlainEngine : public SimulatedEngine {
 public:
  ColorCaps GetColorCaps() const override { return {}; }
};

class ColourControlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WindowTestApp();
    form_ = std::make_unique<TColorControlForm>();
    form_->Attach(&engine_, [] { return QRect(100, 50, 400, 300); });
  }
  void TearDown() override { form_->hide(); }

  std::vector<int> Positions() const {
    return {form_->TrackBar1()->value(), form_->TrackBar2()->value(), form_->TrackBar3()->value(),
            form_->TrackBar4()->value()};
  }

  SimulatedEngine engine_;
  std::unique_ptr<TColorControlForm> form_;
};

TEST_F(ColourControlWindowTest, ShowsTheEnginesValuesCentredOnTheVideo) {
  // Values set elsewhere come back exactly (no rounding through mpv's scale).
  engine_.SetColorControl({1234, 5678, -17, 19999, false});
  form_->ShowColourControl();
  EXPECT_EQ(Positions(), (std::vector<int>{1234, 5678, -17, 19999}));
  EXPECT_FALSE(form_->CheckBox1()->isChecked());
  EXPECT_EQ(engine_.GetColorControl(), (ColorControl{1234, 5678, -17, 19999, false}));
  // 100 + 400 / 2 - 166 / 2, 50 + 300 / 2 - 226 / 2.
  EXPECT_EQ(form_->pos(), QPoint(217, 87));
  EXPECT_EQ(form_->size(), QSize(166, 226));
  EXPECT_TRUE(form_->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowStaysOnTopHint);

  // After a start: the defaults, colour on.
  form_->hide();
  engine_.RestoreColorDefaults();
  form_->ShowColourControl();
  EXPECT_EQ(Positions(), (std::vector<int>{750, 10000, 0, 10000}));
  EXPECT_TRUE(form_->CheckBox1()->isChecked());
  for (QSlider* slider :
       {form_->TrackBar1(), form_->TrackBar2(), form_->TrackBar3(), form_->TrackBar4()})
    EXPECT_TRUE(slider->isEnabled());
}

TEST_F(ColourControlWindowTest, EachControlWritesAtEveryStepAndResetGivesTheDefaults) {
  form_->ShowColourControl();
  engine_.ClearCalls();
  // Dragging "Hue" to -180: the engine follows every step.
  for (int hue = -36; hue >= -180; hue -= 36) {
    form_->TrackBar3()->setValue(hue);
    EXPECT_EQ(engine_.GetColorControl().Hue, hue);
  }
  EXPECT_EQ(engine_.CallCount("SetColorControl"), 5);
  struct Step {
    QSlider* slider;
    int position;
    ColorControl expected;
  };
  const Step steps[] = {
      {form_->TrackBar1(), 0, {0, 10000, -180, 10000, true}},
      {form_->TrackBar2(), 20000, {0, 20000, -180, 10000, true}},
      {form_->TrackBar4(), 2000, {0, 20000, -180, 2000, true}},
  };
  for (const Step& step : steps) {
    step.slider->setValue(step.position);
    EXPECT_EQ(engine_.GetColorControl(), step.expected);
  }
  form_->CheckBox1()->click();
  EXPECT_FALSE(engine_.GetColorControl().ColorEnable);

  form_->SpeedButton1()->click();
  EXPECT_EQ(engine_.GetColorControl(), ColorControl{});
  EXPECT_EQ(Positions(), (std::vector<int>{750, 10000, 0, 10000}));
  EXPECT_TRUE(form_->CheckBox1()->isChecked());
}

TEST_F(ColourControlWindowTest, ControlsTheRendererCannotHandleAreDisabledWithoutThumbs) {
  PlainEngine plain;
  form_->Attach(&plain, [] { return QRect(0, 0, 320, 240); });
  form_->ShowColourControl();
  // The window's palette changes as it becomes active: compare after that.
  ASSERT_TRUE(WaitFor([&] { return form_->isActiveWindow(); }, 3000));
  for (QSlider* slider :
       {form_->TrackBar1(), form_->TrackBar2(), form_->TrackBar3(), form_->TrackBar4()}) {
    SCOPED_TRACE(slider->objectName().toStdString());
    EXPECT_FALSE(slider->isEnabled());
    // Without a thumb the slider looks the same wherever it stands.
    const int kept = slider->value();
    slider->setValue(slider->minimum());
    const QImage atMinimum = slider->grab().toImage();
    slider->setValue(slider->maximum());
    const QImage atMaximum = slider->grab().toImage();
    slider->setValue(kept);
    EXPECT_EQ(atMinimum, atMaximum);
  }
  EXPECT_FALSE(form_->CheckBox1()->isEnabled());
  // An enabled slider shows where it stands.
  form_->TrackBar1()->setEnabled(true);
  form_->TrackBar1()->setValue(0);
  const QImage left = form_->TrackBar1()->grab().toImage();
  form_->TrackBar1()->setValue(10000);
  EXPECT_NE(left, form_->TrackBar1()->grab().toImage());
}

TEST_F(ColourControlWindowTest, GoesWhenAnotherWindowIsActivated) {
  QWidget other;
  other.resize(200, 100);
  other.show();
  form_->ShowColourControl();
  ASSERT_TRUE(WaitFor([&] { return form_->isActiveWindow(); }, 3000));
  other.activateWindow();
  EXPECT_TRUE(WaitFor([&] { return !form_->isVisible(); }, 3000));
  // F5 shows it again and hides it.
  form_->ToggleColourControl();
  EXPECT_TRUE(form_->isVisible());
  form_->ToggleColourControl();
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(ColourControlWindowTest, FilledWithTheColourKeyInsideAFuchsiaFrame) {
  form_->SetColourKey(QColor(16, 0, 16));
  form_->ShowColourControl();
  const QImage image = form_->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(1, 113)), QColor(255, 0, 255));    // left edge
  EXPECT_EQ(QColor(image.pixel(164, 113)), QColor(255, 0, 255));  // right edge
  EXPECT_EQ(QColor(image.pixel(83, 1)), QColor(255, 0, 255));     // top edge
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(16, 0, 16));        // outside the curved corner
  EXPECT_EQ(QColor(image.pixel(5, 113)), QColor(16, 0, 16));      // inside
}

}  // namespace
}  // namespace tandomo
