/*
 * Copies the mode undo hooks into the close sequence's steps, and turns the session manager's
 * commit request into a call of the close callback.
 */
#include "app/shutdown_wiring.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace tandomo {

void AddModeUndoSteps(ShutdownSteps& steps, const ModeUndoHooks& hooks) {
  steps.Modes = hooks.Modes;
  steps.LeaveFullScreen = hooks.LeaveFullScreen;
  steps.LeaveScreenshotMode = hooks.LeaveScreenshotMode;
  steps.RestoreDesktopModeColour = hooks.RestoreDesktopModeColour;
  steps.ToggleDesktopChange = hooks.ToggleDesktopChange;
  steps.LeaveDesktopMode = hooks.LeaveDesktopMode;
}

SessionEndWatcher::SessionEndWatcher(std::function<void()> closeAndQuit, QObject* parent)
    : QObject(parent), closeAndQuit_(std::move(closeAndQuit)) {
  // Without a QGuiApplication instance the cast gives null and nothing is connected; CommitData
  // then runs only when it is called directly.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { CommitData(); });
  }
}

void SessionEndWatcher::CommitData() {
  if (closeAndQuit_) closeAndQuit_();
}

}  // namespace tandomo
