/*
 * Carries out at most one table row or system key per keyboard message. OnKey hands releases and
 * presses to RunFirstMatch with their own table and deals with Alt and Alt+Enter itself. The
 * modifier state is carried from one message to the next: the press table sets Ctrl, the release
 * table clears it, and the conditions of later messages depend on it.
 */
#include "core/input/hot_keys.h"

#include <array>

namespace tandomo {

namespace {

using A = InputActions;
using M = ModifierState;

bool ListNotFocused(const A& a, M) { return !a.PlaylistListFocused(); }
bool FullScreen(const A& a, M) { return a.IsFullScreen(); }
bool CtrlHeld(const A&, M m) { return m == M::Ctrl; }
bool NoModifier(const A&, M m) { return m == M::None; }
bool CtrlAndPreviousFile(const A& a, M m) { return m == M::Ctrl && a.HasPreviousFile(); }
bool DesktopModeOff(const A& a, M) { return !a.DesktopModeActive(); }
// A step is taken whole or not at all: from 7950 the sum 8030 passes 8000, so the key does nothing
// and the bar stays at 7950.
bool VolumeCanRise(const A& a, M) { return a.VolumeBar() + 80 <= kVolumeBarLimit; }
bool VolumeCanFall(const A& a, M) { return a.VolumeBar() - 80 >= kVolumeBarMin; }
// The comparison is strict, so a step that would land exactly on the end is refused: with a
// minimum of 0 and a step of 50, position 50 stays and 51 goes to 1.
bool CanSeekBack(const A& a, M) { return a.Position() - SeekStep(a) > a.PositionMin(); }
bool CanSeekForward(const A& a, M) { return a.Position() + SeekStep(a) < a.PositionMax(); }

void SeekBy(A& a, int delta) {
  const int target = a.Position() + delta;
  a.SeekTo(target);
  a.SetPlaylistPositionBar(target);
}

// Auto-repeat sends only presses, so these rows act once per keystroke. The Ctrl row of F10 must
// stand before the unconditional one, which would otherwise take every F10. vk::F1 + n is function
// key n + 1, so F1 + 10 is F11.
constexpr std::array kRelease = {
    HotKeyRow{vk::Down, ListNotFocused, [](A& a, M&) { a.NextClip(); }},
    HotKeyRow{vk::Esc, FullScreen, [](A& a, M&) { a.ToggleFullScreen(); }},
    HotKeyRow{vk::Up, ListNotFocused, [](A& a, M&) { a.PreviousClip(); }},
    HotKeyRow{vk::Ctrl, CtrlHeld, [](A&, M& m) { m = M::None; }},
    HotKeyRow{vk::BracketLeft, CtrlHeld, [](A& a, M&) { a.ShiftSubtitles(100); }},
    HotKeyRow{vk::BracketRight, CtrlHeld, [](A& a, M&) { a.ShiftSubtitles(-100); }},
    HotKeyRow{vk::Z, CtrlAndPreviousFile, [](A& a, M&) { a.LastFileSwap(); }},
    HotKeyRow{vk::Space, nullptr, [](A& a, M&) { a.TogglePause(); }},
    HotKeyRow{vk::F1, nullptr, nullptr},
    HotKeyRow{vk::F1 + 1, nullptr, [](A& a, M&) { a.ToggleStripCheckBox(); }},
    HotKeyRow{vk::F1 + 2, nullptr, [](A& a, M&) { a.TogglePlaylistWindow(); }},
    HotKeyRow{vk::F1 + 3, nullptr, [](A& a, M&) { a.StopPlayback(); }},
    HotKeyRow{vk::F1 + 4, nullptr, [](A& a, M&) { a.ToggleColourControl(); }},
    HotKeyRow{vk::F1 + 5, DesktopModeOff, [](A& a, M&) { a.ToggleWindowFrame(); }},
    HotKeyRow{vk::F1 + 6, nullptr, [](A& a, M&) { a.ShowFilters(); }},
    HotKeyRow{vk::F1 + 7, nullptr, [](A& a, M&) { a.AddFilesFromDialog(); }},
    HotKeyRow{vk::F1 + 8, nullptr, [](A& a, M&) { a.PlaylistFontDialog(); }},
    HotKeyRow{vk::F1 + 10, nullptr, [](A& a, M&) { a.ToggleKeepSize(); }},
    HotKeyRow{vk::F12, nullptr, [](A& a, M&) { TimeSkip(a); }},
    HotKeyRow{vk::F10, CtrlHeld, [](A& a, M&) { a.CycleSubtitleTrack(); }},
    HotKeyRow{vk::F10, nullptr, [](A& a, M&) { a.CycleAudioTrack(); }},
    HotKeyRow{vk::PageDown, ListNotFocused, [](A& a, M&) { a.NextChapter(); }},
    HotKeyRow{vk::PageUp, ListNotFocused, [](A& a, M&) { a.PreviousChapter(); }},
};

// Presses repeat while a key is held, so volume, seek and zoom keep stepping. Ctrl is taken only
// from None, so it does not replace Alt.
constexpr std::array kPress = {
    HotKeyRow{vk::NumPadPlus, VolumeCanRise, [](A& a, M&) { a.SetVolumeBar(a.VolumeBar() + 80); }},
    HotKeyRow{vk::NumPadMinus, VolumeCanFall, [](A& a, M&) { a.SetVolumeBar(a.VolumeBar() - 80); }},
    HotKeyRow{vk::Left, CanSeekBack, [](A& a, M&) { SeekBy(a, -SeekStep(a)); }},
    HotKeyRow{vk::Right, CanSeekForward, [](A& a, M&) { SeekBy(a, SeekStep(a)); }},
    HotKeyRow{vk::A, CtrlHeld, [](A& a, M&) { StepZoom(a, 1, kZoomLimitKeys); }},
    HotKeyRow{vk::S, CtrlHeld, [](A& a, M&) { StepZoom(a, -1, kZoomLimitKeys); }},
    HotKeyRow{vk::Ctrl, NoModifier, [](A&, M& m) { m = M::Ctrl; }},
};

bool RunFirstMatch(std::span<const HotKeyRow> table, int key, InputActions& actions,
                   ModifierState& modifiers) {
  for (const HotKeyRow& row : table) {
    if (row.Key != key) continue;
    // A failed condition does not end the search: F10 without Ctrl passes over the subtitle row
    // and reaches the audio row.
    if (row.Condition != nullptr && !row.Condition(actions, modifiers)) continue;
    if (row.Action != nullptr) row.Action(actions, modifiers);
    return true;
  }
  return false;
}

}  // namespace

std::span<const HotKeyRow> KeyReleaseTable() { return kRelease; }
std::span<const HotKeyRow> KeyPressTable() { return kPress; }

bool HotKeys::OnKey(KeyMessage message, int key) {
  switch (message) {
    case KeyMessage::Release:
      return RunFirstMatch(kRelease, key, actions_, modifiers_);
    case KeyMessage::Press:
      return RunFirstMatch(kPress, key, actions_, modifiers_);
    case KeyMessage::SystemPress:
      if (key == vk::Alt) {
        // Replaces Ctrl if it was held, as one variable holds both; the Ctrl rows then fail until
        // Alt is up and another Ctrl press arrives.
        modifiers_ = ModifierState::Alt;
        return true;
      }
      if (key == vk::Enter && modifiers_ == ModifierState::Alt) {
        actions_.ToggleFullScreen();
        return true;
      }
      return false;
    case KeyMessage::SystemRelease:
      if (key != vk::Alt) return false;
      modifiers_ = ModifierState::None;
      return true;
  }
  return false;
}

}  // namespace tandomo
