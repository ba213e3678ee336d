// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/input.h"

namespace platform {

using CommandId = std::uint32_t;

// One entry of a drop-down menu. `text` is CP932: "&" marks the mnemonic and a tab
// starts the shortcut shown at the right ("開く(&O)...\tCtrl+O"). Id 0 is a separator.
struct MenuItem {
    CommandId id = 0;
    std::string text;
    bool isSeparator() const { return id == 0; }
};

// A title on the menu bar ("ﾌｧｲﾙ(&F)", CP932) with its drop-down entries.
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// A key combination that runs a command without opening a menu. `modifiers` holds
// exactly the kShiftKey, kCtrlKey and kAltKey bits that must be held.
struct Accelerator {
    Key key = Key::Unknown;
    KeyState modifiers = 0;
    CommandId id = 0;
};

}  // namespace platform
