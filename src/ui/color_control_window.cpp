/*
 * Shows the engine's picture controls and passes each change on to it; the engine's values are the
 * ones that count. On each show, FormShow centres the window on the video, enables the controls
 * the engine supports and loads their values through GetValues. In the other direction a control's
 * signal reaches its handler, which uses Write to change one field of the engine's current
 * ColorControl. Until Attach supplies an engine, changes and resets are dropped. Losing the
 * activation hides the window.
 */
#include "ui/color_control_window.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include "core/playback/colour_key.h"
#include "ui/qt_colours.h"
#include "ui/window_fonts.h"

namespace tandomo {

namespace {

// One slider's set-up. The position is what it shows until GetValues loads the engine's value, and
// tickSpacing also sets the keyboard and page steps.
struct SliderDesign {
  const char* caption;
  const char* name;
  int minimum;
  int maximum;
  int position;
  int tickSpacing;
};

// The row number is the index into trackBars_, which the connections, FormShow and GetValues rely
// on, so keep the order. A slider clamps values to its range.
constexpr SliderDesign kSliders[] = {
    {"Brightness", "TrackBar1", 0, 10000, 750, 1000},
    {"Contrast", "TrackBar2", 0, 20000, 10000, 2000},
    {"Hue", "TrackBar3", -180, 180, 0, 36},
    {"Saturation", "TrackBar4", 0, 20000, 10000, 2000},
};

constexpr int kFrameWidth = 3;
constexpr int kCornerRadius = 14;

// The substitutes are installed before the font is made. A pixel size keeps the text independent
// of the screen's resolution setting, as the window's size is fixed too.
QFont TextFont(const char* family) {
  InstallFontSubstitutes();
  QFont font(family);
  font.setPixelSize(13);
  return font;
}

// Labels, buttons and check boxes may take their text colour from different palette roles, hence
// all three. Starting from the widget's own palette keeps its other colours.
void MakeRed(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  palette.setColor(QPalette::ButtonText, Qt::red);
  palette.setColor(QPalette::Text, Qt::red);
  widget->setPalette(palette);
}

}  // namespace

// A disabled slider is drawn here from its groove and tick marks alone; leaving the handle out of
// subControls is what removes the thumb.
void ColourSlider::paintEvent(QPaintEvent* event) {
  if (isEnabled()) {
    QSlider::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
  // Some styles fill the groove up to the thumb: nothing tells the position.
  option.sliderPosition = option.minimum;
  // Only this local option is altered; the slider keeps its real value.
  option.sliderValue = option.minimum;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

TColorControlForm::TColorControlForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      colourKey_(ToQColor(kVideoColourKey)) {
  setObjectName("TColorControlForm");
  setWindowTitle(QStringLiteral("Colour control"));
  setFixedSize(kClientWidth, kClientHeight);
  setAutoFillBackground(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(1);
  const QFont labelFont = TextFont("Comic Sans MS");
  for (int i = 0; i < 4; ++i) {
    const SliderDesign& design = kSliders[i];
    auto* label = new QLabel(QString::fromLatin1(design.caption), this);
    label->setFont(labelFont);
    MakeRed(label);
    layout->addWidget(label);
    auto* slider = new ColourSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(design.name));
    slider->setRange(design.minimum, design.maximum);
    slider->setTickInterval(design.tickSpacing);
    slider->setTickPosition(QSlider::TicksBelow);
    // A tenth of the tick spacing in whole numbers, and at least 1: 1000 gives 100, 36 gives 3.
    slider->setSingleStep(design.tickSpacing / 10 > 0 ? design.tickSpacing / 10 : 1);
    slider->setPageStep(design.tickSpacing);
    slider->setValue(design.position);
    layout->addWidget(slider);
    trackBars_[i] = slider;
  }
  // Connected after the starting values are set, so that building the window runs no handler. The
  // check box below follows the same order.
  connect(trackBars_[0], &QSlider::valueChanged, this, &TColorControlForm::TrackBar1Change);
  connect(trackBars_[1], &QSlider::valueChanged, this, &TColorControlForm::TrackBar2Change);
  connect(trackBars_[2], &QSlider::valueChanged, this, &TColorControlForm::TrackBar3Change);
  connect(trackBars_[3], &QSlider::valueChanged, this, &TColorControlForm::TrackBar4Change);

  checkBox1_ = new QCheckBox(QStringLiteral("Utilized colors"), this);
  checkBox1_->setObjectName("CheckBox1");
  checkBox1_->setFont(TextFont("Century Gothic"));
  MakeRed(checkBox1_);
  checkBox1_->setChecked(true);
  connect(checkBox1_, &QCheckBox::toggled, this, &TColorControlForm::CheckBox1Click);
  layout->addWidget(checkBox1_);

  speedButton1_ = new QPushButton(QStringLiteral("Reset to Default"), this);
  speedButton1_->setObjectName("SpeedButton1");
  speedButton1_->setFlat(true);
  speedButton1_->setFont(labelFont);
  // A click leaves the keyboard focus on the control that had it.
  speedButton1_->setFocusPolicy(Qt::NoFocus);
  MakeRed(speedButton1_);
  connect(speedButton1_, &QPushButton::clicked, this, &TColorControlForm::SpeedButton1Click);
  layout->addWidget(speedButton1_);
}

// The engine is not owned and must stay alive while it is attached. The function is kept and
// called at each show, so the window finds the video where it is then.
void TColorControlForm::Attach(MediaEngine* engine, std::function<QRect()> videoScreenRect) {
  engine_ = engine;
  videoScreenRect_ = std::move(videoScreenRect);
}

// Activation matters beyond the focus: the window hides when it loses it, and a window that never
// had it gets no such event.
void TColorControlForm::ShowColourControl() {
  show();
  raise();
  activateWindow();
}

void TColorControlForm::ToggleColourControl() {
  if (isVisible())
    hide();
  else
    ShowColourControl();
}

void TColorControlForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TColorControlForm::FormShow() {
  // The colour key fills the window and its frame.
  update();
  // Without a valid rectangle the window stays where it is. A video at left 100, 640 wide, puts
  // this 166 wide window at 100 + 320 - 83 = 337.
  if (videoScreenRect_) {
    const QRect video = videoScreenRect_();
    if (video.isValid())
      move(video.left() + video.width() / 2 - width() / 2,
           video.top() + video.height() / 2 - height() / 2);
  }
  const ColorCaps caps = engine_ ? engine_->GetColorCaps() : ColorCaps{};
  trackBars_[0]->setEnabled(caps.Brightness);
  trackBars_[1]->setEnabled(caps.Contrast);
  trackBars_[2]->setEnabled(caps.Hue);
  trackBars_[3]->setEnabled(caps.Saturation);
  checkBox1_->setEnabled(caps.ColorEnable);
  GetValues();
}

void TColorControlForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes when activation is gained as well as lost, so the state has to be tested.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
}

void TColorControlForm::FormDeactivate() {
  if (isVisible()) hide();
}

void TColorControlForm::GetValues() {
  if (engine_ == nullptr) return;
  // Each control's change handler writes the value it is given back: read
  // all values first, so that they come back as they were.
  const ColorControl color = engine_->GetColorControl();
  // A control signals only when its value really changes, so loading values it already shows
  // writes nothing back.
  checkBox1_->setChecked(color.ColorEnable);
  trackBars_[3]->setValue(color.Saturation);
  trackBars_[2]->setValue(color.Hue);
  trackBars_[1]->setValue(color.Contrast);
  trackBars_[0]->setValue(color.Brightness);
}

// Reads the engine's current values first, so that the fields the change does not touch keep
// theirs. The change runs before this returns.
void TColorControlForm::Write(const std::function<void(ColorControl&)>& change) {
  if (engine_ == nullptr) return;
  ColorControl color = engine_->GetColorControl();
  change(color);
  engine_->SetColorControl(color);
}

// The slider's position goes into the field unscaled, here and in the handlers below.
void TColorControlForm::TrackBar1Change(int position) {
  Write([position](ColorControl& c) { c.Brightness = position; });
}
void TColorControlForm::TrackBar2Change(int position) {
  Write([position](ColorControl& c) { c.Contrast = position; });
}
void TColorControlForm::TrackBar3Change(int position) {
  Write([position](ColorControl& c) { c.Hue = position; });
}
void TColorControlForm::TrackBar4Change(int position) {
  Write([position](ColorControl& c) { c.Saturation = position; });
}
void TColorControlForm::CheckBox1Click(bool checked) {
  Write([checked](ColorControl& c) { c.ColorEnable = checked; });
}

void TColorControlForm::SpeedButton1Click() {
  // The reset comes first, so that GetValues loads the restored values into the controls.
  if (engine_ != nullptr) engine_->RestoreColorDefaults();
  GetValues();
}

void TColorControlForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colourKey_);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(255, 0, 255));  // fuchsia
  pen.setWidth(kFrameWidth);
  painter.setPen(pen);
  painter.setBrush(colourKey_);
  // The pen is centred on the path, so an inset of half its width, 1.5, keeps the whole 3 pixel
  // frame inside. The corners outside the curve keep the plain fill from above.
  const qreal inset = kFrameWidth / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                          kCornerRadius);
}

}  // namespace tandomo
