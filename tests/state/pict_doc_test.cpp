// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/pict_doc.h"

#include <gtest/gtest.h>

#include "resources/bind_file.h"
#include "resources/bind_writer.h"
#include "support/scratch_folder.h"

namespace {

// The archive is never opened here, so these tests cover what the document does without any
// script. It is declared before the document, which is built on it.
class PictDocTest : public ::testing::Test {
  protected:
    CBindFile scenarios;
    CPictDoc doc{scenarios};
};

TEST_F(PictDocTest, ConstructionStartsWithNothingSeen) {
    EXPECT_EQ(doc.endingCharacter, -1);
    EXPECT_EQ(doc.PendingCharacter(), -1);
    // Construction leaves the phase at Morning. NewGame sets DayStart instead, so a document that
    // was merely built is not yet a started game.
    EXPECT_EQ(doc.Phase(), DayPhase::Morning);
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterRecord& record = doc.characters[static_cast<std::size_t>(c)];
        for (std::uint8_t flag : record.firstSeriesFlags) EXPECT_EQ(flag, kPictureNotSeen);
        for (std::uint8_t flag : record.secondSeriesFlags) EXPECT_EQ(flag, kPictureNotSeen);
        for (std::uint8_t flag : doc.savedFirstSeriesFlags[static_cast<std::size_t>(c)])
            EXPECT_EQ(flag, kPictureNotSeen);
        for (std::uint8_t flag : doc.savedSecondSeriesFlags[static_cast<std::size_t>(c)])
            EXPECT_EQ(flag, kPictureNotSeen);
    }
}

TEST_F(PictDocTest, DayFlagsStayInsideTheirBounds) {
    doc.SetDayFlag(kDayFlagDate, 3, 5);
    EXPECT_TRUE(doc.TestDayFlag(kDayFlagDate, 3, 5));
    // A mask of several bits matches when one of them is set: 0x0F covers the date bit, while 0x02
    // alone does not.
    EXPECT_TRUE(doc.TestDayFlag(0x0F, 3, 5));
    EXPECT_FALSE(doc.TestDayFlag(0x02, 3, 5));
    EXPECT_EQ(doc.FindDateCharacter(5), 3);
    EXPECT_EQ(doc.FindDateCharacter(6), -1);

    // Set in the order 3, 7, 1, so the result 1 comes from the slot number and not from which date
    // was set first or last.
    doc.SetDayFlag(kDayFlagDate, 7, 5);
    doc.SetDayFlag(kDayFlagDate, 1, 5);
    EXPECT_EQ(doc.FindDateCharacter(5), 1);  // the lowest slot wins

    doc.SetDayFlag(0x02, 9, 27);
    // The extra 0x40 must not hide bit 0x02 from the search. Slot 4 is found before slot 9
    // although it was set later.
    doc.SetDayFlag(0x02 | 0x40, 4, 27);
    EXPECT_EQ(doc.FindBit2Character(27), 4);
    EXPECT_EQ(doc.FindBit2Character(5), -1);

    const CPictDoc untouched{scenarios};
    const struct {
        int character;
        // One step beyond each end: slots run from 0 to 11 and days from 0 to 27. Writes out there
        // are ignored and reads give false.
        int day;
    } outside[] = {{12, 0}, {-1, 0}, {0, 28}, {0, -1}};
    for (const auto& o : outside) {
        doc.SetDayFlag(0xFF, o.character, o.day);
        EXPECT_FALSE(doc.TestDayFlag(0xFF, o.character, o.day));
    }
    EXPECT_EQ(doc.FindDateCharacter(28), -1);
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(doc.characters[c].dayFlags[0], untouched.characters[c].dayFlags[0]);
        // Days 0 and 27 are the neighbours a stray index would hit. Day 27 may hold the 0x42 set
        // above and no more; a stray 0xFF would leave 0xBD after the mask.
        EXPECT_EQ(doc.characters[c].dayFlags[27] & ~0x42, 0);
    }
}

TEST_F(PictDocTest, SnapshotKeepsTheDayAsItBegan) {
    CharacterRecord& record = doc.characters[2];
    record.dayFlags[4] = 0x41;
    record.firstSeriesFlags[0] = kPictureSeen;
    record.firstSeriesFlags[19] = kPictureSeen;
    record.secondSeriesFlags[7] = kPictureSeen;
    record.affection = 15;
    doc.TakeDayStartSnapshot();

    // What happens later in the day does not reach the snapshot.
    record.dayFlags[4] = 0;
    record.firstSeriesFlags.fill(kPictureNotSeen);
    record.secondSeriesFlags.fill(kPictureNotSeen);
    record.affection = 20;

    EXPECT_EQ(doc.dayStartRecords[2].dayFlags[4], 0x41);
    // The day-start record holds just the head of the first series. The full rows, such as picture
    // 19, are found in the saved flag arrays.
    EXPECT_EQ(doc.dayStartRecords[2].firstSeriesHead[0], kPictureSeen);
    EXPECT_EQ(doc.dayStartRecords[2].firstSeriesHead[1], kPictureNotSeen);
    EXPECT_EQ(doc.savedFirstSeriesFlags[2][19], kPictureSeen);
    EXPECT_EQ(doc.savedSecondSeriesFlags[2][7], kPictureSeen);
    EXPECT_EQ(doc.savedAffection[2], 15);
    EXPECT_EQ(doc.savedAffection[3], 0);
}

