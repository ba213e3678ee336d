// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Builds bind archives as the reader expects them: entries indexed in the order given,
// data stored in the same order. Shared by the content tools and the tests.
struct BindWriterEntry {
    std::string name;  // at most 15 bytes (CP932 or ASCII)
    std::vector<std::uint8_t> data;
};

// The whole archive as bytes; with swapNibbles every data byte is stored with its two
// 4-bit halves exchanged and the header says so. Empty when a name is longer than 15
// bytes or the archive would not fit 32-bit offsets.
std::vector<std::uint8_t> BuildBindArchive(const std::vector<BindWriterEntry>& entries,
                                           bool swapNibbles);

// Builds the archive and writes it to path through an atomic replace; false (and no
// file changed) when the archive cannot be built or written.
bool WriteBindArchive(const std::filesystem::path& path,
                      const std::vector<BindWriterEntry>& entries, bool swapNibbles);
