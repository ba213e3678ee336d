// SPDX-License-Identifier: GPL-3.0-or-later
// The author's guide lists every command of the script language; the interpreter's own
// table is the list, so neither can drift from the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/text/cp932.h"
#include "script/script_interpreter.h"
#include "script/script_words.h"

namespace {

namespace words = script_words;

// The keywords of the guide's tables: the first cell of every row that starts "| □".
std::set<std::string> GuideKeywords() {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::ifstream guide(std::filesystem::path(source ? source : ".") / "docs" / "authoring.md");
    EXPECT_TRUE(guide) << "docs/authoring.md cannot be read";
    std::set<std::string> keywords;
    std::string line;
    while (std::getline(guide, line)) {
        if (!line.starts_with("| □")) continue;
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        keywords.insert(platform::utf8ToCp932(cell));
    }
    return keywords;
}

TEST(AuthoringGuide, ListsEveryCommandOfTheInterpreterAndNoOther) {
    std::set<std::string> engine;
    for (const std::string_view keyword : ScriptInterpreter::CommandKeywords())
        engine.insert(std::string(keyword));
    // The lines the sections and jumps read rather than the interpreter.
    for (const std::string_view keyword :
         {std::string_view(words::kSegmentLine), std::string_view(words::kCheckLine),
          std::string_view(words::kTableLine), std::string_view(words::kLabelLine)})
        engine.insert(std::string(keyword));

    const std::set<std::string> guide = GuideKeywords();
    for (const std::string& keyword : engine)
        EXPECT_TRUE(guide.contains(keyword))
            << platform::cp932ToUtf8(keyword) << " is not in the guide";
    for (const std::string& keyword : guide)
        EXPECT_TRUE(engine.contains(keyword))
            << platform::cp932ToUtf8(keyword) << " of the guide is no command of the game";
}

}  // namespace
