/*
 * Passes the transport's calls on to the two windows and keeps a little state between calls.
 * Pictures over the video are shown indirectly: ShowOsd and RepaintVideoBackground replace the
 * stored set and ask the video area for an update, and Pictures() gives the set to the painting
 * side.
 */
#include "app/transport_bridge.h"

#include <algorithm>

#include "ui/main_window.h"
#include "ui/playlist_window.h"

namespace tandomo {

TransportBridge::TransportBridge(TForm1& main, TForm2& playlistWindow)
    : main_(main), playlistWindow_(playlistWindow) {}

void TransportBridge::SetTimeShowerText(const std::string& text) { main_.SetTimeText(text); }

void TransportBridge::SetDurationText(const std::string& text) { main_.SetDurationText(text); }

int TransportBridge::VolumeBarPosition() const { return main_.VolumeBarPosition(); }

void TransportBridge::SetVolumeBarPosition(int position) { main_.SetVolumeBar(position); }

void TransportBridge::SetVolumeTargetButton(VolumeTarget target) {
  main_.SetVolumeTarget(target == VolumeTarget::Audio ? 1 : 0);
}

void TransportBridge::SetSpeedCaption(const std::string& caption) {
  playlistWindow_.SetSpeedCaption(caption);
}

void TransportBridge::SetPlaylistPositionBar(int max, int position) {
  playlistBarMax_ = max;
  playlistWindow_.SetPlaylistScrollBar(max, position);
}

void TransportBridge::SetPlaylistPositionBarPosition(int position) {
  // The position may lie past the stored maximum, so the larger of the two is sent: with a stored
  // 10, position 12 sets the bar to 12 of 12, while playlistBarMax_ stays 10.
  playlistWindow_.SetPlaylistScrollBar(std::max(playlistBarMax_, position), position);
}

int TransportBridge::FirstSelectedRow() const {
  const std::vector<int> rows = playlistWindow_.SelectedRows();
  // Takes the lowest row without relying on the order of the selection; -1 means that nothing is
  // selected.
  return rows.empty() ? -1 : *std::min_element(rows.begin(), rows.end());
}

void TransportBridge::MarkJustPlayed() { playlistWindow_.MarkJustPlayed(); }

void TransportBridge::BringMainWindowToFront() {
  main_.raise();
  main_.activateWindow();
}

bool TransportBridge::IsFullScreen() const { return main_.IsFullScreen(); }

void TransportBridge::ShowOsd(const OsdPictures& pictures) {
  pictures_ = pictures;
  main_.videoArea()->update();
}

void TransportBridge::RepaintVideoBackground() {
  pictures_ = OsdPictures{};
  main_.videoArea()->update();
}

}  // namespace tandomo
