#pragma once
// What the close sequence needs from outside the application's own members:
// the undo steps of the window and desktop modes, and the end of the desktop
// session.

#include <QObject>

#include <functional>

#include "core/lifecycle/shutdown_sequence.h"

class QSessionManager;

namespace tandomo {

// One undo step per mode, run by the close while its mode is on; each is
// empty until its mode connects it.
struct ModeUndoHooks {
  std::function<ModeStates()> Modes;
  std::function<void()> LeaveFullScreen;
  std::function<void()> LeaveScreenshotMode;
  std::function<void()> RestoreDesktopModeColour;
  std::function<void()> ToggleDesktopChange;
  std::function<void()> LeaveDesktopMode;
};

void AddModeUndoSteps(ShutdownSteps& steps, const ModeUndoHooks& hooks);

// The desktop session ends: when the session manager asks for the data to
// be committed, the close sequence runs and the message loop ends, so that
// the quit that follows finds the player closed.
class SessionEndWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SessionEndWatcher(std::function<void()> closeAndQuit, QObject* parent = nullptr);

  // What the commit request does (also the path a test takes).
  void CommitData();

 private:
  std::function<void()> closeAndQuit_;
};

}  // namespace tandomo
