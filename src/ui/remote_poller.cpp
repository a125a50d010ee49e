/*
 * Polls a remote control on a timer started at construction, and picks its source at a window's
 * first paint, when the event filter removes itself and calls Initialise.
 */
#include "ui/remote_poller.h"

#include <QEvent>
#include <QWidget>

namespace tandomo {

RemotePoller::RemotePoller(InputActions& actions, std::vector<RemoteCodeSource*> sources)
    : remote_(actions), sources_(std::move(sources)) {
  connect(&timer5_, &QTimer::timeout, this, [this] { remote_.Poll(); });
  timer5_.start(kRemotePollMs);
}

void RemotePoller::InitialiseAtFirstPaint(QWidget* window) {
  window_ = window;
  window->installEventFilter(this);
}

void RemotePoller::Initialise() {
  if (initialised_) return;
  // Set before the loop, so a later call tries no source again, even if none reported a remote.
  initialised_ = true;
  for (RemoteCodeSource* source : sources_) {
    remote_.Initialise(source);
    if (remote_.On()) return;
  }
}

bool RemotePoller::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint) {
    window_->removeEventFilter(this);
    window_ = nullptr;
    Initialise();
  }
  return false;
}

}  // namespace tandomo
