// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/line_search.h"

#include <gtest/gtest.h>

#include "script_fixtures.h"

namespace {

// Checks the two searches over a script list and the position they leave behind. ScriptList puts a
// marker line at index 0. A hit sets the position to the index of the found line, whatever value
// it had before.
TEST(LineSearch, MarkersMatchWholeLines) {
    const LineList lines = ScriptList({"◆前編の話", "◆前編", "□ＡＢＳ　S", "◆本編"});
    LinePosition position = 99;
    EXPECT_TRUE(PositionAtMarker(lines, Cp932("◆前編"), position));
    EXPECT_EQ(position, 2u);
    EXPECT_TRUE(PositionAtMarker(lines, Cp932("◆本編"), position));
    EXPECT_EQ(position, 4u);
}

TEST(LineSearch, SegmentHeadersAreFoundInsideLines) {
    // The closing bracket is part of the match, so a search for 朝 does not stop at 朝２.
    const LineList lines = ScriptList({"［スクリプト：朝２］", "x ［スクリプト：朝］ y", "本文"});
    LinePosition position = 0;
    EXPECT_TRUE(PositionAtSegment(lines, Cp932("朝"), position));
    EXPECT_EQ(position, 2u);
}

TEST(LineSearch, WalksThatFindNothingStopAtTheEndOfTheList) {
    const LineList lines = ScriptList({"◆前編", "本文"});
    LinePosition position = 0;
    EXPECT_FALSE(PositionAtMarker(lines, Cp932("◆後編"), position));
    // A failed walk ends on index 2, the last of the three lines.
    EXPECT_EQ(position, 2u);
    EXPECT_FALSE(PositionAtSegment(lines, Cp932("夜"), position));
    EXPECT_EQ(position, 2u);
    // The marker line at the head is never read, and an empty list has nothing to read.
    EXPECT_FALSE(PositionAtSegment(ScriptList({}), Cp932("test"), position));
    EXPECT_EQ(position, kFirstLine);
    EXPECT_FALSE(PositionAtMarker(LineList{}, Cp932("◆前編"), position));
}

}  // namespace
