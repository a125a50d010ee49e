#pragma once
// A frameless window's drag handed to the compositor's interactive move,
// for platforms where the program cannot move its windows itself (Wayland):
// the compositor follows the pointer until the button goes up, and the
// program sees neither the moves nor the release.

class QWidget;

namespace tandomo {

// True when the compositor took the drag of window's top-level window.
bool StartCompositorMove(QWidget& window);

}  // namespace tandomo
