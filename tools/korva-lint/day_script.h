// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One line of an entry, as found between line feeds.
struct ScriptLine {
    int number = 0;          // 1-based within the entry
    std::size_t offset = 0;  // of its first byte within the entry
    std::size_t size = 0;    // bytes up to and including its LF (or to the end of the data)
    std::string text;        // without its CR LF or LF
    bool endsWithCrLf = false;
    bool endsWithLf = false;
};

// Splits text into lines the way the game's line reader steps through it: a
// double-byte character is taken whole, so its trail byte never ends a line.
std::vector<ScriptLine> SplitScriptLines(std::string_view data);

// A character's script entry of one day, as far as the loader reads it, with the
// places of its parts: the record section and the day part with its story sections.
class DayScript {
  public:
    static constexpr std::size_t kLoadedBytes = 40000;

    DayScript(int character, int day, std::string entryName, std::string_view data);

    int Character() const { return character_; }
    int Day() const { return day_; }
    const std::string& EntryName() const { return entryName_; }
    std::size_t FullSize() const { return fullSize_; }
    // The bytes the loader keeps and their lines.
    std::string_view Loaded() const { return loaded_; }
    const std::vector<ScriptLine>& Lines() const { return lines_; }

    // Index of the day part's marker line; none when the loader finds no day part (a
    // marker on the very last line is not found).
    std::optional<std::size_t> DayPartStart() const { return dayPartStart_; }
    // First line of the record section and the line that closes it.
    std::optional<std::size_t> RecordStart() const { return recordStart_; }
    std::optional<std::size_t> RecordEnd() const { return recordEnd_; }
    bool InRecordSection(std::size_t index) const;

    // Index of the first day part line equal to marker after line from, as the day
    // flow's positioning walks; none when the walk reaches the end.
    std::optional<std::size_t> FindMarker(std::string_view marker, std::size_t from) const;
    std::optional<std::size_t> FindMarker(std::string_view marker) const;
    // The section marker the day part line stands under (empty before the first one).
    std::string_view SectionOf(std::size_t index) const;
    // The day part lines a script reaches: everything after the marker line.
    std::size_t FirstScriptLine() const {
        return dayPartStart_ ? *dayPartStart_ + 1 : lines_.size();
    }
    std::span<const ScriptLine> ScriptLines() const {
        return std::span(lines_).subspan(FirstScriptLine());
    }

  private:
    int character_;
    int day_;
    std::string entryName_;
    std::size_t fullSize_;
    std::string loaded_;
    std::vector<ScriptLine> lines_;
    std::optional<std::size_t> dayPartStart_;
    std::optional<std::size_t> recordStart_;
    std::optional<std::size_t> recordEnd_;
};
