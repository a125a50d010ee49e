/*
 * Stands in for the windows in tests of the transport. Setters overwrite a field, append to a list
 * or count the call, and queries read public fields that a test can preset. The volume bar works
 * both ways: a position set by the transport is what it reads back.
 */
#pragma once
// A TransportView that remembers what the transport asked of the windows.

#include <string>
#include <utility>
#include <vector>

#include "core/playback/transport_view.h"

namespace tandomo::test {

class RecordingTransportView : public TransportView {
 public:
  void SetTimeShowerText(const std::string& text) override { timeShower = text; }
  void SetDurationText(const std::string& text) override { duration = text; }
  int VolumeBarPosition() const override { return volumeBar; }
  void SetVolumeBarPosition(int position) override { volumeBar = position; }
  void SetVolumeTargetButton(VolumeTarget target) override { targetButton = target; }
  void SetSpeedCaption(const std::string& caption) override { speedCaption = caption; }
  // Adds to the history only; playlistBarPosition changes through the next setter alone.
  void SetPlaylistPositionBar(int max, int position) override {
    playlistBar.emplace_back(max, position);
  }
  void SetPlaylistPositionBarPosition(int position) override { playlistBarPosition = position; }
  int FirstSelectedRow() const override { return selectedRow; }
  void MarkJustPlayed() override { ++justPlayed; }
  void BringMainWindowToFront() override { ++broughtToFront; }
  bool ScreenshotModeOn() const override { return screenshotMode; }
  bool IsFullScreen() const override { return fullScreen; }
  void ShowOsd(const OsdPictures& pictures) override {
    osd = pictures;
    ++osdShown;
  }
  // Clears the pictures as a repaint would, while osdShown keeps its count, so a test can still
  // see that an OSD was shown.
  void RepaintVideoBackground() override {
    osd = OsdPictures{};
    ++repaints;
  }

  std::string timeShower;
  std::string duration;
  int volumeBar = 4000;
  VolumeTarget targetButton = VolumeTarget::Video;
  std::string speedCaption = "Speed (100%)";
  std::vector<std::pair<int, int>> playlistBar;  // (max, position) per update
  // -1 until a position is set.
  int playlistBarPosition = -1;
  int selectedRow = -1;
  int justPlayed = 0;
  int broughtToFront = 0;
  bool screenshotMode = false;
  bool fullScreen = false;
  OsdPictures osd;
  int osdShown = 0;
  int repaints = 0;
};

}  // namespace tandomo::test
