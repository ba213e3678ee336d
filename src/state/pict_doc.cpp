// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/pict_doc.h"

#include <algorithm>

#include "resources/bind_file.h"
#include "resources/text_utils.h"

namespace {

constexpr std::int32_t kDayFlagBit2 = 0x02;

// Callers check this before casting to std::size_t, since a negative slot or day would turn into a
// huge index.
bool InRange(int character, int day) {
    return character >= 0 && character < kCharacterCount && day >= 0 && day < kDayCount;
}

}  // namespace

CPictDoc::CPictDoc(const CBindFile& scenarioArchive) : scenarioArchive_(scenarioArchive) {
    // The two picture arrays have no initialiser in the class, so they are filled here; until the
    // first snapshot they read as not seen rather than as indeterminate bytes.
    for (FirstSeriesFlags& flags : savedFirstSeriesFlags) flags.fill(kPictureNotSeen);
    for (SecondSeriesFlags& flags : savedSecondSeriesFlags) flags.fill(kPictureNotSeen);
}

void CPictDoc::SetDayFlag(std::int32_t bits, int character, int day) {
    if (!InRange(character, day)) return;
    characters[static_cast<std::size_t>(character)].dayFlags[static_cast<std::size_t>(day)] |= bits;
}

bool CPictDoc::TestDayFlag(std::int32_t bits, int character, int day) const {
    if (!InRange(character, day)) return false;
    return (characters[static_cast<std::size_t>(character)]
                .dayFlags[static_cast<std::size_t>(day)] &
            bits) != 0;
}

// Scans upward, so the lowest slot wins when several share the day; a day outside the calendar
// fails each test and gives -1.
int CPictDoc::FindDateCharacter(int day) const {
    for (int c = 0; c < kCharacterCount; ++c) {
        if (TestDayFlag(kDayFlagDate, c, day)) return c;
    }
    return -1;
}

int CPictDoc::FindBit2Character(int day) const {
    for (int c = 0; c < kCharacterCount; ++c) {
        if (TestDayFlag(kDayFlagBit2, c, day)) return c;
    }
    return -1;
}

// Asks the archive for a single byte, so the script is not loaded just to learn that it exists.
// Day 13, for example, gives a name ending in "0601.sin".
bool CPictDoc::HasDayScript(int character, int day) const {
    if (!InRange(character, day)) return false;
    std::string name = "SC";
    name += TwoDigitCodes[static_cast<std::size_t>(character)];
    name += DayName(day);
    name += ".sin";
    unsigned char probe = 0;
    return scenarioArchive_.ReadEntry(name, &probe, 1) == 1;
}

void CPictDoc::TakeDayStartSnapshot() {
    for (std::size_t c = 0; c < characters.size(); ++c) {
        const CharacterRecord& record = characters[c];
        dayStartRecords[c].dayFlags = record.dayFlags;
        // Copies only as many flags as firstSeriesHead holds, the first 8 of 20; the full set goes
        // to savedFirstSeriesFlags below.
        std::copy_n(record.firstSeriesFlags.begin(), dayStartRecords[c].firstSeriesHead.size(),
                    dayStartRecords[c].firstSeriesHead.begin());
        savedFirstSeriesFlags[c] = record.firstSeriesFlags;
        savedSecondSeriesFlags[c] = record.secondSeriesFlags;
        savedAffection[c] = record.affection;
    }
}

void CPictDoc::ClearRecordsForNewPlay() {
    for (CharacterRecord& record : characters) {
        record.dayFlags.fill(0);
        record.affection = 0;
        record.firstSeriesFlags.fill(kPictureNotSeen);
        record.secondSeriesFlags.fill(kPictureNotSeen);
        // Replaces old texts with 28 empty ones, so that every day index has an element;
        // scriptLines and fortuneLines are left alone.
        record.dayTexts.assign(kDayCount, std::string());
    }
}

void CPictDoc::SetUpForPlayer(const std::string& surname, const std::string& givenName) {
    playerSurname = surname;
    playerGivenName = givenName;
    ClearRecordsForNewPlay();
}

void CPictDoc::ForgetDayEvents() {
    endingCharacter = -1;
    endingKind = 0;
    pendingCharacter_ = -1;
    hasDayEvent = 0;
}

// The player's names and the day-start snapshot keep their values; the snapshot changes only when
// TakeDayStartSnapshot runs.
void CPictDoc::NewGame() {
    ClearRecordsForNewPlay();
    dayIndex = 0;
    phase_ = DayPhase::DayStart;
    endingCharacter = -1;
    endingKind = 0;
}
