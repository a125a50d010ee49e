/*
 * Computes boxes for docking and edge snapping, and turns a saved layout into text and back. The
 * geometry functions only return a box; moving the window is left to the caller. ParseSavedLayout
 * takes the words by position through NthWord, so it depends on the order SavedLayoutText writes.
 */
#include "core/ui_layout/window_docking_layout.h"

#include <algorithm>

#include <array>

#include "core/settings/integer_text.h"

namespace tandomo {

Box DockedPlaylistBox(const Box& mainWindow, int playlistWidth) {
  return {mainWindow.Right(), mainWindow.Top, playlistWidth, mainWindow.Height};
}

Box DockedPlaylistBox(const Box& mainWindow, int playlistWidth, const Box& workArea, int minWidth) {
  Box box = DockedPlaylistBox(mainWindow, playlistWidth);
  if (workArea.Width <= 0 || workArea.Height <= 0) return box;
  const int rightRoom = workArea.Right() - mainWindow.Right();
  const int leftRoom = mainWindow.Left - workArea.Left;
  if (playlistWidth <= rightRoom) return box;
  if (playlistWidth <= leftRoom) {
    box.Left = mainWindow.Left - playlistWidth;
    return box;
  }
  // Neither side fits. With a work area 0 to 1000, a main window from 300 to 800, playlistWidth
  // 400 and minWidth 350, the left side wins (300 over 200) and the width becomes 350.
  const bool left = leftRoom > rightRoom;
  box.Width =
      std::min(workArea.Width, std::max(minWidth, std::max(left ? leftRoom : rightRoom, 0)));
  // A minWidth above playlistWidth must not widen the window.
  box.Width = std::min(box.Width, playlistWidth);
  box.Left = left ? mainWindow.Left - box.Width : mainWindow.Right();
  // In that example Left is 300 - 350 = -50 and is moved to 0, covering 50 pixels of the main
  // window.
  box.Left = std::max(workArea.Left, std::min(box.Left, workArea.Right() - box.Width));
  return box;
}

Box SnapToWorkArea(const Box& proposed, const Box& workArea, bool& edgeSnapped) {
  const int l = workArea.Left;
  const int t = workArea.Top;
  const int r = workArea.Right();
  const int b = workArea.Bottom();
  const int w = proposed.Width;
  const int h = proposed.Height;
  int x = proposed.Left;
  int y = proposed.Top;
  // There is no lower limit, so a box far beyond the edge is pulled back too.
  if (x <= l + kSnapDistance) {
    x = l;
    edgeSnapped = true;
  }
  // Tested after the left edge, so the right one wins when both apply. With r = 1920 and w = 800,
  // x = 1116 becomes 1120.
  if (x + w >= r - kSnapDistance) {
    x = r - w;
    edgeSnapped = true;
  }
  if (y <= t + kSnapDistance) {
    y = t;
    edgeSnapped = true;
  }
  if (y + h >= b - kSnapDistance) {
    y = b - h;
    edgeSnapped = true;
  }
  if (edgeSnapped) {
    if (x < l) x = l;
    if (x + w > r) x = r - w;
    if (y < t) y = t;
    if (y + h > b) y = b - h;
  }
  return {x, y, w, h};
}

std::string NthWord(std::string_view text, int n) {
  if (n < 1) return {};
  // The trailing spaces let the search find an end for the last word too.
  const std::string padded = "  " + std::string(text) + "  ";
  size_t at = 0;
  std::string word;
  for (int taken = 0; taken < n; ++taken) {
    while (at < padded.size() && padded[at] == ' ') ++at;
    const size_t end = padded.find(' ', at);
    word = padded.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? padded.size() : end;
    if (word.empty()) break;
  }
  return word;
}

std::string SavedLayoutText(const SavedLayoutValues& v) {
  std::string text;
  // This order is the format; change it together with the indexes in ParseSavedLayout.
  for (int value : {v.Main.Left, v.Main.Top, v.Main.Width, v.Main.Height, v.Playlist.Left,
                    v.Playlist.Top, v.Playlist.Width, v.Playlist.Height}) {
    text += std::to_string(value);
    text += ' ';
  }
  text += v.KeepSize ? "1" : "0";
  text += ' ';
  text += std::to_string(v.PlaylistFontSize);
  return text;
}

std::optional<SavedLayoutValues> ParseSavedLayout(std::string_view text) {
  std::array<int, 10> words{};
  for (int i = 0; i < 10; ++i) {
    // One bad word rejects the whole text; words after the tenth are ignored.
    const std::optional<int32_t> value = StrToInt(NthWord(text, i + 1));
    if (!value) return std::nullopt;
    words[static_cast<size_t>(i)] = *value;
  }
  SavedLayoutValues v;
  v.Main = {words[0], words[1], words[2], words[3]};
  v.Playlist = {words[4], words[5], words[6], words[7]};
  v.KeepSize = words[8] != 0;
  v.PlaylistFontSize = words[9];
  return v;
}

}  // namespace tandomo
