// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/name_lookup.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::findNoCase;

// Builds a small folder tree and looks up names written the Windows way, with either slash and any
// letter case. A match must come back as the path spelled on disk. Absolute names, drive letters,
// empty names and names with a parent step must give no answer, even where the parent step would
// stay inside the folder.
TEST(FindNoCase, MatchesWindowsNamesAndNeverLeavesTheFolder) {
    ScratchFolder dir;
    const fs::path data = dir / "data";
    writeBytes(data / "BINDDATA" / "CG00.bid", "");
    writeBytes(data / "voice" / "YTVC0013.WAV", "");
    writeBytes(data / "wave" / "Title.wav", "");
    writeBytes(data / "Mixed.txt", "");
    // Two names differing only in case need a case-sensitive file system. Capital M sorts before
    // small m in bytes, so MIXED.TXT gives Mixed.txt.
    writeBytes(data / "mixed.txt", "");
    writeBytes(dir / "outside.txt", "");  // reachable only by climbing out

    struct Case {
        const char* name;
        const char* expected;  // relative to data, or nullptr for no answer
    };
    const Case cases[] = {
        {"BINDDATA\\CG00.bid", "BINDDATA/CG00.bid"},
        {"binddata\\cg00.BID", "BINDDATA/CG00.bid"},
        {"BINDDATA/CG00.bid", "BINDDATA/CG00.bid"},
        {"VOICE\\ytvc0013.wav", "voice/YTVC0013.WAV"},
        {".\\wave\\\\TITLE.WAV", "wave/Title.wav"},
        {"mixed.txt", "mixed.txt"},  // the exact spelling wins
        {"Mixed.txt", "Mixed.txt"},
        {"MIXED.TXT", "Mixed.txt"},  // otherwise the first in byte order
        {"wave", "wave"},
        {"BINDDATA\\CG01.bid", nullptr},
        {"BINDDATA\\CG00.bid\\inner", nullptr},
        {"..\\outside.txt", nullptr},
        {"wave\\..\\..\\outside.txt", nullptr},
        {"wave/../Mixed.txt", nullptr},
        {"\\outside.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\outside.txt", nullptr},
        {"", nullptr},
        {"\\", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<fs::path> found = findNoCase(data, c.name);
        if (c.expected) {
            // ASSERT ends the test here, because the next line would dereference an empty
            // optional.
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(*found, data / c.expected) << c.name;
        } else {
            EXPECT_FALSE(found) << c.name << " gave " << found.value_or("");
        }
    }
}

}  // namespace
