// The main window's controls as it builds them: the button strip with its
// toggles, bars and labels, the caption-bar buttons over the video (shown
// while the pointer is near them) and the debug mode's key commands.

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include "core/text/window_texts.h"
#include "ui/box_rect.h"
#include "ui/main_window.h"
#include "ui/picture_button.h"
#include "ui/playlist_window.h"
#include "ui/position_slider.h"
#include "ui/qt_colours.h"
#include "ui/text_display.h"
#include "ui/toggle_label.h"
#include "ui/window_fonts.h"

namespace tandomo {

namespace {

constexpr std::array<QChar, 5> kToggleLetters = {u'P', u'S', u'V', u'K', u'O'};
constexpr int kCaptionButtonSize = 16;
constexpr int kCaptionButtonNear = 48;  // pixels around the buttons that show them

}  // namespace

void TForm1::BuildStrip() {
  auto* positionBar = new PositionSlider(this);
  positionBar_ = positionBar;
  positionBar_->setObjectName("DSTrackBar1");
  positionBar_->setFocusPolicy(Qt::NoFocus);
  positionBar_->setRange(0, 0);
  // A left-button release that moved the bar seeks: a drag of the handle, a
  // click on the groove.
  connect(positionBar, &PositionSlider::leftReleased, this, [this](int value) {
    if (commands_.SeekToBar) commands_.SeekToBar(value);
  });

  struct ButtonSpec {
    StripButton Button;
    ButtonPicture Picture;
    const char* Name;
  };
  const ButtonSpec buttons[] = {
      {StripButton::Previous, ButtonPicture::Previous, "ImageButton2"},
      {StripButton::AddFiles, ButtonPicture::AddFiles, "ImageButton1"},
      {StripButton::Play, ButtonPicture::Play, "ImageButton8"},
      {StripButton::Pause, ButtonPicture::Pause, "ImageButton9"},
      {StripButton::Next, ButtonPicture::Next, "ImageButton3"},
      {StripButton::AddFolder, ButtonPicture::AddFolder, "ImageButton7"},
      {StripButton::Stop, ButtonPicture::Stop, "ImageButton4"},
  };
  for (const ButtonSpec& spec : buttons) {
    auto* button = new PictureButton(spec.Picture, this);
    button->setObjectName(spec.Name);
    button->setGeometry(ToQRect(DesignBox(spec.Button)));
    connect(button, &PictureButton::entered, this, [this] { windowDragActive_ = false; });
    strip_[static_cast<size_t>(spec.Button)] = button;
  }
  auto onClick = [this](StripButton b, std::function<void()> fn) {
    connect(stripButton(b), &QAbstractButton::clicked, this, std::move(fn));
  };
  onClick(StripButton::Play, [this] { Run(commands_.Play); });
  onClick(StripButton::Pause, [this] { Run(commands_.Pause); });
  onClick(StripButton::Stop, [this] { Run(commands_.Stop); });
  onClick(StripButton::Next, [this] { Run(commands_.Next); });
  onClick(StripButton::Previous, [this] { Run(commands_.Previous); });
  onClick(StripButton::AddFolder, [this] {
    if (commands_.AddFolder) {
      commands_.AddFolder();
    } else if (playlist_) {
      playlist_->AddFolderFromDialog();
    }
  });
  onClick(StripButton::AddFiles, [this] {
    if (commands_.AddFiles) {
      commands_.AddFiles();
    } else if (playlist_) {
      playlist_->AddFilesFromDialog();
    }
  });

  for (StripButton b : {StripButton::TimeShower, StripButton::Duration}) {
    auto* label = new QLabel(this);
    label->setObjectName(b == StripButton::TimeShower ? "TimeShower" : "antLabel1");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignVCenter |
                        (b == StripButton::TimeShower ? Qt::AlignRight : Qt::AlignLeft));
    label->setGeometry(ToQRect(DesignBox(b)));
    QFont timeFont = font();
    timeFont.setPixelSize(11);
    label->setFont(timeFont);
    // The duration starts where the time's text ends.
    if (b == StripButton::Duration) label->setIndent(2);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    label->hide();
    strip_[static_cast<size_t>(b)] = label;
  }

  for (size_t i = 0; i < toggles_.size(); ++i) {
    auto* toggle = new ToggleLabel(kToggleLetters[i], this);
    toggle->setObjectName(QStringLiteral("ChangeLabel%1").arg(QChar(kToggleLetters[i])));
    toggle->setGeometry(ToQRect(DesignBox(static_cast<AnchoredControl>(i))));
    toggle->setMouseTracking(true);
    toggle->installEventFilter(this);
    connect(toggle, &ToggleLabel::left, this, [this] { windowDragActive_ = false; });
    toggles_[i] = toggle;
  }
  const std::function<void()> clicks[] = {[this] { ClickP(); }, [this] { ClickS(); },
                                          [this] { ClickV(); }, [this] { ClickK(); },
                                          [this] { ClickO(); }};
  for (size_t i = 0; i < toggles_.size(); ++i) {
    connect(toggles_[i], &ToggleLabel::clicked, this, clicks[i]);
  }
  connect(toggle(u'K'), &ToggleLabel::captionChanged, this, [this] { TrackClientSize(); });
  toggle(u'P')->SetOn(true);