TEST_F(PictDocTest, NewGameClearsWhateverThePreviousGameHeld) {
    doc.SetUpForPlayer("S", "G");
    EXPECT_EQ(doc.playerSurname, "S");
    EXPECT_EQ(doc.playerGivenName, "G");
    for (CharacterRecord& record : doc.characters) {
        record.affection = 30;
        record.dayFlags.fill(0x0F);
        record.firstSeriesFlags.fill(kPictureSeen);
        record.secondSeriesFlags.fill(kPictureSeen);
        record.dayTexts[3] = "text";
        // Makes 29 lines. Blanking the lines in place would leave one too many, so NewGame has to
        // restore the list to exactly kDayCount empty ones.
        record.dayTexts.push_back("one too many");
    }
    doc.dayIndex = 20;
    doc.endingCharacter = 4;
    doc.endingKind = 2;

    doc.NewGame();

    EXPECT_EQ(doc.dayIndex, 0);
    EXPECT_EQ(doc.Phase(), DayPhase::DayStart);
    EXPECT_EQ(doc.endingCharacter, -1);
    EXPECT_EQ(doc.endingKind, 0);
    for (const CharacterRecord& record : doc.characters) {
        EXPECT_EQ(record.affection, 0);
        EXPECT_EQ(record.dayFlags, DayFlags{});
        for (std::uint8_t flag : record.firstSeriesFlags) EXPECT_EQ(flag, kPictureNotSeen);
        for (std::uint8_t flag : record.secondSeriesFlags) EXPECT_EQ(flag, kPictureNotSeen);
        EXPECT_EQ(record.dayTexts, LineList(kDayCount));
    }
}

TEST(PictDocScriptTest, FindsTheDayScriptByCharacterAndDayName) {
    ScratchFolder folder;
    // The entry name is SC, the slot in two digits and the day's name: slot 3 on day 13 gives
    // SC030601.sin. The second entry exists but has no bytes.
    ASSERT_TRUE(WriteBindArchive(folder / "Seen.bid",
                                 {{"SC030601.sin", {'x'}}, {"SC000519.sin", {}}}, false));
    CBindFile scenarios;
    ASSERT_TRUE(scenarios.Open(folder / "Seen.bid"));
    const CPictDoc doc{scenarios};
    EXPECT_TRUE(doc.HasDayScript(3, 13));
    EXPECT_FALSE(doc.HasDayScript(3, 14));
    EXPECT_FALSE(doc.HasDayScript(0, 0));  // an empty entry holds no script
    EXPECT_FALSE(doc.HasDayScript(3, 28));
    EXPECT_FALSE(doc.HasDayScript(12, 13));
    EXPECT_FALSE(doc.HasDayScript(-1, 13));
}

TEST(CalendarTest, NamesTheTwentyEightDays) {
    EXPECT_EQ(DayName(0), "0519");
    // Days 0 to 12 are 19 to 31 May, so day 13 is the first of June. Outside 0 to 27 the name is
    // empty.
    EXPECT_EQ(DayName(12), "0531");
    EXPECT_EQ(DayName(13), "0601");
    EXPECT_EQ(DayName(27), "0615");
    EXPECT_EQ(DayName(28), "");
    EXPECT_EQ(DayName(-1), "");
}

TEST(LineListTest, NextLineStepsUntilTheLastElement) {
    // The position moves before the line is read, so element 0 is never returned. On the last
    // element the call fails and leaves both position and text as they were.
    const LineList lines = {"marker", "one", "two"};
    LinePosition position = kFirstLine;
    std::string text = "before";
    ASSERT_TRUE(NextLine(lines, position, text));
    EXPECT_EQ(text, "one");
    ASSERT_TRUE(NextLine(lines, position, text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(NextLine(lines, position, text));
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(text, "two");

    // With no elements there is no last index to compare with, and size() - 1 would wrap round to
    // a huge value. The position must stay put.
    const LineList empty;
    position = kFirstLine;
    EXPECT_FALSE(NextLine(empty, position, text));
    EXPECT_EQ(position, kFirstLine);
}

}  // namespace
