#pragma once
// The commands of the transport buttons, wherever they are given: the main
// window's buttons, the playlist window's items, the tray menu, the media
// keys. Each has one step of the transport.

namespace tandomo {

class Transport;

enum class TransportCommand {
  Play,      // the selected entry (the current one when none is selected)
  Pause,     // pause, or resume a paused file
  Stop,      // stop and empty the engine
  Next,      // the next clip (shuffled when the S toggle is on)
  Previous,  // the clip before
  SpeedUp,   // the speed caption 10 points up
  SpeedDown,
};

void RunTransportCommand(Transport& transport, TransportCommand command);

}  // namespace tandomo
