// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/save_slots.h"

#include <array>
#include <ctime>

#include "platform/text/cp932.h"
#include "resources/name_table.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

// How far the day had gone: its morning, then the meetings begun.
constexpr std::array<const char*, 4> kTimeSlotWords = {"朝", "１回目", "２回目", "３回目"};

}  // namespace

std::vector<SaveSlot> SaveSlots(const std::filesystem::path& folder) {
    std::vector<SaveSlot> slots;
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        // The index counts from 0 and the name from 1: slot 8 becomes "09", slot 9 becomes "10".
        std::string number = (slot < 9 ? "0" : "") + std::to_string(slot + 1);
        slots.push_back({number, number, SlotPath(folder, slot), true});
    }
    // These two follow the numbered slots, at indexes 12 and 13. The slot panel addresses slots by
    // their place in this list.
    slots.push_back({"quick", "クイック", QuickSlotPath(folder), false});
    slots.push_back({"auto", "オート", AutoSlotPath(folder), false});
    return slots;
}

std::string PlayTimeText(std::int64_t seconds) {
    // A negative time counts as zero. 3900 seconds are 65 minutes, written "1:05"; hours run on
    // past 24.
    const std::int64_t minutes = seconds < 0 ? 0 : seconds / 60;
    const std::int64_t inHour = minutes % 60;
    return std::to_string(minutes / 60) + ":" + (inHour < 10 ? "0" : "") + std::to_string(inHour);
}

std::string LocalSaveTime(std::int64_t savedAt) {
    const std::time_t time = static_cast<std::time_t>(savedAt);
    std::tm local{};
    // A time that cannot be converted gives an empty string.
    if (!localtime_r(&time, &local)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

SlotText DescribeSave(const SaveSummary& summary, const NameTable& names) {
    SlotText text;
    text.gameTime = platform::cp932ToUtf8(DateLabel(summary.dayIndex));
    // A time slot outside the table leaves the date standing alone, so a summary with an odd value
    // is still readable.
    if (summary.timeSlot >= 0 && summary.timeSlot < static_cast<int>(kTimeSlotWords.size()))
        text.gameTime +=
            std::string(" ") + kTimeSlotWords[static_cast<std::size_t>(summary.timeSlot)];
    // Only the twelve characters keep the player company; the other names are speakers.
    const bool withSomeone = summary.character >= 0 && summary.character < kCharacterCount;
    // A character outside the range, such as -1, is written as ひとり, and the name table is not
    // asked.
    text.company = (withSomeone ? platform::cp932ToUtf8(names.Name(summary.character)) : "ひとり") +
                   "  " + PlayTimeText(summary.playSeconds);
    text.savedAt = LocalSaveTime(summary.savedAt);
    return text;
}
