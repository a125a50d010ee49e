#pragma once
// The few X11 requests the window modes need that Qt has no API for. Each is
// silently nothing when the program does not run on X11.

class QWindow;

namespace tandomo {

// Sets _NET_WM_WINDOW_TYPE to _NET_WM_WINDOW_TYPE_DESKTOP on the window's
// native window (which must exist). A later change of the window's flags
// makes a new native window without it: set it again then.
void MarkAsDesktopWindow(QWindow* window);
// The window type names the window carries, as atom names (for checks).
bool HasDesktopWindowType(QWindow* window);
// A window manager that follows the EWMH runs on the display.
bool WindowManagerRunning();
// Resets the X server's screen saver timer, as user input would.
void ResetX11ScreenSaver();

}  // namespace tandomo
