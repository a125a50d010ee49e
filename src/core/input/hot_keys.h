#pragma once
// The keyboard hot keys: the key-release and key-press tables, the system
// keys (Alt and Alt+Enter) and ModifierState. Keys are the virtual-key codes
// of the keyboard's physical keys; the window side maps its toolkit's keys
// onto them.

#include <cstddef>
#include <span>

#include "core/input/input_actions.h"

namespace tandomo {

namespace vk {
constexpr int Enter = 13;
constexpr int Ctrl = 17;
constexpr int Alt = 18;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int A = 65;
constexpr int S = 83;
constexpr int Z = 90;
constexpr int NumPadPlus = 107;
constexpr int NumPadMinus = 109;
constexpr int F1 = 112;
constexpr int F10 = 121;
constexpr int F12 = 123;
constexpr int BracketLeft = 219;
constexpr int BracketRight = 221;
}  // namespace vk

// ModifierState: one variable for both modifiers.
enum class ModifierState { None = 0, Alt = 1, Ctrl = 2 };

// The kinds of keyboard message the hook acts on.
enum class KeyMessage {
  Release,        // a key went up
  Press,          // a key went down, also every auto-repeat
  SystemPress,    // a key went down while Alt is held, and Alt itself
  SystemRelease,  // Alt went up
};

struct HotKeyRow {
  int Key;
  // Null: no condition.
  bool (*Condition)(const InputActions& actions, ModifierState modifiers);
  // Null: the row does nothing (F1), and still ends the search.
  void (*Action)(InputActions& actions, ModifierState& modifiers);
};

// The key-release table, tested in order; the first row whose key and
// condition match is carried out, and no other. After the player's own rows
// come the keys of tracks and chapters, on keys those rows leave free: F10
// the next audio track, Ctrl+F10 the next subtitle track (through "Off"),
// Page Down and Page Up the next and previous chapter (not while the
// playlist list has the focus, where they move the selection).
std::span<const HotKeyRow> KeyReleaseTable();
// The key-press table.
std::span<const HotKeyRow> KeyPressTable();

class HotKeys {
 public:
  explicit HotKeys(InputActions& actions) : actions_(actions) {}

  // One keyboard message; returns whether a row matched.
  bool OnKey(KeyMessage message, int key);

  ModifierState modifiers() const { return modifiers_; }

 private:
  InputActions& actions_;
  ModifierState modifiers_ = ModifierState::None;
};

}  // namespace tandomo
