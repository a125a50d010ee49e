/*
 * Starts a system move on the native window, reporting false when there is none.
 */
#include "ui/window_move.h"

#include <QWidget>
#include <QWindow>

namespace tandomo {

bool StartCompositorMove(QWidget& window) {
  QWidget* top = window.window();
  QWindow* handle = top != nullptr ? top->windowHandle() : nullptr;
  return handle != nullptr && handle->startSystemMove();
}

}  // namespace tandomo
