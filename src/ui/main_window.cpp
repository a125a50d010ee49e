/*
 * Arranges the main window around its video area, keeps the state behind the toggle letters and
 * the control strip, and moves the window by dragging. Size changes run through RunResizeHandling,
 * which places the controls, records the client size and hides strip controls that do not fit;
 * resizeSuspended_ keeps resize events caused in the middle of such work from starting it again.
 * State flags are set before the layout that reads them. The playlist window and the subtitles may
 * be absent and are tested before use.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include "core/subtitles/subtitle_display.h"
#include "core/text/window_texts.h"
#include "ui/box_rect.h"
#include "ui/picture_button.h"
#include "ui/playlist_window.h"
#include "ui/position_slider.h"
#include "ui/qt_colours.h"
#include "ui/text_display.h"
#include "ui/toggle_label.h"
#include "ui/window_fonts.h"
#include "ui/window_move.h"

namespace tandomo {
namespace {

// ApplyLanguage pairs these with toggles_ by index, so both must keep the order P, S, V, K, O, and
// toggles_ must not be longer than this array.
constexpr std::array<WindowText, 5> kToggleHints = {
    WindowText::TogglePHint, WindowText::ToggleSHint, WindowText::ToggleVHint,
    WindowText::ToggleKHint, WindowText::ToggleOHint};

WindowText HintOf(StripButton button) {
  switch (button) {
    case StripButton::Previous:
      return WindowText::MainPreviousHint;
    case StripButton::AddFiles:
      return WindowText::MainAddFilesHint;
    case StripButton::Play:
      return WindowText::MainPlayHint;
    case StripButton::Pause:
      return WindowText::MainPauseHint;
    case StripButton::Next:
      return WindowText::MainNextHint;
    case StripButton::AddFolder:
      return WindowText::MainAddFolderHint;
    case StripButton::Stop:
      return WindowText::MainStopHint;
    // The two time labels would land here too; ApplyLanguage skips them before asking, so neither
    // gets the stop hint.
    default:
      return WindowText::MainStopHint;
  }
}

}  // namespace

// videoArea must not be null, as it is used at once. The strip and the caption buttons have to be
// built before the closing RunResizeHandling, which places them.
TForm1::TForm1(QWidget* videoArea, Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter), video_(videoArea) {
  InstallFontSubstitutes();
  setObjectName("TForm1");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(kMainBackgroundColor));
  pal.setColor(QPalette::WindowText, ToQColor(kToggleOffColor));
  setPalette(pal);
  setFont(MainWindowFont());
  setMouseTracking(true);
  setAcceptDrops(true);

  // As a child the video area is deleted with this window. Its parent also serves as a test later
  // on: video_->parentWidget() == this means that it is in its usual place.
  video_->setParent(this);
  video_->setObjectName("DSVideoWindowEx1");
  video_->setGeometry(0, 0, 385, 209);
  QPalette black = video_->palette();
  black.setColor(QPalette::Window, Qt::black);
  video_->setPalette(black);
  // An OpenGL video area draws its own black; filling its background would
  // paint over the picture.
  if (!video_->inherits("QOpenGLWidget")) video_->setAutoFillBackground(true);

  still_ = new QLabel(this);
  still_->setObjectName("Image3");
  still_->setScaledContents(true);
  still_->hide();

  BuildStrip();
  BuildCaptionButtons();
  StartCaptionButtonWatch();
  BuildDebugActions();

  resize(kDesignClientWidth, kDesignClientHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.center() - QPoint(kDesignClientWidth / 2, kDesignClientHeight / 2));
  }
  // Qt holds back a hidden widget's resize event until the widget is shown, so the first layout is
  // run by hand.
  RunResizeHandling();
}

TForm1::~TForm1() = default;

// Gives null for a letter no toggle carries. The callers below use the result unchecked, so P, S,
// V, K and O must have been built.
ToggleLabel* TForm1::toggle(QChar letter) const {
  for (ToggleLabel* t : toggles_) {
    if (t->letter() == letter) return t;
  }
  return nullptr;
}

// Gives null where the entry is a widget of another class; stripWidget returns the entry whatever
// its class.
PictureButton* TForm1::stripButton(StripButton button) const {
  return qobject_cast<PictureButton*>(strip_[static_cast<size_t>(button)]);
}

QWidget* TForm1::stripWidget(StripButton button) const {
  return strip_[static_cast<size_t>(button)];
}

void TForm1::SetPlaylistWindow(TForm2* playlist) { playlist_ = playlist; }

// The overlays paint in list order, later ones on top. Saving and restoring the painter keeps a
// pen, clip or transform set by one overlay from reaching the next.
void TForm1::PaintOverlays(QPainter& painter, const QRect& pictureRect) const {
  for (const OverlayPainter& paint : overlays_) {
    painter.save();
    paint(painter, pictureRect);
    painter.restore();
  }
}

// Settings.

void TForm1::Apply(const Settings& settings) {
  // The size is only recorded, the window is not resized. A resize handled before the recorded
  // size is used replaces it with the current one, through TrackClientSize.
  sizing_->TrackedWidth = settings.MainClientWidth;
  sizing_->TrackedHeight = settings.MainClientHeight;
  sizing_->KeepSize = settings.KeepSize;
  toggle(u'K')->SetOn(settings.KeepSize);
  SetVolumeBar(settings.Volume);
}

void TForm1::Collect(Settings& settings) const {
  settings.MainClientWidth = sizing_->TrackedWidth;
  settings.MainClientHeight = sizing_->TrackedHeight;
  settings.KeepSize = sizing_->KeepSize;
  settings.Volume = volumeBar_->value();
}

void TForm1::ApplyLanguage(int languageIndex) {
  for (int i = 0; i < kStripButtonCount; ++i) {
    const auto b = static_cast<StripButton>(i);
    if (b == StripButton::TimeShower || b == StripButton::Duration) continue;
    // The hint is kept in hints_ as well as on the widget, because the playlist window's copies
    // are taken from there.
    hints_[static_cast<size_t>(i)] =
        AppliedText(HintOf(b), languageIndex, hints_[static_cast<size_t>(i)]);
    strip_[static_cast<size_t>(i)]->setToolTip(
        QString::fromStdString(hints_[static_cast<size_t>(i)]));
  }
  for (size_t i = 0; i < toggles_.size(); ++i) {
    // Where the language has no text for this hint, the toggle keeps the tooltip it had.
    if (auto text = LanguageText(kToggleHints[i], languageIndex)) {
      toggles_[i]->setToolTip(QString::fromStdString(*text));
    }
  }
  if (playlist_) {
    playlist_->ApplyLanguage(languageIndex);
    // The playlist window's transport buttons carry the main window's hints.
    auto hint = [this](StripButton b) { return hints_[static_cast<size_t>(b)]; };
    // This has to come after the loop over the strip, which fills hints_ with the new language's
    // texts.
    playlist_->CopyTransportHints(hint(StripButton::Previous), hint(StripButton::Next),
                                  hint(StripButton::Play), hint(StripButton::Pause),
                                  hint(StripButton::AddFolder), hint(StripButton::AddFiles));
  }
}

// State setters.

void TForm1::SetTimeText(const std::string& text) {
  // The cast is unchecked: the TimeShower and Duration entries of strip_ must be labels.
  static_cast<QLabel*>(stripWidget(StripButton::TimeShower))->setText(ToDisplayText(text));
}

void TForm1::SetDurationText(const std::string& text) {
  static_cast<QLabel*>(stripWidget(StripButton::Duration))->setText(ToDisplayText(text));
}

// A hidden strip wins over the wish to show the label.
void TForm1::SetTimeShowerVisible(bool visible) {
  stripWidget(StripButton::TimeShower)->setVisible(visible && stripVisible_);
}

// Unlike the current time's, the duration's visibility is an input of the layout, so the window is
// laid out again.
void TForm1::SetDurationVisible(bool visible) {
  stripWidget(StripButton::Duration)->setVisible(visible && stripVisible_);
  LayoutMainWindow();
}

void TForm1::SetPositionBar(int max, int position) {
  if (positionBar_->isSliderDown()) return;  // the user holds it
  // The range goes first because a slider clamps its value to the range it has. With an old range
  // of 0 to 100, a new maximum of 300 and position 250, the reverse order would leave the bar at
  // 100. A negative maximum becomes 0.
  positionBar_->setRange(0, std::max(0, max));
  positionBar_->setValue(position);
}

int TForm1::PositionBarPosition() const { return positionBar_->value(); }
int TForm1::PositionBarMax() const { return positionBar_->maximum(); }

void TForm1::SetVolumeBar(int volume) {
  // With the signals blocked, listeners on the bar do not take a volume set by the program for a
  // move by the user. Out of range values are clamped: 9000 becomes 8000 and -5 becomes 0.
  const QSignalBlocker block(volumeBar_);
  volumeBar_->setValue(std::clamp(volume, 0, 8000));
}

void TForm1::SetVolumeTarget(int target) {
  // Any nonzero target counts as 1, so exactly one of the two buttons is shown pressed.
  volumeTarget_ = target ? 1 : 0;
  for (int i = 0; i < 2; ++i) {
    auto* button = static_cast<QFrame*>(volumeTargets_[static_cast<size_t>(i)]);
    button->setFrameShadow(i == volumeTarget_ ? QFrame::Sunken : QFrame::Raised);
  }
}

void TForm1::SetTitleText(const std::string& text) { title_->setText(ToDisplayText(text)); }

void TForm1::SetScreenshotMode(bool on) {
  // The flag is set before the layout, which reads it to size the frame picture and to shrink the
  // video area beneath it.
  screenshotMode_ = on;
  still_->setVisible(on);
  if (on) still_->raise();
  LayoutMainWindow();
}

void TForm1::SetStillPicture(const QImage& picture) {
  still_->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::SetVideoSize(int width, int height) {
  // Takes effect at the next LayoutMainWindow; nothing is laid out here.
  videoWidth_ = width;
  videoHeight_ = height;
}

// Layout.

void TForm1::LayoutMainWindow() {
  // Gathers the window's present state as plain numbers and boxes, has the placement computed from
  // them, and lets ApplyLayout move the widgets.
  MainLayoutInput in;
  in.ClientWidth = width();
  in.ClientHeight = height();
  in.StripVisible = stripVisible_;
  in.ScreenshotMode = screenshotMode_;
  in.VideoWidth = videoWidth_;
  in.VideoHeight = videoHeight_;
  // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
  // the whole window is not shown yet, as during construction.
  in.DurationVisible = !stripWidget(StripButton::Duration)->isHidden();
  for (int i = 0; i < kStripButtonCount; ++i) {
    in.Buttons[static_cast<size_t>(i)] = ToBox(strip_[static_cast<size_t>(i)]->geometry());
  }
  // The qualified name reaches the free function; unqualified, the member function would be found
  // here.
  const MainLayout layout = tandomo::LayoutMainWindow(in);
  // The earlier value is put back instead of false, so a call made inside a longer suspension does
  // not end it.
  const bool wasSuspended = resizeSuspended_;
  resizeSuspended_ = true;
  ApplyLayout(layout);
  resizeSuspended_ = wasSuspended;
  // The panel spans the video area as it is now laid out.
  FitSubtitlePanelWidth();
  if (subtitles_) {
    const int vh = video_->height();
    subtitles_->AnchorPanel(subtitles_->Panel.Width, vh);
    // The second argument is the video height times the panel width, widened before multiplying:
    // 1080 by 1920 gives 2073600. DebugShowFontFormula shows the same product.
    subtitles_->LayoutSubtitlePanel(vh, static_cast<int64_t>(vh) * subtitles_->Panel.Width);
  }
  Run(commands_.AfterLayout);
}

void TForm1::ApplyLayout(const MainLayout& layout) {
  const bool videoHere = video_->parentWidget() == this;  // not full screen, not on the desktop
  if (screenshotMode_) {
    still_->setGeometry(ToQRect(layout.StillPicture));
    // The video area goes on (the frames come from it) at one pixel under
    // the frame picture, also when it comes back from full screen.
    if (videoHere) video_->setGeometry(0, 0, 1, 1);
  } else if (videoHere) {
    video_->setGeometry(ToQRect(layout.VideoArea));
  }
  for (int i = 0; i < kStripButtonCount; ++i) {
    strip_[static_cast<size_t>(i)]->setGeometry(ToQRect(layout.Buttons[static_cast<size_t>(i)]));
  }
  for (size_t i = 0; i < toggles_.size(); ++i)
    toggles_[i]->setGeometry(ToQRect(layout.Anchored[i]));
  volumeTargets_[0]->setGeometry(
      ToQRect(layout.Anchored[static_cast<size_t>(AnchoredControl::VideoVolumeTarget)]));
  volumeTargets_[1]->setGeometry(
      ToQRect(layout.Anchored[static_cast<size_t>(AnchoredControl::AudioVolumeTarget)]));
  volumeBar_->setGeometry(
      ToQRect(layout.Anchored[static_cast<size_t>(AnchoredControl::VolumeBar)]));
  positionBar_->setGeometry(ToQRect(layout.PositionBar));
  title_->setGeometry(ToQRect(layout.TitleLabel));
  PlaceCaptionButtons();
}

// Makes two passes at most: after the second one the duration is not compared again, so a label at
// the edge cannot keep the layout going round.
void TForm1::RunResizeHandling() {
  LayoutMainWindow();
  TrackClientSize();
  const bool durationShown = !stripWidget(StripButton::Duration)->isHidden();
  ShowStripControlsThatFit();
  // The current time stands half its width further left exactly while the
  // duration shows: when the duration came back or went, the labels are
  // placed again (moving the current time left only helps it fit).
  if (!stripWidget(StripButton::Duration)->isHidden() != durationShown) {
    LayoutMainWindow();
    ShowStripControlsThatFit();
  }
}

// Relies on the places LayoutMainWindow has just given. A control may touch the P toggle but not
// overlap it: with P at 300, one at 280 that is 20 wide stays, and one 21 wide is hidden.
void TForm1::ShowStripControlsThatFit() {
  const int pLeft = toggle(u'P')->x();
  for (int i = 0; i < kStripButtonCount; ++i) {
    QWidget* w = strip_[static_cast<size_t>(i)];
    const bool fits = w->x() + w->width() <= pLeft;
    // With the strip hidden its controls stay hidden, wherever they fit.
    w->setVisible(fits && stripVisible_);
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!resizeSuspended_) RunResizeHandling();
}

// ClickV restores this size after renewing the window, and Collect writes it to the settings.
void TForm1::TrackClientSize() {
  sizing_->TrackedWidth = width();
  sizing_->TrackedHeight = height();
}

void TForm1::SizeMainWindow(int w, int h) {
  // Never beyond the available area of the screen that holds the window.
  const QScreen* holder = screen();
  const QRect area = holder ? holder->availableGeometry() : QRect();
  // The space the frame takes around the client area: a frame of 400 by 330 around a client area
  // of 385 by 300 gives 15 by 30.
  const QSize frameSize = frameGeometry().size() - geometry().size();
  const Size frame{std::max(0, frameSize.width()), std::max(0, frameSize.height())};
  const Size size = FitClientSizeToArea(w, h, stripVisible_, {area.width(), area.height()}, frame);
  SetClientSize(size.Width, size.Height);
  // A window grown from its old place is moved back onto the screen.
  if (!area.isEmpty()) {
    // The box is built from the size just asked for, not from the widget's own, because a window
    // manager may carry out the resize later.
    const Box now{frameGeometry().left(), frameGeometry().top(), size.Width + frame.Width,
                  size.Height + frame.Height};
    const Box placed = PlaceInsideArea(now, ToBox(area));
    if (placed.Left != now.Left || placed.Top != now.Top) move(placed.Left, placed.Top);
  }
}

void TForm1::SetClientSize(int w, int h) {
  if (size() == QSize(w, h)) return;
  resize(w, h);
  // Without a window manager's answer the widget is resized at once; the
  // resize event then lays the window out.
}

// Does not touch stripVisible_, which the caller must set first because the layout reads it. Stop,
// the two time labels and the volume target buttons are left out; ToggleStrip deals with them.
void TForm1::SetStripVisible(bool visible) {
  positionBar_->setVisible(visible);
  for (StripButton b : {StripButton::Previous, StripButton::AddFiles, StripButton::Play,
                        StripButton::Pause, StripButton::Next, StripButton::AddFolder}) {
    stripWidget(b)->setVisible(visible);
  }
  title_->setVisible(visible);
  volumeBar_->setVisible(visible);
  for (ToggleLabel* t : toggles_) t->setVisible(visible);
  LayoutMainWindow();
}

// The flag changes before the resize, as the resize event may lay the window out at once. On the
// way back Stop and the time labels are not shown here: the closing RunResizeHandling shows those
// that fit. That call is also needed when the resize event comes late.
void TForm1::ToggleStrip() {
  if (stripVisible_) {
    stripVisible_ = false;
    SetStripVisible(false);
    for (StripButton b : {StripButton::Stop, StripButton::TimeShower, StripButton::Duration}) {
      stripWidget(b)->hide();
    }
    for (QWidget* w : volumeTargets_) w->hide();
    SetClientSize(width(), height() - kStripHeight);
  } else {
    stripVisible_ = true;
    for (QWidget* w : volumeTargets_) w->show();
    SetClientSize(width(), height() + kStripHeight);
    SetStripVisible(true);
  }
  RunResizeHandling();
  if (playlist_) playlist_->SetStripChecked(stripVisible_);
}

// Toggles.

void TForm1::RenewWindow(Qt::WindowType flag, bool on) {
  // Visibility and position are read first, since changing the flag hides the window and may lose
  // its place.
  const bool wasVisible = isVisible();
  const QPoint where = pos();
  // The video area waits in a window of its own while the native window is
  // made anew, as it does for full screen: left inside, its picture window
  // stays black afterwards and its renderer may draw into a window that is
  // gone.
  QWidget parking;
  const bool park = video_->parentWidget() == this;
  const QRect videoGeometry = video_->geometry();
  if (park) {
    // Asking for winId() creates the parking widget's native window now, so the video area has one
    // to move into.
    parking.winId();
    video_->setParent(&parking);
  }
  setWindowFlag(flag, on);  // renews the native window, which hides it
  if (wasVisible) {
    move(where);
    show();
  }
  // The video area must be taken back before parking goes out of scope, or it would be deleted as
  // its child. Changing the parent hides a widget and puts it above its siblings, hence lower()
  // and show().
  if (park) {
    video_->setParent(this);
    video_->setGeometry(videoGeometry);
    video_->lower();
    video_->show();
  }
  // The caption buttons' native windows went with the old window, and Qt
  // does not make them again: the buttons are built anew.
  for (PictureButton*& button : captionButtons_) {
    // The loop variable is a reference, so the array itself holds null instead of a deleted button
    // until BuildCaptionButtons runs.
    delete button;
    button = nullptr;
  }
  BuildCaptionButtons();
  Run(commands_.WindowRenewed);
}

void TForm1::ClickO() {
  toggle(u'O')->Blink();
  // In desktop mode the letter blinks but nothing changes.
  if (desktopModeActive_) return;
  onTop_ = !onTop_;
  toggle(u'O')->SetOn(onTop_);
  RenewWindow(Qt::WindowStaysOnTopHint, onTop_);
  if (playlistDocked_ && playlist_) playlist_->SetOnTop(onTop_);
  UpdateCaptionButtons();
}

void TForm1::ClickV() {
  toggle(u'V')->Blink();
  const bool wasSuspended = resizeSuspended_;
  // Renewing the window with or without its frame can change its size. Without the suspension
  // TrackClientSize would record that passing size, and the resize below would restore it instead
  // of the user's.
  resizeSuspended_ = true;
  frameless_ = !frameless_;
  toggle(u'V')->SetOn(frameless_);
  RenewWindow(Qt::FramelessWindowHint, frameless_);
  if (playlistDocked_ && playlist_) playlist_->SetFrameless(frameless_);
  resize(sizing_->TrackedWidth, sizing_->TrackedHeight);
  resizeSuspended_ = wasSuspended;
  LayoutMainWindow();
  UpdateCaptionButtons();
}

void TForm1::ClickK() {
  sizing_->KeepSize = !sizing_->KeepSize;
  toggle(u'K')->Blink();  // records the tracked client size
  toggle(u'K')->SetOn(sizing_->KeepSize);
  // Only switching the toggle off runs the command; switching it on leaves the window as it is.
  if (!sizing_->KeepSize) Run(commands_.ResizeAfterOpen);
}

void TForm1::ClickS() {
  toggle(u'S')->Blink();
  // The played flags are cleared whether shuffling goes on or off.
  if (playlist_) playlist_->ResetPlayedFlags();
  shuffle_ = !shuffle_;
  toggle(u'S')->SetOn(shuffle_);
}

void TForm1::ClickP() {
  toggle(u'P')->Blink();
  if (!playlist_) return;
  playlist_->setVisible(!playlist_->isVisible());
  // The letter follows what isVisible() reports after the change.
  PlaylistVisibilityChanged(playlist_->isVisible());
}

void TForm1::PlaylistVisibilityChanged(bool visible) { toggle(u'P')->SetOn(visible); }

// Window dragging.

bool TForm1::IsDragSource(QObject* watched) const {
  // These widgets take the mouse events that land on them, so eventFilter has to watch them for
  // the window to be draggable there too.
  if (watched == title_ || watched == stripWidget(StripButton::TimeShower) ||
      watched == stripWidget(StripButton::Duration)) {
    return true;
  }
  for (ToggleLabel* t : toggles_) {
    if (watched == t) return true;
  }
  return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == volumeTargets_[0] || watched == volumeTargets_[1]) {
    // The press is the button's: it does not start a drag of the window.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      event->accept();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      // The clicked button goes down; the command may put the other back.
      const int target = watched == volumeTargets_[0] ? 0 : 1;
      SetVolumeTarget(target);
      if (commands_.SelectVolumeTarget) commands_.SelectVolumeTarget(target);
    }
    return false;
  }
  if (!IsDragSource(watched)) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      DragPress(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      break;
    case QEvent::MouseButtonRelease:
      windowDragActive_ = false;
      break;
    case QEvent::MouseMove:
      DragMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      break;
    case QEvent::Leave:
      windowDragActive_ = false;
      break;
    default:
      break;
  }
  // QObject's filter returns false, so the widget still gets the event: a toggle can start a drag
  // and react to its click as well.
  return QWidget::eventFilter(watched, event);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
  DragPress(event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void TForm1::DragPress(QPoint cursor) {
  lastCursorPos_ = cursor;
  // The compositor moves the window from here on; the program's own drag
  // stays off.
  windowDragActive_ = !(dragByCompositor_ && StartCompositorMove(*this));
}

void TForm1::MoveBy(QPoint delta) {
  if (dragByCompositor_) {
    StartCompositorMove(*this);
    return;
  }
  move(pos() + delta);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  windowDragActive_ = false;
  QWidget::mouseReleaseEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  DragMove(event->globalPosition().toPoint());
  QWidget::mouseMoveEvent(event);
}

// Works in global coordinates, as local ones would shift with the window. From (100, 100) to (107,
// 98) the window moves by 7 and -2. The position is stored without a drag too, so the next step is
// measured from the latest point.
void TForm1::DragMove(QPoint cursor) {
  if (windowDragActive_) MoveBy(cursor - lastCursorPos_);
  lastCursorPos_ = cursor;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // A drag left unaccepted here brings no drop, so the cursor shows that the window will not take
  // it.
  if (commands_.DropFiles && !DroppedPaths(event->mimeData()).empty()) {
    event->acceptProposedAction();
  }
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = DroppedPaths(event->mimeData());
  if (paths.empty() || !commands_.DropFiles) return;
  event->acceptProposedAction();
  // Queued, the command runs after the drop event has returned, so a long opening does not hold up
  // the program the files come from. The lambda carries its own copy of the paths because the
  // event is gone by then, and Qt drops the call if this window is destroyed first.
  QMetaObject::invokeMethod(
      this, [this, paths] { commands_.DropFiles(paths); }, Qt::QueuedConnection);
}

// Debug commands.

void TForm1::DebugShowSize() {
  prompter_.ShowMessage(std::to_string(video_->width()) + "x" + std::to_string(video_->height()));
}

void TForm1::DebugToggleMode() {
  debugMode_ = !debugMode_;
  prompter_.ShowMessage(debugMode_ ? "Debug mode enabled" : "Debug mode disabled");
  if (commands_.DebugModeChanged) commands_.DebugModeChanged(debugMode_);
}

void TForm1::DebugShowFontSize() {
  prompter_.ShowMessage(std::to_string(subtitles_ ? subtitles_->Label.FontSize : 0));
}

void TForm1::DebugShowFontFormula() {
  // Without subtitles the video width stands in for the panel width. The font size comes first,
  // then the product of height and width in a second message.
  const int labelWidth = subtitles_ ? subtitles_->Panel.Width : video_->width();
  const int vh = video_->height();
  prompter_.ShowMessage(std::to_string(DebugFormulaFontSize(labelWidth, vh)));
  prompter_.ShowMessage(std::to_string(static_cast<int64_t>(vh) * labelWidth));
}

// PlayerView.

int TForm1::VolumeBarPosition() const { return volumeBar_->value(); }

void TForm1::SetPlaylistCaption(const std::string& displayName) {
  // The name is kept even without a playlist window, because ResetTitle falls back on it.
  playlistCaption_ = displayName;
  if (!playlist_) return;
  playlist_->SetCaption(displayName);
  // Another file plays: its row turns red and the previous one goes back.
  playlist_->RepaintRows();
}

void TForm1::ResetTitle() {
  // The command decides if it is set; otherwise the playlist window's caption is used, and without
  // that window the stored name.
  if (commands_.ResetTitle) {
    commands_.ResetTitle();
  } else {
    SetTitleText(playlist_ ? playlist_->CaptionText() : playlistCaption_);
  }
}

void TForm1::SelectOnlyRow(int index) {
  if (playlist_) playlist_->SelectOnlyRow(index);
}

bool TForm1::IsFullScreen() const {
  // Qt's isFullScreen() speaks only for this window, which the video area leaves for full screen,
  // so the command's answer comes first.
  return commands_.IsFullScreen ? commands_.IsFullScreen() : isFullScreen();
}

void TForm1::ToggleFullScreen() { Run(commands_.ToggleFullScreen); }

// Sets the width alone; LayoutMainWindow anchors and lays out the panel right after calling it.
void TForm1::FitSubtitlePanelWidth() {
  if (!subtitles_) return;
  int w = video_->width();
  if (IsFullScreen() && screen()) w = screen()->geometry().width();
  subtitles_->Panel.Width = w;
}

void TForm1::SetSubtitleText(const std::string& text) {
  if (subtitles_) subtitles_->Label.Text = text;
  // update() only schedules a repaint, so several texts set in one turn of the event loop are
  // painted once, with the last one.
  video_->update();
}

}  // namespace tandomo
