// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Checks how the operands become one path: they are joined with a space, then cut right after the
// extension in whatever case, so "/save/a.kva" and "x" give "/save/a.kva", while a path without
// that extension stays whole.
TEST(LastFileFromArgumentsTest, CutsAfterTheExtensionAndKeepsTheLetters) {
    const struct {
        std::vector<std::string> operands;
        std::string lastFile;
    } cases[] = {
        {{"/save/A.KVA"}, "/save/A.KVA"},
        {{"/save/a.kva", "x"}, "/save/a.kva"},
        {{"/Save Games/Day 3.Kva"}, "/Save Games/Day 3.Kva"},
        {{"/save/a.kvax"}, "/save/a.kva"},
        {{"/My", "Games/b.kva"}, "/My Games/b.kva"},
        {{"/save/notes.txt"}, "/save/notes.txt"},
        {{"/\xE3\x81\x82.kva"}, "/\xE3\x81\x82.kva"},  // UTF-8 "あ"
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastFileFromArguments(c.operands), c.lastFile);
    }
}

}  // namespace
