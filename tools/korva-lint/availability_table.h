// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The scenario's "OutIn.sin" as the select window reads it: a heading line, then one
// line per character holding one two-byte mark per day ("○" free, "●" busy, anything
// else absent). Only the first 1024 bytes are read.
class AvailabilityTable {
  public:
    static constexpr std::string_view kEntryName = "OutIn.sin";
    static constexpr std::size_t kReadBytes = 1024;

    struct Problem {
        int line = 0;  // 0 for the file as a whole
        std::string message;
    };

    // No data: every character is absent every day.
    AvailabilityTable() = default;
    explicit AvailabilityTable(std::string_view data);

    bool IsFree(int character, int day) const;
    // The entry line of the character, or 0 when it was not read.
    int LineOf(int character) const { return lineNumbers_[static_cast<std::size_t>(character)]; }
    const std::vector<Problem>& Problems() const { return problems_; }

  private:
    std::array<std::string, 12> marks_;
    std::array<int, 12> lineNumbers_{};
    std::vector<Problem> problems_;
};
