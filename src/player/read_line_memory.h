// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>

// The text lines the player has read, in this play and every one before, so that
// skipping can pass over them and stop at the first new one. Lines are kept as 64-bit
// digests of their text as the scenario writes it; once kCapacity are known, the
// oldest make room for new ones, so the file never grows without bound.
//
// The file is "KVRL", a little-endian 32-bit count, then the digests (8 bytes each,
// oldest first). A file that is not that shape is taken as no lines read.
class ReadLineMemory {
  public:
    static constexpr std::size_t kCapacity = 100'000;

    static std::uint64_t Digest(std::string_view line);

    bool IsRead(std::string_view line) const;
    void MarkRead(std::string_view line);
    std::size_t Count() const { return order_.size(); }
    // Whether lines were marked since the last Load or Save.
    bool Changed() const { return changed_; }

    // Replaces what is known by the file's lines; a missing or damaged file gives none.
    void Load(const std::filesystem::path& file);
    // For a file that was there but could not be read at the last Load (not a regular
    // file, no permission): the errno of the failure (0 for one that is not a regular
    // file); else nothing. Such a file is never written over.
    std::optional<int> Unreadable() const { return unreadable_; }
    // Writes the file atomically: a failed write leaves the old one whole. After a Load
    // that could not read the file, writes nothing and answers true.
    bool Save(const std::filesystem::path& file);

  private:
    void Add(std::uint64_t digest);

    std::deque<std::uint64_t> order_;  // oldest first
    std::unordered_set<std::uint64_t> known_;
    bool changed_ = false;
    std::optional<int> unreadable_;
};
