#pragma once
// Media keys and the desktop's sound widgets: the bus service connected to the
// commands of the buttons (the transport), the volume bar and the main window.

#include <functional>
#include <memory>

namespace tandomo {

class MediaEngine;
class MprisService;
class Player;
class TForm1;
class Transport;

struct MediaKeysParts {
  TForm1& Main;
  Transport& Transport_;
  Player& Player_;
  MediaEngine& Engine;
  std::function<void()> PlaylistChanged;  // after OpenUri added a file
};

// The service registered on the session bus, or nullptr when there is no bus
// (the player then runs without it, silently).
std::unique_ptr<MprisService> StartMediaKeys(MediaKeysParts parts);

}  // namespace tandomo
