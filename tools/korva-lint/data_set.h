// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive_image.h"
#include "availability_table.h"
#include "day_script.h"
#include "platform/sys/regular_file.h"
#include "resources/name_table.h"

// Everything of a data folder that the game reads, loaded once for the checks: the
// seventeen archives, the name table and the characters' day scripts.
class DataSet {
  public:
    static constexpr int kArchiveCount = 17;
    // Archive slots: 0..11 are the characters' event pictures, then these.
    static constexpr int kBackSlot = 12;
    static constexpr int kObjectPictureSlot = 13;
    static constexpr int kObjectTextSlot = 14;
    static constexpr int kPartsSlot = 15;
    static constexpr int kScenarioSlot = 16;
    // Archives keep a picture under its name followed by this.
    static constexpr std::string_view kPictureSuffix = ".KVC";

    explicit DataSet(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    // "BINDDATA/CG00.bid" and so on: how problems name the archive.
    const std::string& ArchiveName(int slot) const { return archives_[Index(slot)].name; }
    bool ArchiveFound(int slot) const { return archives_[Index(slot)].found; }
    // The archive as read, faults and all; null when it is missing or unreadable.
    const ArchiveImage* ReadArchive(int slot) const;
    // The archive when the game would open it; null otherwise (its own problem is
    // reported once, so references into it are not).
    const ArchiveImage* Archive(int slot) const;
    // "BINDDATA/Seen.bid:SC000519.sin": how problems name an entry.
    std::string EntryLocation(int slot, std::string_view entryName) const;

    const NameTable& Names() const { return names_; }
    // Why the folder's NAMES.TXT was refused (UTF-8), or empty.
    const std::string& NamesProblem() const { return namesProblem_; }

    // The characters' day scripts present in the scenario archive.
    const std::vector<DayScript>& DayScripts() const { return dayScripts_; }
    const DayScript* DayScriptOf(int character, int day) const;
    std::string ScriptLocation(const DayScript& script) const;

    // The scenario's availability table; null when it is missing (or its archive is).
    const AvailabilityTable* Availability() const {
        return availability_ ? &*availability_ : nullptr;
    }

    // A Windows-style name under the folder, found without regard to case.
    bool HasFile(std::string_view relativeName) const;
    // The file's bytes, or why there are none: missing, not a regular file (a FIFO or
    // a device is never waited on or read), or larger than limit.
    platform::FileBytes FileBytes(std::string_view relativeName,
                                  std::uint64_t limit = platform::kLargestFileRead) const;

  private:
    struct ArchiveSlot {
        std::string name;
        bool found = false;
        std::optional<ArchiveImage> image;
    };
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }

    std::filesystem::path folder_;
    std::array<ArchiveSlot, kArchiveCount> archives_;
    NameTable names_;
    std::string namesProblem_;
    std::vector<DayScript> dayScripts_;
    std::optional<AvailabilityTable> availability_;
};
