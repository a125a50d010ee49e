/*
 * Sends raw xcb requests over the connection Qt already holds. Each public function asks for that
 * connection first and, when there is none, returns at once, with false where it has a result.
 * Property names become atoms through a round trip to the server on each call, since nothing is
 * cached. Requests that bring no reply are followed by a flush, because xcb would otherwise keep
 * them in its output buffer.
 */
#include "platform/x11_desktop.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace tandomo {

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // The 0 after the connection lets the server create an unknown atom, so XCB_ATOM_NONE stands for
  // a failed request, not a missing name. The reply is allocated by xcb and has to be freed here.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_window_t RootWindow(xcb_connection_t* c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

void MarkAsDesktopWindow(QWindow* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || window == nullptr) return;
  const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t desktop = Atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
  if (type == XCB_ATOM_NONE || desktop == XCB_ATOM_NONE) return;
  // One 32-bit item in replace mode: types the window carried before are dropped.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), type,
                      XCB_ATOM_ATOM, 32, 1, &desktop);
  xcb_flush(c);
}

bool HasDesktopWindowType(QWindow* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || window == nullptr) return false;
  const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t desktop = Atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()),
                                              type, XCB_ATOM_ATOM, 0, 32),
                             nullptr);
  if (reply == nullptr) return false;
  bool found = false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  // The length is in bytes and an atom takes four: 8 bytes are two atoms.
  const int count = xcb_get_property_value_length(reply) / 4;
  for (int i = 0; i < count; ++i) found = found || atoms[i] == desktop;
  std::free(reply);
  return found;
}

bool WindowManagerRunning() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, RootWindow(c), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (reply == nullptr) return false;
  // An absent property still brings a reply, with length 0, so the length decides; one window id
  // takes 4 bytes.
  const bool running = xcb_get_property_value_length(reply) >= 4;
  std::free(reply);
  return running;
}

void ResetX11ScreenSaver() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  xcb_force_screen_saver(c, XCB_SCREEN_SAVER_RESET);
  xcb_flush(c);
}

}  // namespace tandomo
