#pragma once
// The application-wide input hook: sees every key press and release of the
// program's windows, the left-button release (the position-bar click) and
// the right-button double click (the frame copy of screenshot mode), acts on
// them and lets them go on to their widgets as usual.
//
// Input events reach the application's event filters first at the window
// they arrive in (QWindow), then at each widget they are delivered to; the
// hook acts at the window, so every event is seen once.

#include <QObject>

#include "core/input/hot_keys.h"
#include "core/input/input_actions.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace tandomo {

class TForm1;

// The virtual-key code of a key event's physical key; 0 for keys the tables
// do not name.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The kind of keyboard message a key event is: keys pressed with Alt held
// (and Alt itself) are system keys.
KeyMessage KeyMessageOf(bool press, int qtKey, Qt::KeyboardModifiers modifiers);

class HotKeyHook : public QObject {
 public:
  // main: the window whose position bar the click rule reads.
  HotKeyHook(InputActions& actions, TForm1& main);
  ~HotKeyHook() override;

  // Attached, the hook sees the application's events; the options dialog
  // detaches it while it is shown.
  void SetHookAttached(bool attached);
  bool HookAttached() const { return attached_; }
  // Detaches the hook while dialog is shown and attaches it again when the
  // dialog is hidden.
  void DetachWhileShown(QWidget* dialog);

  HotKeys& hotKeys() { return keys_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnKey(const QKeyEvent& event, bool press);
  void OnLeftRelease(const QMouseEvent& event);

  InputActions& actions_;
  TForm1& main_;
  QWidget* dialog_ = nullptr;
  HotKeys keys_;
  bool attached_ = false;
};

}  // namespace tandomo
