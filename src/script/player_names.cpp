/*
 * Copies a line of text while swapping the two default names for the player's own, moving on by
 * whole CP932 characters where no name stands.
 */
#include "script/player_names.h"

#include <array>
#include <utility>

#include "platform/gfx/cp932.h"
#include "resources/name_table.h"

std::string WithPlayerNames(std::string_view text, const NameTable& names,
                            std::string_view givenName, std::string_view surname) {
    using Replacement = std::pair<std::string_view, std::string_view>;
    // The given name is tried first, so it wins where both defaults would match at the same place.
    const std::array<Replacement, 2> replacements = {{
        {names.DefaultGivenName(), givenName},
        {names.DefaultSurname(), surname},
    }};
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        for (const auto& [from, to] : replacements) {
            // An empty default would match everywhere without moving at, and the loop would not
            // end.
            if (!from.empty() && from != to && text.substr(at).starts_with(from)) {
                out += to;
                at += from.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        // Step over a whole character, so a name never matches across two of them.
        const std::size_t size =
            platform::isCp932LeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
        out += text.substr(at, size);
        at += size;
    }
    return out;
}
