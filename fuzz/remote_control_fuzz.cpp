// The remote's code table on a stream of codes: the first bytes set up the
// player's state (playlist rows and selection, position bar, volume, zoom,
// modes), then each byte is the code the device holds at one poll. A recording
// player checks what the table may never do: a volume outside 0..8000, a zoom
// outside 0..99, a playlist selection outside the list, a seek step past the
// bar's ends, full screen and screenshot mode on together, or a code that does
// not repeat acting again while it is held.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/input/remote_control.h"

namespace {

using namespace tandomo;

void Check(bool condition) {
  if (!condition) std::abort();
}

class RecordingActions : public InputActions {
 public:
  bool paused = false;
  bool externalAudio = false;
  int position = 0;
  int positionMin = 0;
  int positionMax = 0;
  int volume = 0;
  bool fullScreen = false;
  bool desktopMode = false;
  bool screenshotMode = false;
  bool hasPrevious = false;
  int skipSeconds = 0;
  int zoom = 0;
  std::vector<bool> selected;
  int calls = 0;          // actions asked for since the counter was cleared
  bool stepSeek = false;  // the next SeekTo comes from an arrow step

  bool Paused() const override { return paused; }
  bool ExternalAudioPlays() const override { return externalAudio; }
  int Position() const override { return position; }
  int PositionMin() const override { return positionMin; }
  int PositionMax() const override { return positionMax; }
  int VolumeBar() const override { return volume; }
  bool IsFullScreen() const override { return fullScreen; }
  bool DesktopModeActive() const override { return desktopMode; }
  bool ScreenshotModeOn() const override { return screenshotMode; }
  bool PlaylistListFocused() const override { return false; }
  bool HasPreviousFile() const override { return hasPrevious; }
  int SkipSeconds() const override { return skipSeconds; }
  int DigitalZoom() const override { return zoom; }
  int PlaylistRowCount() const override { return static_cast<int>(selected.size()); }
  bool PlaylistRowSelected(int row) const override {
    Check(row >= 0 && row < PlaylistRowCount());
    return selected[static_cast<size_t>(row)];
  }

  void NextClip() override { ++calls; }
  void PreviousClip() override { ++calls; }
  void TogglePause() override {
    ++calls;
    paused = !paused;
  }
  void StopPlayback() override { ++calls; }
  void PlaySelected() override { ++calls; }
  void SeekTo(int target) override {
    ++calls;
    // The bar ignores a target outside it; the player's position stays.
    if (target >= positionMin && target <= positionMax) position = target;
  }
  void SetPlaylistPositionBar(int target) override {
    ++calls;
    // Only the arrow steps move this bar, and never onto or past an end.
    Check(target > positionMin && target < positionMax);
  }
  void SetVolumeBar(int value) override {
    ++calls;
    Check(value >= kVolumeBarMin && value <= kVolumeBarLimit);
    volume = value;
  }
  void LastFileSwap() override {
    ++calls;
    Check(hasPrevious);
  }
  void ShiftSubtitles(int) override { ++calls; }
  void ToggleFullScreen() override {
    ++calls;
    fullScreen = !fullScreen;
  }
  void SetDigitalZoom(int value) override {
    ++calls;
    Check(value >= 0 && value <= kZoomLimitRemote);
    Check(value == zoom + 1 || value == zoom - 1);
    zoom = value;
  }
  void ToggleStripCheckBox() override { ++calls; }
  void TogglePlaylistWindow() override { ++calls; }
  void ToggleColourControl() override { ++calls; }
  void ToggleWindowFrame() override { ++calls; }
  void ShowFilters() override { ++calls; }
  void AddFilesFromDialog() override { ++calls; }
  void PlaylistFontDialog() override { ++calls; }
  void ToggleKeepSize() override { ++calls; }
  void CopyFrameToClipboard() override { ++calls; }
  void SaveFrameAsBmp() override {
    ++calls;
    Check(screenshotMode);
  }
  void ToggleScreenshotMode() override {
    ++calls;
    screenshotMode = !screenshotMode;
  }
  void CycleScreenLayout() override { ++calls; }
  void CloseMainWindow() override { ++calls; }
  void SelectOnlyPlaylistRow(int row) override {
    ++calls;
    Check(row >= 0 && row < PlaylistRowCount());
    std::fill(selected.begin(), selected.end(), false);
    selected[static_cast<size_t>(row)] = true;
  }
  void MoveMainWindow(int, int) override { ++calls; }
  void EndWindowDrag() override { ++calls; }
  ScreenPoint LastCursorPos() const override { return {}; }
  void SetLastCursorPos(ScreenPoint) override { ++calls; }
};

class ByteSource : public RemoteCodeSource {
 public:
  std::optional<int32_t> init;
  int32_t code = -1;
  std::optional<int32_t> Initialise() override { return init; }
  int32_t CurrentCode() override { return code; }
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Word() { return Byte() | (Byte() << 8); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A byte as the device's code: most bytes pick a row of the table, the rest
// are codes outside it (no key, unknown keys, negative device values).
int32_t CodeOf(uint8_t byte) {
  const auto table = RemoteCodeTable();
  if (byte < 2 * table.size()) return table[byte % table.size()].Code;
  if (byte >= 0xF0) return -static_cast<int32_t>(byte - 0xEF);
  return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  RecordingActions player;
  const uint8_t flags = in.Byte();
  player.paused = flags & 1;
  player.externalAudio = flags & 2;
  player.desktopMode = flags & 4;
  player.hasPrevious = flags & 8;
  player.selected.resize(in.Byte() % 40);
  if (!player.selected.empty()) {
    const uint8_t pick = in.Byte();
    // None, one or several rows selected to start with.
    for (size_t row = 0; row < player.selected.size(); ++row) {
      player.selected[row] = ((pick >> (row % 8)) & 1) != 0 && (pick & 0x80) != 0;
    }
  }
  player.positionMin = 0;
  player.positionMax = in.Word();
  player.position = player.positionMax == 0 ? 0 : in.Word() % (player.positionMax + 1);
  player.volume = in.Word() % (kVolumeBarLimit + 1);
  player.zoom = in.Byte() % (kZoomLimitRemote + 1);
  player.skipSeconds = in.Byte() - 128;

  ByteSource source;
  const uint8_t init = in.Byte();
  if (init != 0xFF) source.init = CodeOf(init);
  RemoteControl remote(player);
  remote.Initialise(&source);
  if (!source.init || *source.init < 0) Check(!remote.On());

  while (!in.empty()) {
    const int32_t previous = remote.lastRemoteCode();
    source.code = CodeOf(in.Byte());
    player.calls = 0;
    remote.Poll();
    if (!remote.On()) {
      Check(player.calls == 0);
      continue;
    }
    if (source.code == previous && !IsRepeatableRemoteCode(source.code)) Check(player.calls == 0);
    Check(remote.lastRemoteCode() == source.code);
    Check(player.volume >= kVolumeBarMin && player.volume <= kVolumeBarLimit);
    Check(player.zoom >= 0 && player.zoom <= kZoomLimitRemote);
    Check(player.position >= player.positionMin && player.position <= player.positionMax);
    Check(!(player.fullScreen && player.screenshotMode));
  }
  return 0;
}
