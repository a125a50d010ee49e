/*
 * Polls a source of remote codes and runs the matching action from a fixed table. Initialise must
 * succeed before Poll does anything; from then on each code is compared with the previous one, so
 * that a held key acts once unless its row repeats. The actions drive the same InputActions as the
 * keyboard.
 */
#include "core/input/remote_control.h"

#include <algorithm>
#include <array>

#include "core/input/hot_keys.h"

namespace tandomo {

namespace {

using A = InputActions;

constexpr std::array kCodes = {
    RemoteCodeRow{3, true, [](A& a) { StepPlaylistSelection(a, 1); }},
    RemoteCodeRow{10, true, [](A& a) { StepZoom(a, 1, kZoomLimitRemote); }},
    RemoteCodeRow{18, false, [](A& a) { a.CloseMainWindow(); }},
    RemoteCodeRow{26, false, [](A& a) { a.PlaySelected(); }},
    RemoteCodeRow{42, true, [](A& a) { StepZoom(a, -1, kZoomLimitRemote); }},
    RemoteCodeRow{50, false,
                  [](A& a) {
                    if (!a.ScreenshotModeOn() && !a.DesktopModeActive()) a.ToggleFullScreen();
                  }},
    RemoteCodeRow{58, true, [](A& a) { StepPlaylistSelection(a, -1); }},
    RemoteCodeRow{67, true, [](A& a) { StepSeek(a, -SeekStep(a)); }},
    RemoteCodeRow{90, false, [](A& a) { a.TogglePause(); }},
    RemoteCodeRow{106, false, [](A& a) { a.CycleScreenLayout(); }},
    RemoteCodeRow{122, true, [](A& a) { ChangeVolumeClamped(a, -150); }},
    RemoteCodeRow{131, false, [](A& a) { a.NextClip(); }},
    RemoteCodeRow{138, false, [](A& a) { TimeSkip(a); }},
    RemoteCodeRow{154, false,
                  [](A& a) {
                    if (a.ScreenshotModeOn()) a.SaveFrameAsBmp();
                  }},
    RemoteCodeRow{170, false,
                  [](A& a) {
                    if (a.HasPreviousFile()) a.LastFileSwap();
                  }},
    RemoteCodeRow{186, false, [](A& a) { a.PreviousClip(); }},
    RemoteCodeRow{195, true, [](A& a) { StepSeek(a, SeekStep(a)); }},
    RemoteCodeRow{218, false,
                  [](A& a) {
                    // Full screen is left only when on, since the call is a toggle and would
                    // otherwise enter it.
                    if (a.IsFullScreen()) a.ToggleFullScreen();
                    a.StopPlayback();
                  }},
    RemoteCodeRow{234, false,
                  [](A& a) {
                    if (!a.DesktopModeActive() && !a.IsFullScreen()) a.ToggleScreenshotMode();
                  }},
    RemoteCodeRow{250, true, [](A& a) { ChangeVolumeClamped(a, 150); }},
};

const RemoteCodeRow* FindCode(int32_t code) {
  const auto row = std::find_if(kCodes.begin(), kCodes.end(),
                                [code](const RemoteCodeRow& r) { return r.Code == code; });
  return row == kCodes.end() ? nullptr : &*row;
}

}  // namespace

std::span<const RemoteCodeRow> RemoteCodeTable() { return kCodes; }

bool IsRepeatableRemoteCode(int32_t code) {
  const RemoteCodeRow* row = FindCode(code);
  return row != nullptr && row->Repeats;
}

// The first selected row after row 0 counts as current; with none, row 0 does, selected or not.
// With 5 rows, +1 from row 4 gives 5 and wraps to 0, and -1 from row 0 wraps to 4.
void StepPlaylistSelection(InputActions& actions, int delta) {
  const int n = actions.PlaylistRowCount();
  if (n <= 0) return;
  int current = 0;
  for (int row = 1; row < n; ++row) {
    if (actions.PlaylistRowSelected(row)) {
      current = row;
      break;
    }
  }
  int next = current + delta;
  if (next > n - 1) next = 0;
  if (next < 0) next = n - 1;
  actions.SelectOnlyPlaylistRow(next);
}

void RemoteControl::Initialise(RemoteCodeSource* source) {
  // Only the pointer is kept, so the source must outlive the polling.
  source_ = source;
  if (source_ == nullptr) return;
  if (const std::optional<int32_t> init = source_->Initialise()) {
    // The result also seeds the last code, so a first poll that reads the same non-repeating value
    // is not taken for a new press.
    lastCode_ = *init;
    on_ = *init >= 0;
  }
}

void RemoteControl::Poll() {
  if (!on_) return;
  const int32_t code = source_->CurrentCode();
  // Code 90 held over three polls toggles the pause once; 122 lowers the volume by 150 each time.
  if (code == lastCode_ && !IsRepeatableRemoteCode(code)) return;
  if (const RemoteCodeRow* row = FindCode(code)) row->Action(actions_);
  // Codes without a row are stored too, so a no-key reading between two presses of 90 lets the
  // second one act.
  lastCode_ = code;
}

}  // namespace tandomo
