// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/fortune_lines.h"

#include <gtest/gtest.h>

#include "script_fixtures.h"

namespace {

// Builds entries with a ◆記号 section of marks and a ◆占い section of text, and checks the list
// BuildFortuneLines makes from a character's days. A day gives one line: the fortune text followed
// by digits for the marks, or an empty line if it has no entry. The result is 1 when all 28 days
// are done and 0 when the run stops early.
std::string Fortune(std::initializer_list<std::string_view> marks, std::string_view text) {
    std::string entry = EntryText({"先頭", "◆記号"});
    for (std::string_view mark : marks) entry += Cp932(mark) + "\r\n";
    return entry + EntryText({"その他", "◆占い", text, "［日付別項目：", "本文"});
}

TEST(FortuneLines, MarksFollowTheFortuneTextPerDay) {
    // Digits come in the order 愛情, 交際, 交尾, whatever the order of the lines, and ＯＦＦ gives 0. The
    // second entry does not name 交尾, so its line ends after two digits, "01".
    const ScenarioArchive archive({
        {"SC040519.sin", Fortune({"愛情", "交際　ＯＦＦ", "交尾"}, "今日は吉")},
        {"SC040521.sin", Fortune({"愛情ＯＦＦ", "交際", "雑談"}, "二つだけ")},
        {"SC040522.sin", Fortune({"交際と交尾", "交際ＯＦＦ", "愛情"}, "重なり")},
    });
    ASSERT_TRUE(archive.opened());
    LineList lines = {"stale"};
    EXPECT_EQ(BuildFortuneLines(archive.archive(), 4, lines), 1);
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[0], Cp932("今日は吉") + "101");
    EXPECT_EQ(lines[1], "");  // no entry that day
    EXPECT_EQ(lines[2], Cp932("二つだけ") + "01");
    // Intimacy wins a line naming it with dating; a later dating line sets dating.
    EXPECT_EQ(lines[3], Cp932("重なり") + "101");
    for (std::size_t day = 4; day < lines.size(); ++day) EXPECT_EQ(lines[day], "") << day;
}

TEST(FortuneLines, CharacterWithoutEntriesGetsEmptyDays) {
    const ScenarioArchive archive({{"SC000519.sin", Fortune({"愛情"}, "x")}});
    LineList lines;
    EXPECT_EQ(BuildFortuneLines(archive.archive(), 7, lines), 1);
    EXPECT_EQ(lines, LineList(28, ""));
    // Character 12 is refused, and the lines of the previous call are cleared.
    EXPECT_EQ(BuildFortuneLines(archive.archive(), 12, lines), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(FortuneLines, SectionsMustLieWithinTheFirstThousandBytes) {
    std::string late = EntryText({"◆記号", "愛情", "交際", "交尾"});
    while (late.size() < 1000) late += EntryText({"埋め草の行です"});
    // The marks fit in the first 1000 bytes but this heading starts beyond them, so day 1 fails.
    late += EntryText({"◆占い", "遅すぎる"});
    const ScenarioArchive archive({
        {"SC010519.sin", Fortune({"愛情", "交際", "交尾"}, "初日")},
        {"SC010520.sin", late},
        {"SC010521.sin", Fortune({"愛情"}, "届かない")},
        {"SC020519.sin", EntryText({"記号のない日", "◆占い", "x"})},
    });
    LineList lines;
    // The failed day leaves an empty line and ends the run, so the entry of day 2 is not reached.
    EXPECT_EQ(BuildFortuneLines(archive.archive(), 1, lines), 0);
    EXPECT_EQ(lines, (LineList{Cp932("初日") + "111", ""}));
    EXPECT_EQ(BuildFortuneLines(archive.archive(), 2, lines), 0);
    EXPECT_EQ(lines, LineList{""});
}

}  // namespace
