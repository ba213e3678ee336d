// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "app/drive/drive_command.h"

namespace drive {

// Reads a key written as a name with optional modifiers in front, joined by '+':
// "Enter", "Escape", "Left", "F5", "A", "7", "Ctrl+O", "Shift+Tab", "Ctrl+Shift+S".
// Names and modifiers are matched without regard to case.
std::optional<KeyChord> parseKeyChord(std::string_view text);

}  // namespace drive
