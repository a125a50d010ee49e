// The colour control window's sliders on a real picture: mpv's frame in the
// video window under Xvfb changes with each slider, comes back with "Reset to
// Default" and turns grey with colour switched off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWindow>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"
#include "support/silent_engine.h"
#include "support/temp_dir.h"
#include "ui/color_control_window.h"
#include "video_drawing_paths.h"

namespace tandomo {
namespace {

using test::WaitFor;

using test::MediaPath;

// Mean difference per channel of two pictures over the area.
double MeanDifference(const QImage& a, const QImage& b, const QRect& area) {
  double sum = 0;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2, ++count) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return count ? sum / (3.0 * count) : 0;
}

// The largest spread between the channels of one pixel over the area: 0 for
// a grey picture.
int LargestColourSpread(const QImage& image, const QRect& area) {
  int largest = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QRgb p = image.pixel(x, y);
      const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
      largest = std::max(largest, high - low);
    }
  return largest;
}

// On both drawing paths.
class ColourPictureTest : public ::testing::TestWithParam<VideoDrawing> {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    ASSERT_NO_FATAL_FAILURE(test::MakeSilentEngine(engine_));
    widget_ = std::make_unique<MpvVideoWidget>(*engine_, nullptr, GetParam());
    widget_->resize(320, 240);
    widget_->show();
    ASSERT_TRUE(WaitFor([&] { return widget_->HasRenderContext(); }, 5000))
        << "no OpenGL context (run under Xvfb with the xcb platform)";
    window_ = std::make_unique<TColorControlForm>();
    window_->Attach(engine_.get(),
                    [this] { return QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size()); });
    // A still picture: played a little, then paused.
    ASSERT_TRUE(engine_->LoadMedia(MediaPath("video.avi")).ok());
    ASSERT_TRUE(engine_->StartPlayback().ok());
    ASSERT_TRUE(WaitFor([&] { return widget_->FramesDrawn() >= 5; }, 5000));
    engine_->PausePlayback();
    WaitFor([] { return false; }, 300);
    area_ = widget_->PictureRect().adjusted(4, 4, -4, -4);
  }

  void TearDown() override {
    window_.reset();
    widget_.reset();
    engine_.reset();
  }

  // Shows the window, then moves it off the video, whose pixels are read
  // back from the screen.
  void ShowBeside() {
    window_->ShowColourControl();
    ASSERT_TRUE(WaitFor([&] { return window_->isVisible(); }, 3000));
    const QPoint video = widget_->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window_->pos(), video + QPoint(160 - 83, 120 - 113));
    window_->move(video + QPoint(widget_->width() + 20, 0));
    WaitFor([] { return false; }, 100);
  }

  // The video window's pixels as the X server has them, after a repaint.
  QImage Shown() { return test::ShownVideoPixels(*widget_); }

  // Waits until the shown picture meets the condition; returns the last one.
  QImage ShownWhen(const std::function<bool(const QImage&)>& condition) {
    QImage image;
    WaitFor(
        [&] {
          image = Shown();
          return condition(image);
        },
        4000);
    return image;
  }

  std::unique_ptr<MpvEngine> engine_;
  std::unique_ptr<MpvVideoWidget> widget_;
  std::unique_ptr<TColorControlForm> window_;
  QRect area_;
};

TEST_P(ColourPictureTest, EachSliderChangesThePictureAndResetGivesItBack) {
  ShowBeside();
  EXPECT_EQ(window_->TrackBar1()->value(), 750);
  EXPECT_EQ(window_->TrackBar2()->value(), 10000);
  EXPECT_EQ(window_->TrackBar3()->value(), 0);
  EXPECT_EQ(window_->TrackBar4()->value(), 10000);
  const QImage first = Shown();
  ASSERT_GT(LargestColourSpread(first, area_), 100) << "the test picture has colour bars";

  struct Move {
    QSlider* slider;
    int position;
  };
  const Move moves[] = {{window_->TrackBar1(), 6000},
                        {window_->TrackBar2(), 3000},
                        {window_->TrackBar3(), 120},
                        {window_->TrackBar4(), 2000}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.slider->objectName().toStdString());
    const int neutral = move.slider->value();
    move.slider->setValue(move.position);
    const QImage changed =
        ShownWhen([&](const QImage& image) { return MeanDifference(image, first, area_) > 8; });
    EXPECT_GT(MeanDifference(changed, first, area_), 8);
    move.slider->setValue(neutral);
    const QImage back =
        ShownWhen([&](const QImage& image) { return MeanDifference(image, first, area_) < 2; });
    EXPECT_LT(MeanDifference(back, first, area_), 2);
  }

  // All four at once, then "Reset to Default": the first picture again.
  for (const Move& move : moves) move.slider->setValue(move.position);
  ASSERT_GT(MeanDifference(ShownWhen([&](const QImage& image) {
                             return MeanDifference(image, first, area_) > 8;
                           }),
                           first, area_),
            8);
  window_->SpeedButton1()->click();
  const QImage reset =
      ShownWhen([&](const QImage& image) { return MeanDifference(image, first, area_) < 2; });
  EXPECT_LT(MeanDifference(reset, first, area_), 2);
  EXPECT_EQ(window_->TrackBar1()->value(), 750);
  EXPECT_EQ(window_->TrackBar4()->value(), 10000);
}

TEST_P(ColourPictureTest, ColourOffShowsTheSamePictureInGrey) {
  ShowBeside();
  const QImage first = Shown();
  ASSERT_GT(LargestColourSpread(first, area_), 100);
  window_->CheckBox1()->click();
  EXPECT_FALSE(engine_->GetColorControl().ColorEnable);
  const QImage grey =
      ShownWhen([&](const QImage& image) { return LargestColourSpread(image, area_) <= 6; });
  EXPECT_LE(LargestColourSpread(grey, area_), 6);
  // Saturation has no say while colour is off.
  window_->TrackBar4()->setValue(20000);
  WaitFor([] { return false; }, 200);
  EXPECT_LE(LargestColourSpread(Shown(), area_), 6);
  window_->CheckBox1()->click();
  window_->TrackBar4()->setValue(10000);
  const QImage colour =
      ShownWhen([&](const QImage& image) { return MeanDifference(image, first, area_) < 2; });
  EXPECT_LT(MeanDifference(colour, first, area_), 2);
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, ColourPictureTest, ::testing::ValuesIn(test::kBothDrawings),
                         test::DrawingName);

}  // namespace
}  // namespace tandomo
