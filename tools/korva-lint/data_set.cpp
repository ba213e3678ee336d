// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_set.h"

#include "platform/sys/name_lookup.h"
#include "platform/text/cp932.h"
#include "resources/text_utils.h"
#include "script/day_script_loader.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace {

// An archive is checked whole; far beyond any the game ships, and far below what
// a planted sparse file could claim.
constexpr std::uint64_t kLargestArchive = std::uint64_t{1} << 30;

// The order of kOthers must match the slot constants of the class: slot 16, the scenario, becomes
// index 16 - 12 = 4, "Seen".
std::string ArchiveRelativeName(int slot) {
    static constexpr std::array<std::string_view, 5> kOthers = {"BACK", "ObjCG", "ObjTxt", "Parts",
                                                                "Seen"};
    if (slot < kCharacterCount) {
        return "BINDDATA/CG" + std::string(TwoDigitCodes[static_cast<std::size_t>(slot)]) + ".bid";
    }
    return "BINDDATA/" + std::string(kOthers[static_cast<std::size_t>(slot - kCharacterCount)]) +
           ".bid";
}

}  // namespace

// Loads everything up front, so the const accessors can hand out pointers into the members. The
// archives must come first because the table and the day scripts are taken from the scenario
// archive's image.
DataSet::DataSet(std::filesystem::path folder) : folder_(std::move(folder)) {
    for (int slot = 0; slot < kArchiveCount; ++slot) {
        ArchiveSlot& archive = archives_[Index(slot)];
        archive.name = ArchiveRelativeName(slot);
        // Kept apart from the image so that a file which exists but cannot be read, or exceeds the
        // limit, is still told from a missing one.
        archive.found = HasFile(archive.name);
        if (platform::FileBytes file = FileBytes(archive.name, kLargestArchive); file.bytes) {
            archive.image.emplace(std::move(*file.bytes));
        }
    }

    // The name table is optional: without the file, names_ stays as constructed and namesProblem_
    // stays empty.
    if (const auto namesFile = platform::findNoCase(folder_, "NAMES.TXT")) {
        std::string problem;
        if (!names_.LoadFromFile(*namesFile, problem))
            namesProblem_ = platform::cp932ToUtf8(problem);
    }

    // An unusable scenario archive leaves no table and no scripts, so the checks built on them
    // have nothing to report about it a second time.
    if (const ArchiveImage* scenarios = Archive(kScenarioSlot)) {
        if (const auto* table = scenarios->Find(AvailabilityTable::kEntryName)) {
            availability_.emplace(scenarios->Data(*table));
        }
        // Entries that do not exist are skipped, which leaves the scripts ordered by character and
        // then by day, with at most one for each pair.
        for (int character = 0; character < kCharacterCount; ++character) {
            for (int day = 0; day < kDayCount; ++day) {
                const std::string name = DayScriptEntryName(character, day);
                if (const ArchiveImage::Entry* entry = scenarios->Find(name)) {
                    dayScripts_.emplace_back(character, day, name, scenarios->Data(*entry));
                }
            }
        }
    }
}

const ArchiveImage* DataSet::ReadArchive(int slot) const {
    const auto& image = archives_[Index(slot)].image;
    return image ? &*image : nullptr;
}

const ArchiveImage* DataSet::Archive(int slot) const {
    const ArchiveImage* archive = ReadArchive(slot);
    return archive && archive->Usable() ? archive : nullptr;
}

std::string DataSet::EntryLocation(int slot, std::string_view entryName) const {
    return ArchiveName(slot) + ":" + platform::cp932ToUtf8(entryName);
}

// A linear search is enough, as there are at most 12 * 28 = 336 scripts. Null is an ordinary
// answer here: the date ticket check uses it to find booked days without a script.
const DayScript* DataSet::DayScriptOf(int character, int day) const {
    for (const DayScript& script : dayScripts_) {
        if (script.Character() == character && script.Day() == day) return &script;
    }
    return nullptr;
}

std::string DataSet::ScriptLocation(const DayScript& script) const {
    return EntryLocation(kScenarioSlot, script.EntryName());
}

bool DataSet::HasFile(std::string_view relativeName) const {
    return platform::findNoCase(folder_, relativeName).has_value();
}

platform::FileBytes DataSet::FileBytes(std::string_view relativeName, std::uint64_t limit) const {
    const auto path = platform::findNoCase(folder_, relativeName);
    // The reason is worded to follow a file name; the other reasons come from readRegularFile.
    if (!path) return {std::nullopt, "is missing"};
    return platform::readRegularFile(*path, limit);
}
