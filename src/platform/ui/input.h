// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/geometry.h"

namespace platform {

// Buttons and modifiers held at the moment of an input event, as bits.
enum KeyStateBits : std::uint32_t {
    kLeftButton = 1u << 0,
    kRightButton = 1u << 1,
    kMiddleButton = 1u << 2,
    kShiftKey = 1u << 3,
    kCtrlKey = 1u << 4,
    kAltKey = 1u << 5,
};
using KeyState = std::uint32_t;

enum class MouseButton { None, Left, Right, Middle };

// A wheel turn is one notch away from the player (up) or towards them (down).
enum class MouseAction { Move, Press, Release, WheelUp, WheelDown };

// A mouse event for a window. `point` is in the window's client coordinates (it may
// lie outside the client area while the window has the capture). `keys` is the state
// after the event: a left press carries kLeftButton, a left release no longer does,
// so "exactly the left button is down" is keys == kLeftButton.
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;  // None for moves and wheel turns
    Point point;
    KeyState keys = 0;
};

// Keys the program reacts to by name; letters and digits are their upper-case ASCII
// codes ('A'..'Z', '0'..'9'), so Key{'S'} with kCtrlKey is Ctrl+S.
enum class Key : std::uint32_t {
    Unknown = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    Escape = 0x1B,
    Space = 0x20,
    Delete = 0x7F,
    Left = 0x100,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Shift,
    Ctrl,
    Alt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

constexpr Key keyForAscii(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<Key>(static_cast<unsigned char>(c));
}

struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = true;  // false for a release
    bool repeat = false;  // a press repeated by holding the key
    KeyState keys = 0;    // modifiers and buttons held, after the event
};

// Text typed through the input method: committed text, or the composition still
// being edited (drawn by the field that has the focus, never committed).
struct TextEvent {
    std::string utf8;
    bool composing = false;
    int cursor = 0;  // cursor position in the composition, in characters
    friend bool operator==(const TextEvent&, const TextEvent&) = default;
};

}  // namespace platform
