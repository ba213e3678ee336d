// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/saved_game.h"

#include <gtest/gtest.h>

#include "resources/bind_file.h"
#include "state/pict_doc.h"

namespace {

// Puts the lowest byte first whatever the machine's own order: 13 becomes 0D 00 00 00. The cast
// keeps the low eight bits of each shifted value.
std::string Le32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift);
    return out;
}

// Replaces four bytes by four, so everything behind them stays where it was. The offset must leave
// four bytes before the end, or the string would grow.
void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    bytes.replace(offset, 4, Le32(value));
}

// One character in two bytes, used where a cut between them would spoil the text.
constexpr std::string_view kSpring = "\x8F\x74";  // 春

// A game on day 13 whose day-start snapshot differs from its live records in every
// field, so that the file shows which of the two it was taken from.
class SavedGameTest : public ::testing::Test {
  protected:
    SavedGameTest() {
        doc.SetUpForPlayer("surname", "given");
        doc.dayIndex = 13;
        // The snapshot is written directly instead of through TakeDayStartSnapshot, which would
        // copy the live records and make the two alike. Day texts have no snapshot, so they are
        // set in the live records.
        doc.dayStartRecords[0].dayFlags[5] = 0x48;  // a date on a ticket day
        doc.dayStartRecords[0].dayFlags[27] = 0x01020304;
        doc.savedAffection[0] = 25;
        doc.savedAffection[11] = -7;
        doc.savedFirstSeriesFlags[3][19] = kPictureSeen;
        doc.savedSecondSeriesFlags[11][0] = kPictureSeen;
        doc.characters[0].dayTexts[0] = "abc";
        doc.characters[0].dayTexts[1] = std::string(kSpring);
        doc.characters[0].dayTexts[27] = "z";

        // None of these live values may turn up in the file; 0xFF on day 0 or an affection of 99
        // would show that the wrong copy was saved.
        doc.characters[0].dayFlags[0] = 0xFF;
        doc.characters[0].affection = 99;
        doc.characters[5].firstSeriesFlags[0] = kPictureSeen;
        doc.characters[5].secondSeriesFlags[7] = kPictureSeen;
    }

    // The file of the fixture, written out from the layout field by field.
    static std::string ExpectedFile() {
        std::string bytes = "\x97\x06\x13" + Le32(13);
        for (int c = 0; c < kCharacterCount; ++c) {
            for (int day = 0; day < kDayCount; ++day) {
                std::uint32_t word = 0;
                if (c == 0 && day == 5) word = 0x48;
                if (c == 0 && day == 27) word = 0x01020304;
                bytes += Le32(word);
            }
            // A negative affection is stored as its two's complement: -7 becomes FFFFFFF9, written
            // F9 FF FF FF.
            bytes += Le32(c == 0 ? 25 : c == 11 ? static_cast<std::uint32_t>(-7) : 0);
            for (int day = 0; day < kDayCount; ++day) {
                if (c == 0 && day == 0) {
                    // Each byte has its upper and lower four bits swapped: a is 61 and becomes 16.
                    // The count before it is not altered and counts bytes, so the single character
                    // of day 1 has a count of 2.
                    bytes += Le32(3) + "\x16\x26\x36";  // abc, halves exchanged
                } else if (c == 0 && day == 1) {
                    bytes += Le32(2) + "\xF8\x47";
                } else if (c == 0 && day == 27) {
                    bytes += Le32(1) + "\xA7";
                } else {
                    bytes += Le32(0);  // an empty text is its count alone
                }
            }
        }
        // Unseen pictures are FF and seen ones 01. Rows follow one another by character, so
        // picture 19 of character 3 stands at 3 times the row length plus 19.
        std::string first(kCharacterCount * kFirstSeriesCount, '\xFF');
        first[3 * kFirstSeriesCount + 19] = '\x01';
        std::string second(kCharacterCount * kSecondSeriesCount, '\xFF');
        second[11 * kSecondSeriesCount + 0] = '\x01';
        return bytes + first + second;
    }

