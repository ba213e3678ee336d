// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

class NameTable;

// Game text speaks of the protagonist by the default given name and surname of the
// name table; on screen they become the player's own. A default equal to the player's
// name is left alone. The given name goes first, then the surname, each only where the
// line is still as read: an inserted name is never searched again.
std::string WithPlayerNames(std::string_view text, const NameTable& names,
                            std::string_view givenName, std::string_view surname);
