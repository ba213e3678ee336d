// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game from any bytes. A file the reader takes saves back to the same bytes,
// both straight away and after it was put into a game as the day to start again: a
// game opened and saved at once is the file it came from. A refused file leaves the
// game it was read into as it was.

#include "state/saved_game.h"

#include <cstdint>
#include <string>

#include "resources/bind_file.h"
#include "state/pict_doc.h"
#include "support/fuzz_support.h"

namespace {

// A game that differs from a fresh one, so that a refused read touching it shows.
SavedGame Untouched() {
    SavedGame game;
    game.dayIndex = 9;
    game.characters[3].affection = -4;
    game.characters[3].dayTexts[9] = "kept";
    game.firstSeriesFlags[2][0] = kPictureSeen;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    SavedGame game = Untouched();
    const std::string before = game.Encode();
    if (SavedGame::Decode(bytes, game) != SavedGame::Verdict::Ok) {
        if (game.Encode() != before) fuzz::Fail("a refused file changed the game");
        return 0;
    }
    if (size > SavedGame::kLongestFile) fuzz::Fail("a file longer than any save is taken");
    if (game.Encode() != bytes) fuzz::Fail("the file taken saves back to other bytes");

    static const CBindFile noScenarios;
    CPictDoc doc(noScenarios);
    game.ApplyTo(doc);
    if (doc.IsModified()) fuzz::Fail("the game opened counts as modified");
    if (SavedGame::FromDocument(doc).Encode() != bytes)
        fuzz::Fail("the game opened saves to other bytes");
    return 0;
}