    // Where each day text's byte count stands in the fixture's file.
    static std::vector<std::size_t> CountOffsets(const SavedGame& game) {
        std::vector<std::size_t> offsets;
        std::size_t at = 3 + 4;
        for (const SavedGame::Character& character : game.characters) {
            at += kDayCount * 4 + 4;
            for (const std::string& text : character.dayTexts) {
                offsets.push_back(at);
                at += 4 + text.size();
            }
        }
        return offsets;
    }

    CBindFile scenarios;
    CPictDoc doc{scenarios};
};

TEST_F(SavedGameTest, SavesTheDayStartSnapshotInTheFileLayoutByteForByte) {
    const std::string bytes = SavedGame::FromDocument(doc).Encode();
    EXPECT_EQ(bytes, ExpectedFile());
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x97\x06\x13\x0D\x00\x00\x00", 7));
    EXPECT_EQ(bytes.substr(7 + 5 * 4, 4), std::string("\x48\x00\x00\x00", 4));
}

TEST_F(SavedGameTest, LoadsBackToTheSavedDayWithItsSnapshot) {
    SavedGame read;
    ASSERT_EQ(SavedGame::Decode(ExpectedFile(), read), SavedGame::Verdict::Ok);
    CPictDoc loaded{scenarios};
    // The document starts out modified and with a text list of the wrong length, so loading has to
    // clear the mark and replace the list instead of filling it in.
    loaded.SetModifiedFlag();
    loaded.characters[2].dayTexts.assign(5, "old");
    read.ApplyTo(loaded);

    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.dayIndex, 13);
    for (std::size_t c = 0; c < kCharacterCount; ++c) {
        // Both copies are checked because the file holds one: loading must put it into the live
        // record, from which the day is played, and into the snapshot, from which the next save is
        // made.
        const CharacterRecord& record = loaded.characters[c];
        EXPECT_EQ(record.dayFlags, doc.dayStartRecords[c].dayFlags);
        EXPECT_EQ(record.affection, doc.savedAffection[c]);
        EXPECT_EQ(record.dayTexts, doc.characters[c].dayTexts);
        EXPECT_EQ(record.firstSeriesFlags, doc.savedFirstSeriesFlags[c]);
        EXPECT_EQ(record.secondSeriesFlags, doc.savedSecondSeriesFlags[c]);
        EXPECT_EQ(loaded.savedAffection[c], doc.savedAffection[c]);
        EXPECT_EQ(loaded.dayStartRecords[c].dayFlags, doc.dayStartRecords[c].dayFlags);
    }
    EXPECT_EQ(loaded.savedFirstSeriesFlags, doc.savedFirstSeriesFlags);
    EXPECT_EQ(loaded.savedSecondSeriesFlags, doc.savedSecondSeriesFlags);
    // Saved again before the day restarts, it is the same file.
    EXPECT_EQ(SavedGame::FromDocument(loaded).Encode(), ExpectedFile());
}

TEST_F(SavedGameTest, SavesOfOneDayDifferOnlyByTheirDayTexts) {
    const std::string first = SavedGame::FromDocument(doc).Encode();
    doc.characters[4].firstSeriesFlags[2] = kPictureSeen;
    doc.characters[9].secondSeriesFlags[1] = kPictureSeen;
    doc.characters[4].affection += 5;
    // Pictures and affection gained during the day stay out of the file, so a loaded game replays
    // the day from its start.
    EXPECT_EQ(SavedGame::FromDocument(doc).Encode(), first);

    doc.characters[4].dayTexts[13] = "today";
    EXPECT_NE(SavedGame::FromDocument(doc).Encode(), first);
}

TEST_F(SavedGameTest, ProposedNameCarriesTheDay) {
    EXPECT_EQ(ProposedSaveName(0), "VASK0519.kva");
    EXPECT_EQ(ProposedSaveName(13), "VASK0601.kva");
    EXPECT_EQ(ProposedSaveName(27), "VASK0615.kva");
}

