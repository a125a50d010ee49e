/*
 * Turns one command value into the matching call on the transport, which does the work; nothing is
 * kept here and nothing returned, so callers learn no outcome.
 */
#include "core/playback/transport_commands.h"

#include "core/playback/transport.h"

namespace tandomo {

void RunTransportCommand(Transport& transport, TransportCommand command) {
  // There is no default: a value outside the enumerators matches no case and does nothing.
  switch (command) {
    case TransportCommand::Play:
      transport.PlaySelected();
      return;
    case TransportCommand::Pause:
      transport.TogglePause();
      return;
    case TransportCommand::Stop:
      transport.StopPlayback();
      return;
    case TransportCommand::Next:
      (void)transport.NextClip();
      return;
    case TransportCommand::Previous:
      (void)transport.PreviousClip();
      return;
    case TransportCommand::SpeedUp:
      transport.SpeedUp();
      return;
    case TransportCommand::SpeedDown:
      transport.SpeedDown();
      return;
  }
}

}  // namespace tandomo
