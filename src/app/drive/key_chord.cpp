// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/key_chord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace drive {
namespace {

using platform::Key;

struct KeyName {
    std::string_view name;
    Key key;
};

// Several spellings may lead to one key. Single letters and digits are not listed because keyNamed
// handles them before it searches here.
constexpr std::array kKeyNames{
    KeyName{"Enter", Key::Enter},
    KeyName{"Return", Key::Enter},
    KeyName{"Escape", Key::Escape},
    KeyName{"Esc", Key::Escape},
    KeyName{"Tab", Key::Tab},
    KeyName{"Space", Key::Space},
    KeyName{"Backspace", Key::Backspace},
    KeyName{"Delete", Key::Delete},
    KeyName{"Insert", Key::Insert},
    KeyName{"Home", Key::Home},
    KeyName{"End", Key::End},
    KeyName{"PageUp", Key::PageUp},
    KeyName{"PageDown", Key::PageDown},
    KeyName{"Left", Key::Left},
    KeyName{"Right", Key::Right},
    KeyName{"Up", Key::Up},
    KeyName{"Down", Key::Down},
    KeyName{"F1", Key::F1},
    KeyName{"F2", Key::F2},
    KeyName{"F3", Key::F3},
    KeyName{"F4", Key::F4},
    KeyName{"F5", Key::F5},
    KeyName{"F6", Key::F6},
    KeyName{"F7", Key::F7},
    KeyName{"F8", Key::F8},
    KeyName{"F9", Key::F9},
    KeyName{"F10", Key::F10},
    KeyName{"F11", Key::F11},
    KeyName{"F12", Key::F12},
};

struct ModifierName {
    std::string_view name;
    platform::KeyState bit;
};

constexpr std::array kModifierNames{
    ModifierName{"Ctrl", platform::kCtrlKey},
    ModifierName{"Control", platform::kCtrlKey},
    ModifierName{"Shift", platform::kShiftKey},
    ModifierName{"Alt", platform::kAltKey},
};

// Words of different length are unequal, so "Ctr" does not match "Ctrl". The casts are needed
// because tolower is undefined for negative char values.
bool sameWord(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One letter or digit goes straight to keyForAscii, so "5" is the digit key while "F5" is found in
// the table.
std::optional<Key> keyNamed(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return platform::keyForAscii(name[0]);
    for (const auto& entry : kKeyNames)
        if (sameWord(entry.name, name)) return entry.key;
    return std::nullopt;
}

}  // namespace

// Takes modifiers off the front up to the last '+', and what remains must name a key.
// "Ctrl+Shift+S" sets the Ctrl bit, then the Shift bit, and leaves "S". A repeated modifier
// changes nothing.
std::optional<KeyChord> parseKeyChord(std::string_view text) {
    KeyChord chord;
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos) break;
        const auto word = text.substr(0, plus);
        const auto modifier = std::ranges::find_if(
            kModifierNames, [&](const ModifierName& m) { return sameWord(m.name, word); });
        // An unknown word before a '+' rejects the whole text, and so does an empty one, as in
        // "+A".
        if (modifier == kModifierNames.end()) return std::nullopt;
        chord.modifiers |= modifier->bit;
        text.remove_prefix(plus + 1);
    }
    const auto key = keyNamed(text);
    // "Ctrl+" leaves an empty name and "Ctrl" alone is no key in the table, so both are rejected.
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

}  // namespace drive