  // Two grouped buttons, aqua for the video and lime for the external audio;
  // the one down shows which volume the bar drives.
  for (int target = 0; target < 2; ++target) {
    auto* button = new QFrame(this);
    button->setObjectName(target == 0 ? "ColoredSpdBtn1" : "ColoredSpdBtn2");
    QPalette background = button->palette();
    background.setColor(button->backgroundRole(), ToQColor(kMainBackgroundColor));
    button->setPalette(background);
    button->setAutoFillBackground(true);
    button->setFrameShape(QFrame::Panel);
    button->setLineWidth(1);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Window, target == 0 ? QColor(0, 255, 255) : QColor(0, 255, 0));
    button->setPalette(pal);
    button->setCursor(Qt::PointingHandCursor);
    button->installEventFilter(this);
    volumeTargets_[static_cast<size_t>(target)] = button;
  }
  SetVolumeTarget(0);

  volumeBar_ = new QSlider(Qt::Horizontal, this);
  volumeBar_->setObjectName("TrackBar1");
  volumeBar_->setFocusPolicy(Qt::NoFocus);
  volumeBar_->setRange(0, 8000);
  volumeBar_->setPageStep(100);
  volumeBar_->setValue(4000);
  connect(volumeBar_, &QSlider::valueChanged, this, [this](int v) {
    if (commands_.VolumeChanged) commands_.VolumeChanged(v);
  });

  title_ = new QLabel(this);
  title_->setObjectName("Label1");
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setMouseTracking(true);
  title_->installEventFilter(this);
  title_->lower();
}

void TForm1::BuildCaptionButtons() {
  const ButtonPicture pictures[] = {ButtonPicture::PlaylistWindow, ButtonPicture::Options};
  for (int i = 0; i < 2; ++i) {
    auto* button = new PictureButton(pictures[i], this);
    button->setObjectName(i == 0 ? "CaptionButtonPlaylist" : "CaptionButtonOptions");
    button->resize(kCaptionButtonSize, kCaptionButtonSize);
    // A video drawn in a native window of its own covers every plain child
    // drawn in this window's surface: the buttons then get native windows
    // too, stacked above it when they show.
    if (VideoHasNativeWindow()) {
      button->setAttribute(Qt::WA_NativeWindow);
      // Not the program's name, which is the title of the message boxes.
      button->setWindowTitle(QStringLiteral("Tandomo caption button"));
    }
    // On the window's own colour, so that the light picture shows on a light
    // frame as well.
    QPalette background = button->palette();
    background.setColor(button->backgroundRole(), ToQColor(kMainBackgroundColor));
    button->setPalette(background);
    button->setAutoFillBackground(true);
    button->hide();
    captionButtons_[static_cast<size_t>(i)] = button;
  }
  connect(captionButtons_[0], &QAbstractButton::clicked, this, [this] { ClickP(); });
  connect(captionButtons_[1], &QAbstractButton::clicked, this,
          [this] { Run(commands_.ShowProgramOptions); });
  PlaceCaptionButtons();
}

// The video embeds a window of its own (a window container, native once it
// shows), or is native itself.
bool TForm1::VideoHasNativeWindow() const {
  if (video_->testAttribute(Qt::WA_NativeWindow)) return true;
  for (const QWidget* child : video_->findChildren<QWidget*>())
    if (child->testAttribute(Qt::WA_NativeWindow) || child->inherits("QWindowContainer"))
      return true;
  return false;
}

void TForm1::StartCaptionButtonWatch() {
  captionButtonTimer_ = new QTimer(this);
  captionButtonTimer_->setInterval(150);
  connect(captionButtonTimer_, &QTimer::timeout, this, [this] { UpdateCaptionButtons(); });
  captionButtonTimer_->start();
}

void TForm1::BuildDebugActions() {
  struct DebugSpec {
    const char* Text;
    QKeySequence Keys;
    void (TForm1::*Handler)();
  };
  const DebugSpec specs[] = {
      {"Debug- show size", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &TForm1::DebugShowSize},
      {"Debug enabled", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), &TForm1::DebugToggleMode},
      {"size real", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), &TForm1::DebugShowFontSize},
      {"size formula", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3),
       &TForm1::DebugShowFontFormula},
  };
  for (const DebugSpec& spec : specs) {
    auto* action = new QAction(QString::fromUtf8(spec.Text), this);
    action->setShortcut(spec.Keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, spec.Handler);
    addAction(action);
  }
}

// Caption-bar buttons: at the top right over the video, shown while the
// pointer is near them and the frame is on.

void TForm1::PlaceCaptionButtons() {
  const int top = 4;
  captionButtons_[1]->move(width() - 4 - kCaptionButtonSize, top);
  captionButtons_[0]->move(width() - 8 - 2 * kCaptionButtonSize, top);
}

void TForm1::UpdateCaptionButtons() {
  bool near = false;
  if (isVisible() && !frameless_) {
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    QRect zone = captionButtons_[0]->geometry().united(captionButtons_[1]->geometry());
    zone.adjust(-kCaptionButtonNear, -kCaptionButtonNear, kCaptionButtonNear, kCaptionButtonNear);
    near = zone.contains(cursor) && rect().contains(cursor);
  }
  for (PictureButton* b : captionButtons_) {
    if (b->isVisible() != near) b->setVisible(near);
    if (near) b->raise();
  }
}

}  // namespace tandomo