TEST_F(SavedGameTest, TooLongADayTextIsCutAtAWholeCharacterAndStillLoads) {
    // Both texts are 1025 bytes, one over the limit. In the first, byte 1024 is half a character,
    // so the cut falls back to 1023. In the second the character ends exactly at 1024 and is kept;
    // just the "c" goes.
    doc.characters[2].dayTexts[4] = std::string(1023, 'a') + std::string(kSpring);
    doc.characters[2].dayTexts[5] = std::string(1022, 'b') + std::string(kSpring) + "c";
    SavedGame read;
    ASSERT_EQ(SavedGame::Decode(SavedGame::FromDocument(doc).Encode(), read),
              SavedGame::Verdict::Ok);
    EXPECT_EQ(read.characters[2].dayTexts[4], std::string(1023, 'a'));
    EXPECT_EQ(read.characters[2].dayTexts[5], std::string(1022, 'b') + std::string(kSpring));
}

TEST_F(SavedGameTest, AFileCutAnywhereIsRefusedAndTheGameUnchanged) {
    const std::string whole = ExpectedFile();
    SavedGame game;
    // Fills the game with good data first, so a refused file that had written part of itself would
    // change the encoding compared at the end.
    SavedGame::Decode(whole, game);
    const std::string before = game.Encode();
    // Cut before the whole signature it is no saved game at all; after it, a damaged one.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(SavedGame::Decode(std::string_view(whole).substr(0, length), game),
                  length < SavedGame::kSignature.size() ? SavedGame::Verdict::WrongSignature
                                                        : SavedGame::Verdict::Damaged)
            << "cut at " << length;
    }
    EXPECT_EQ(game.Encode(), before);
    // One byte too many is refused as well: the layout must use up the file exactly.
    EXPECT_EQ(SavedGame::Decode(whole + '\0', game), SavedGame::Verdict::Damaged);
}

TEST_F(SavedGameTest, EveryCountOutOfItsRangeOrOffByOneIsRefused) {
    const std::string whole = ExpectedFile();
    SavedGame game;
    ASSERT_EQ(SavedGame::Decode(whole, game), SavedGame::Verdict::Ok);
    const std::string before = game.Encode();
    const std::vector<std::size_t> offsets = CountOffsets(game);
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(kCharacterCount * kDayCount));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::size_t text = game.characters[i / kDayCount].dayTexts[i % kDayCount].size();
        // The first two are negative if read as signed, 1025 is one over the limit, and 0x7FFFFFFF
        // reaches far past the end. The last is a plausible length but shifts all that follows by
        // one byte: 4 for "abc" takes in the first byte of the next count.
        for (const std::uint32_t count :
             {0xFFFFFFFFu, 0x80000000u, 1025u, 0x7FFFFFFFu, static_cast<std::uint32_t>(text + 1)}) {
            std::string bytes = whole;
            PutLe32(bytes, offsets[i], count);
            EXPECT_EQ(SavedGame::Decode(bytes, game), SavedGame::Verdict::Damaged)
                << "count " << count << " at " << offsets[i];
        }
    }
    EXPECT_EQ(game.Encode(), before);
}

TEST_F(SavedGameTest, ADayTextIsTakenUpToTheLongestAndRefusedOneByteLonger) {
    const std::string whole = ExpectedFile();
    SavedGame game;
    ASSERT_EQ(SavedGame::Decode(whole, game), SavedGame::Verdict::Ok);
    const std::size_t at = CountOffsets(game)[0];
    const std::size_t text = game.characters[0].dayTexts[0].size();
    for (const std::size_t length : {SavedGame::kLongestDayText, SavedGame::kLongestDayText + 1}) {
        SCOPED_TRACE(length);
        // The count and the bytes agree: only the length itself is wrong.
        std::string bytes = whole;
        PutLe32(bytes, at, static_cast<std::uint32_t>(length));
        // Filler goes in behind the existing text so that the rest of the file still lines up:
        // "abc" needs 1021 more bytes to reach 1024, which loads, and 1022 to reach 1025, which
        // does not.
        bytes.insert(at + 4 + text, std::string(length - text, 'a'));
        SavedGame read;
        EXPECT_EQ(SavedGame::Decode(bytes, read), length <= SavedGame::kLongestDayText
                                                      ? SavedGame::Verdict::Ok
                                                      : SavedGame::Verdict::Damaged);
    }
}

