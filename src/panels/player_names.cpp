// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/player_names.h"

#include <vector>

#include "resources/name_table.h"
#include "script/script_text.h"

namespace {

// A stretch of the line: either still as read, or a name put in.
struct Piece {
    std::string text;
    bool inserted = false;
};

// Replaces every occurrence of `from` in the stretches still as read. FindWord steps
// over whole characters, so a name never matches across two of them.
void ReplaceAsRead(std::vector<Piece>& pieces, std::string_view from, std::string_view to) {
    if (from.empty() || from == to) return;
    std::vector<Piece> out;
    for (Piece& piece : pieces) {
        if (piece.inserted) {
            out.push_back(std::move(piece));
            continue;
        }
        std::string_view rest = piece.text;
        for (std::size_t at = FindWord(rest, from); at != std::string_view::npos;
             at = FindWord(rest, from)) {
            if (at > 0) out.push_back({std::string(rest.substr(0, at))});
            out.push_back({std::string(to), true});
            rest.remove_prefix(at + from.size());
        }
        if (!rest.empty()) out.push_back({std::string(rest)});
    }
    pieces = std::move(out);
}

}  // namespace

std::string WithPlayerNames(std::string_view text, const NameTable& names,
                            std::string_view givenName, std::string_view surname) {
    std::vector<Piece> pieces = {{std::string(text)}};
    ReplaceAsRead(pieces, names.DefaultGivenName(), givenName);
    ReplaceAsRead(pieces, names.DefaultSurname(), surname);
    std::string out;
    for (const Piece& piece : pieces) out += piece.text;
    return out;
}
