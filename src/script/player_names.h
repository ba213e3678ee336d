#pragma once

#include <string>
#include <string_view>

class NameTable;

// Game text speaks of the protagonist by the default given name and surname of the
// name table; on screen they become the player's own. A default equal to the player's
// name is left alone. The line is scanned once from left to right, so a player's name
// that itself holds a default name is inserted as it is and never replaced again.
std::string WithPlayerNames(std::string_view text, const NameTable& names,
                            std::string_view givenName, std::string_view surname);