TEST_F(SavedGameTest, ADayOrAPictureFlagNoGameHoldsIsRefused) {
    const std::string whole = ExpectedFile();
    // The two flag tables end the file, so counting back their sizes gives the first flag without
    // walking the texts.
    const std::size_t flags =
        whole.size() - kCharacterCount * (kFirstSeriesCount + kSecondSeriesCount);
    struct Damage {
        std::size_t offset;
        std::string bytes;
    };
    // Days are valid from 0 to 27, and a picture flag is either 01 or FF. The values 0 and 2 lie
    // on either side of 01, so a test for non-zero alone would let the 2 through.
    const Damage damages[] = {
        {3, Le32(28)},                              // the day after the last
        {3, Le32(0xFFFFFFFF)},                      // day -1
        {flags, std::string(1, '\0')},              // a first-series flag of 0
        {whole.size() - 1, std::string(1, '\x02')}  // a second-series flag of 2
    };
    SavedGame game;
    for (const Damage& damage : damages) {
        std::string bytes = whole;
        bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
        EXPECT_EQ(SavedGame::Decode(bytes, game), SavedGame::Verdict::Damaged)
            << "at " << damage.offset;
    }
}

// Only a date ticket sets a date, and only on its five days: a date flag on any other
// day, the last among them, is no play's and would strand the day flow.
TEST_F(SavedGameTest, ADateOnADayNoTicketBooksIsRefused) {
    const std::string whole = ExpectedFile();
    SavedGame game;
    ASSERT_EQ(SavedGame::Decode(whole, game), SavedGame::Verdict::Ok);
    // Steps back from the first text count of character 11 over 4 bytes of affection and 112 of
    // flags to that character's day 0. With offset 7 for character 0, the first and last
    // characters are both covered.
    const std::size_t lastFlags = CountOffsets(game)[11 * kDayCount] - 4 - 4 * kDayCount;
    for (const std::size_t flags : {std::size_t{7}, lastFlags}) {
        for (int day = 0; day < kDayCount; ++day) {
            std::string bytes = whole;
            const std::size_t at = flags + 4 * static_cast<std::size_t>(day);
            // The date bit lies in the lowest byte, which comes first in the file. It is added
            // with an OR to keep the other bits; day 5 of character 0 already has it and stays
            // 0x48.
            bytes[at] = static_cast<char>(bytes[at] | 0x08);
            const bool ticketDay = day == 5 || day == 6 || day == 13 || day == 20 || day == 26;
            EXPECT_EQ(SavedGame::Decode(bytes, game),
                      ticketDay ? SavedGame::Verdict::Ok : SavedGame::Verdict::Damaged)
                << "a date on day " << day << " at " << at;
        }
    }
}

TEST_F(SavedGameTest, AnotherSignatureIsNotASavedGame) {
    std::string bytes = ExpectedFile();
    bytes[2] = '\x12';
    SavedGame game = SavedGame::FromDocument(doc);
    const std::string before = game.Encode();
    EXPECT_EQ(SavedGame::Decode(bytes, game), SavedGame::Verdict::WrongSignature);
    EXPECT_EQ(SavedGame::Decode("MZ", game), SavedGame::Verdict::WrongSignature);
    // Empty, or cut inside the signature, it is no saved game either.
    for (const std::string_view start : {"", "\x97", "\x97\x06"})
        EXPECT_EQ(SavedGame::Decode(start, game), SavedGame::Verdict::WrongSignature)
            << start.size() << " bytes";
    // With all three signature bytes present the file counts as a saved game, so the lack of
    // everything after them is damage and no longer a wrong signature.
    EXPECT_EQ(SavedGame::Decode("\x97\x06\x13", game), SavedGame::Verdict::Damaged);
    EXPECT_EQ(game.Encode(), before);
}

}  // namespace
