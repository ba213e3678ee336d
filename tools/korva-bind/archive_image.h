// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One bind archive held in memory, its index read the way the game reads it, with
// every reason the game would refuse the archive or read an entry other than meant.
// Unlike the game's reader it keeps the whole index, so every entry can be inspected.
class ArchiveImage {
  public:
    struct Entry {
        std::string name;  // CP932 bytes up to the NUL, or all 16 when there is none
        bool terminated = true;
        std::uint32_t offset = 0;  // from the start of the data area
        std::uint32_t length = 0;
    };

    explicit ArchiveImage(std::string bytes);

    // Faults make the game refuse the whole archive (a header size that is not
    // 8 + 24 x entries or runs past the end, entries past the end); warnings are
    // entries it reads other than meant (names without NUL, duplicates). Both are
    // UTF-8 texts.
    const std::vector<std::string>& Faults() const { return faults_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    bool Usable() const { return faults_.empty(); }

    bool SwapsNibbles() const { return swapNibbles_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry the game finds for name (ASCII letters without regard to case, the
    // first match wins), or null.
    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Whether entry is the one the game finds under its name (a later duplicate is not).
    bool Reachable(const Entry& entry) const { return Find(entry.name) == &entry; }
    // The entry's bytes as the game reads them, nibbles put back when the archive says
    // so; cut at the end of the file.
    std::string Data(const Entry& entry) const;

  private:
    void ParseIndex();

    std::string bytes_;
    std::uint32_t headerSize_ = 0;
    bool swapNibbles_ = false;
    std::vector<Entry> entries_;
    std::vector<std::string> foldedNames_;  // upper-cased once, in index order
    std::vector<std::string> faults_;
    std::vector<std::string> warnings_;
};
