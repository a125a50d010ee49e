/*
 * Stands in for the windows in tests of the player: setters store what they were given or count
 * the call, and queries answer from public fields that a test can set beforehand.
 */
#pragma once
// A PlayerView that remembers what the player asked of the windows.

#include <string>
#include <utility>
#include <vector>

#include "core/playback/player_view.h"

namespace tandomo::test {

class RecordingPlayerView : public PlayerView {
 public:
  int VolumeBarPosition() const override { return volumeBar; }
  void SetPlaylistCaption(const std::string& text) override { caption = text; }
  void ResetTitle() override { ++titleResets; }
  void SelectOnlyRow(int index) override { selectedRow = index; }
  bool IsFullScreen() const override { return fullScreen; }
  // Flips the state that IsFullScreen reports; the count tells two toggles from none.
  void ToggleFullScreen() override {
    fullScreen = !fullScreen;
    ++fullScreenToggles;
  }
  bool DesktopModeActive() const override { return desktopMode; }
  void FitSubtitlePanelWidth() override { ++panelFits; }
  // Keeps each request in sizedTo and derives the client size from it: 640x480 gives 640x546 with
  // the strip visible, 640x480 without.
  void SizeMainWindow(int width, int height) override {
    sizedTo.emplace_back(width, height);
    clientSize = {width, height + (stripVisible ? 66 : 0)};
  }
  void SetClientSize(int width, int height) override { clientSize = {width, height}; }
  void RunResizeHandling() override { ++resizeHandlings; }
  void SetSubtitleText(const std::string& text) override { subtitleText = text; }

  int volumeBar = 4000;
  std::string caption;
  int titleResets = 0;
  int selectedRow = -1;
  bool fullScreen = false;
  int fullScreenToggles = 0;
  bool desktopMode = false;
  int panelFits = 0;
  bool stripVisible = true;
  std::vector<std::pair<int, int>> sizedTo;
  std::pair<int, int> clientSize{386, 275};
  int resizeHandlings = 0;
  // Starts as one blank, so that a call with "" can be told from no call.
  std::string subtitleText = " ";
};

}  // namespace tandomo::test
