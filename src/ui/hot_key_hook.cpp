/*
 * Watches the application's events and turns keys and clicks into player actions. Keys pass
 * through VirtualKeyOf and KeyMessageOf to keys_, a left release may become a seek on the position
 * bar, and a right double click copies the frame in screenshot mode. The filter returns false
 * throughout, so the events still reach their receivers. It sees the whole application only while
 * attached, and a dialog given to DetachWhileShown switches that off and on.
 */
#include "ui/hot_key_hook.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QWindow>

#include "core/input/video_gestures.h"
#include "ui/main_window.h"

namespace tandomo {

// Returns 0 for a key without a code here, which OnKey drops. Letters and function keys are mapped
// by their distance from the first: Key_C lies two after Key_A and gives 'A' + 2 = 'C', and F5
// gives vk::F1 + 4.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::F1 + (qtKey - Qt::Key_F1);
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::Enter;
    case Qt::Key_Control:
      return vk::Ctrl;
    case Qt::Key_Alt:
      return vk::Alt;
    case Qt::Key_Escape:
      return vk::Esc;
    case Qt::Key_Space:
      return vk::Space;
    case Qt::Key_PageUp:
      return vk::PageUp;
    case Qt::Key_PageDown:
      return vk::PageDown;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_Plus:
      // Only the keypad's plus and minus have a code; those of the main keys give 0.
      return keypad ? vk::NumPadPlus : 0;
    case Qt::Key_Minus:
      return keypad ? vk::NumPadMinus : 0;
    // The bracket keys, also with Shift.
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return vk::BracketLeft;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return vk::BracketRight;
    default:
      return 0;
  }
}

KeyMessage KeyMessageOf(bool press, int qtKey, Qt::KeyboardModifiers modifiers) {
  // Alt itself is a system key whatever else is held. Another key is one only with Alt and without
  // Ctrl, so Alt+X is a system press and Ctrl+Alt+X a plain one.
  const bool system = qtKey == Qt::Key_Alt || (modifiers.testFlag(Qt::AltModifier) &&
                                               !modifiers.testFlag(Qt::ControlModifier));
  if (system) return press ? KeyMessage::SystemPress : KeyMessage::SystemRelease;
  return press ? KeyMessage::Press : KeyMessage::Release;
}

namespace {

// The window is one of the player's own: not a dialog nor a popup (menu).
// A window of no widget (the video's) belongs to the video area.
bool IsPlayerWindow(const QWindow* window) {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    // A widget without a native window yet has a null handle and so matches no real window.
    if (widget->windowHandle() != window) continue;
    return qobject_cast<const QDialog*>(widget) == nullptr && widget->windowType() != Qt::Popup &&
           widget->windowType() != Qt::ToolTip;
  }
  return true;
}

}  // namespace

HotKeyHook::HotKeyHook(InputActions& actions, TForm1& main)
    : actions_(actions), main_(main), keys_(actions) {}

HotKeyHook::~HotKeyHook() { SetHookAttached(false); }

void HotKeyHook::SetHookAttached(bool attached) {
  // Makes repeated calls harmless: the destructor can detach in either state, and a dialog event
  // seen through both filters acts once.
  if (attached == attached_) return;
  attached_ = attached;
  if (attached)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void HotKeyHook::DetachWhileShown(QWidget* dialog) {
  dialog_ = dialog;
  // A filter on the dialog itself outlasts the one on qApp, so its Hide is still seen while the
  // hook is detached.
  dialog->installEventFilter(this);
}

bool HotKeyHook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialog_ && dialog_ != nullptr) {
    if (event->type() == QEvent::Show) SetHookAttached(false);
    if (event->type() == QEvent::Hide) SetHookAttached(true);
    return false;
  }
  // Cheap for everything else: a type compare, then the window test.
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      break;
    default:
      return false;
  }
  // Qt hands an input event to the native window first and then to the widgets inside it, and a
  // filter on qApp sees each delivery. Taking only the window's keeps one key press from acting
  // twice, and makes the cast to QWindow below valid.
  if (!watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Keys typed into a dialog (file, font, message) or a menu are theirs.
      if (!IsPlayerWindow(static_cast<const QWindow*>(watched))) break;
      OnKey(static_cast<const QKeyEvent&>(*event), event->type() == QEvent::KeyPress);
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnLeftRelease(static_cast<const QMouseEvent&>(*event));
      break;
    case QEvent::MouseButtonDblClick:
      if (static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton &&
          actions_.ScreenshotModeOn())
        actions_.CopyFrameToClipboard();
      break;
    default:
      break;
  }
  return false;
}

void HotKeyHook::OnKey(const QKeyEvent& event, bool press) {
  // A held key repeats its press only; the key goes up once.
  if (!press && event.isAutoRepeat()) return;
  const int key = VirtualKeyOf(event.key(), event.modifiers());
  if (key == 0) return;
  keys_.OnKey(KeyMessageOf(press, event.key(), event.modifiers()), key);
}

void HotKeyHook::OnLeftRelease(const QMouseEvent& event) {
  const QSlider* bar = main_.positionBar();
  if (bar == nullptr || !bar->isVisible()) return;
  // The release can come from another window than the bar's, so it is carried over in screen
  // coordinates.
  const QPoint at = bar->mapFromGlobal(event.globalPosition().toPoint());
  BarClick click;
  click.X = at.x();
  click.Y = at.y();
  click.Width = bar->width();
  click.Height = bar->height();
  click.Maximum = actions_.PositionMax();
  click.Foreground = main_.isActiveWindow();
  int64_t target = 0;
  if (!BarClickTarget(click, target)) return;
  // A target outside the range is dropped, not clamped: with a range of 0 to 5000, 5200 seeks
  // nowhere. The test comes before the narrowing to int.
  if (target < actions_.PositionMin() || target > actions_.PositionMax()) return;
  actions_.SeekTo(static_cast<int>(target));
}

}  // namespace tandomo
