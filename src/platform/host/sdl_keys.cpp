// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/sdl_keys.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Turns SDL keycodes into the platform's own keys. Letters and digits go through keyForAscii, the
// rest through a linear search of this table, and a code found in neither gives Key::Unknown,
// which the host drops. Left and right modifiers, and both Enter keys, share one key each.
constexpr std::array<std::pair<SDL_Keycode, Key>, 34> kNamedKeys{{
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_SPACE, Key::Space},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_INSERT, Key::Insert},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Ctrl},
    {SDLK_RCTRL, Key::Ctrl},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
}};

}  // namespace

Key keyFromSdl(SDL_Keycode code) {
    // SDL's codes for letters and digits are their ASCII values, letters in lower case whatever
    // Shift does, so the cast loses nothing.
    if (code >= SDLK_a && code <= SDLK_z) return keyForAscii(static_cast<char>(code));
    if (code >= SDLK_0 && code <= SDLK_9) return keyForAscii(static_cast<char>(code));
    for (const auto& [sdl, key] : kNamedKeys) {
        if (sdl == code) return key;
    }
    return Key::Unknown;
}

}  // namespace platform
