#pragma once
// The colour control window: four sliders and a check box for the picture
// controls of the video (brightness, contrast, hue, saturation, colour on or
// off) and a button that restores their defaults. Borderless, on top,
// coloured with the video's colour key, centred on the video at each show;
// it hides as soon as another window is activated.
//
// The values live in the engine (in the overlay's units, which it maps onto
// mpv); the window shows them and writes every change at once.

#include <QCheckBox>
#include <QColor>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QWidget>

#include <functional>

#include "core/playback/media_engine.h"

namespace tandomo {

// A slider that draws no thumb while it is disabled.
class ColourSlider : public QSlider {
  Q_OBJECT

 public:
  using QSlider::QSlider;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TColorControlForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 166;
  static constexpr int kClientHeight = 226;

  explicit TColorControlForm(QWidget* parent = nullptr);

  // The engine whose picture controls the window sets, and the video area on
  // the screen (global coordinates) to centre on.
  void Attach(MediaEngine* engine, std::function<QRect()> videoScreenRect);
  // The colour key the window is filled with at each show.
  void SetColourKey(const QColor& key) { colourKey_ = key; }

  // "CC": the window shown (and activated) over the video.
  void ShowColourControl();
  // F5: hidden when visible, else shown.
  void ToggleColourControl();

  // The handlers.
  void FormShow();
  void FormDeactivate();               // hides the window when it loses the focus
  void GetValues();                    // the sliders and the box from the engine
  void TrackBar1Change(int position);  // brightness slider moved
  void TrackBar2Change(int position);  // contrast slider moved
  void TrackBar3Change(int position);  // hue slider moved
  void TrackBar4Change(int position);  // saturation slider moved
  void CheckBox1Click(bool checked);   // colour on or off
  void SpeedButton1Click();            // the defaults back, the sliders reread

  QSlider* TrackBar1() const { return trackBars_[0]; }
  QSlider* TrackBar2() const { return trackBars_[1]; }
  QSlider* TrackBar3() const { return trackBars_[2]; }
  QSlider* TrackBar4() const { return trackBars_[3]; }
  QCheckBox* CheckBox1() const { return checkBox1_; }
  QPushButton* SpeedButton1() const { return speedButton1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Write(const std::function<void(ColorControl&)>& change);

  MediaEngine* engine_ = nullptr;
  std::function<QRect()> videoScreenRect_;
  QColor colourKey_;
  QSlider* trackBars_[4] = {};
  QCheckBox* checkBox1_ = nullptr;
  QPushButton* speedButton1_ = nullptr;
};

}  // namespace tandomo
