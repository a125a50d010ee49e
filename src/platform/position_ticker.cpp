/*
 * A Qt timer runs the callback between a true and a false playing change; the first call comes one
 * full interval after the start.
 */
#include "platform/position_ticker.h"

#include "core/playback/position_bar.h"

namespace tandomo {

PositionTicker::PositionTicker(std::function<void()> onTick, QObject* parent)
    : QObject(parent), onTick_(std::move(onTick)) {
  timer_.setInterval(kPositionBarIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (onTick_) onTick_();
  });
}

void PositionTicker::OnPlayingChanged(bool playing) {
  if (playing)
    timer_.start();
  else
    timer_.stop();
}

}  // namespace tandomo
