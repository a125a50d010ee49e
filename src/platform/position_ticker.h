#pragma once
// The timer of the position bar: every 100 ms while the media plays it calls
// its callback (the OnTimer work of the main window). Feed it the engine's
// OnPlayingChanged: it starts on true and stops on false.

#include <QObject>
#include <QTimer>

#include <functional>

namespace tandomo {

class PositionTicker : public QObject {
  Q_OBJECT

 public:
  explicit PositionTicker(std::function<void()> onTick, QObject* parent = nullptr);

  void OnPlayingChanged(bool playing);
  bool IsRunning() const { return timer_.isActive(); }
  int IntervalMs() const { return timer_.interval(); }

 private:
  std::function<void()> onTick_;
  QTimer timer_;
};

}  // namespace tandomo
