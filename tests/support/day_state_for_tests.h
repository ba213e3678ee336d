// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/pict_doc.h"
#include "view/day_flow.h"

// Puts the day flow's fields of a game state where a test starts from; in the game only
// the day flow moves them.
struct DayStateForTests {
    static void SetPhase(CPictDoc& doc, DayPhase phase) { doc.phase_ = phase; }
    static void SetTimeSlot(CPictDoc& doc, std::int32_t slot) { doc.timeSlot_ = slot; }
    static void SetPendingCharacter(CPictDoc& doc, std::int32_t character) {
        doc.pendingCharacter_ = character;
    }
    // As when a monologue line started something.
    static void SetPauseFlag(DayFlow& flow) { flow.pauseFlag_ = true; }
};

inline void SetPhase(CPictDoc& doc, DayPhase phase) {
    DayStateForTests::SetPhase(doc, phase);
}
inline void SetTimeSlot(CPictDoc& doc, std::int32_t slot) {
    DayStateForTests::SetTimeSlot(doc, slot);
}
inline void SetPendingCharacter(CPictDoc& doc, std::int32_t character) {
    DayStateForTests::SetPendingCharacter(doc, character);
}
