// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/character_record.h"
#include "state/day_phase.h"

class CBindFile;

// The state of one play: the calendar position, the step of the day flow, and a record
// per character slot, with a snapshot of the saveable part taken when each day begins
// (a saved game always stores the day as it began).
class CPictDoc {
  public:
    // scenarioArchive holds the day scripts; it must outlive the document.
    explicit CPictDoc(const CBindFile& scenarioArchive);
    CPictDoc(const CPictDoc&) = delete;
    CPictDoc& operator=(const CPictDoc&) = delete;

    // Flag operations ignore characters outside 0..11 and days outside 0..27.
    void SetDayFlag(std::int32_t bits, int character, int day);
    bool TestDayFlag(std::int32_t bits, int character, int day) const;
    // The lowest slot whose flags of that day have bit 8 (a date) / bit 2, or -1.
    int FindDateCharacter(int day) const;
    int FindBit2Character(int day) const;

    // Whether the scenario archive holds the character's script for that day
    // ("SC" + slot + day name + ".sin"); silent when it does not.
    bool HasDayScript(int character, int day) const;

    // Copies the saveable part of every record into the day-start snapshot.
    void TakeDayStartSnapshot();

    // The set-up when the main view first shows: the player's names, 28 empty day texts
    // per record, and cleared flags and affection. Fortune lines are built by the view.
    void SetUpForPlayer(const std::string& surname, const std::string& givenName);

    // A new game from day 0: records cleared, at the start of a day, no ending.
    void NewGame();
    // A scene starts afresh: no ending chosen, nobody to walk home with, no date.
    void ForgetDayEvents();

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    std::string playerSurname;
    std::string playerGivenName;
    std::int32_t dayIndex = 0;
    std::int32_t hasDayEvent = 0;
    std::array<CharacterRecord, kCharacterCount> characters;
    std::int32_t endingCharacter = -1;
    std::int32_t endingKind = 0;
    std::int32_t currentCharacter = 0;

    std::array<DayStartRecord, kCharacterCount> dayStartRecords{};
    std::array<FirstSeriesFlags, kCharacterCount> savedFirstSeriesFlags;
    std::array<std::int32_t, kCharacterCount> savedAffection{};
    std::array<SecondSeriesFlags, kCharacterCount> savedSecondSeriesFlags;

    // The day flow's step, the meetings had today (3 ends them) and whom the evening
    // walks home with (-1 nobody): the day flow moves them, everyone reads them.
    DayPhase Phase() const { return phase_; }
    std::int32_t TimeSlot() const { return timeSlot_; }
    std::int32_t PendingCharacter() const { return pendingCharacter_; }

  private:
    // The writers of the day flow's fields: the flow, its answers to the panels, and the
    // interpreter for the script lines that end the meetings at once. Tests set them up
    // through DayStateForTests.
    friend class DayFlow;
    friend class DayChoices;
    friend class ScriptInterpreter;
    friend struct DayStateForTests;

    void ClearRecordsForNewPlay();
    // The current day starts again at the flow's next step; the title screen's fresh
    // start also forgets the meetings had.
    void RestartDay() { phase_ = DayPhase::DayStart; }
    void RestartDayFromFirstMeeting() {
        RestartDay();
        timeSlot_ = 0;
    }

    const CBindFile& scenarioArchive_;
    bool modified_ = false;
    DayPhase phase_ = DayPhase::Morning;
    std::int32_t timeSlot_ = 0;
    std::int32_t pendingCharacter_ = -1;
};
