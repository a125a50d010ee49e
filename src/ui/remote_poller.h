#pragma once
// The remote's timer: from the first paint of the main window the sources
// are initialised in their order (the first that reports a remote is used),
// and Timer5 polls it every 200 ms for the life of the program.

#include <QObject>
#include <QTimer>

#include <vector>

#include "core/input/remote_control.h"

class QWidget;

namespace tandomo {

class RemotePoller : public QObject {
 public:
  RemotePoller(InputActions& actions, std::vector<RemoteCodeSource*> sources);

  // Initialises at the first paint of window (once).
  void InitialiseAtFirstPaint(QWidget* window);
  // Initialises now.
  void Initialise();

  RemoteControl& remote() { return remote_; }
  QTimer& timer5() { return timer5_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RemoteControl remote_;
  std::vector<RemoteCodeSource*> sources_;
  QWidget* window_ = nullptr;
  bool initialised_ = false;
  QTimer timer5_;  // polls the remote control's codes
};

}  // namespace tandomo
