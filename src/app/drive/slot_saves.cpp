// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/slot_saves.h"

#include <ctime>

#include "app/save_slots.h"
#include "app/slot_commands.h"

namespace drive {

std::vector<SaveFields> slotSaves(const CSlotCommands* slots) {
    std::vector<SaveFields> saves;
    if (!slots || !slots->Saves()) return saves;
    for (const SaveSlot& slot : SaveSlots(slots->Folder())) {
        // A slot that gives no summary is left out, so the result may be shorter than the slot
        // list but keeps its order.
        if (const std::optional<SaveSummary> summary = slots->Saves()->Summary(slot.path)) {
            saves.push_back({slot.key, summary->dayIndex, summary->timeSlot, summary->character,
                             utcTimeText(summary->savedAt)});
        }
    }
    return saves;
}

std::string utcTimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // Fails when the year does not fit the tm field; the text is then empty. 0 seconds gives
    // "1970-01-01T00:00:00Z".
    if (!gmtime_r(&time, &utc)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace drive
