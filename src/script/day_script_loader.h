// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CBindFile;
class CPictDoc;
class ConditionEvaluator;
class MessageReporter;

// The scenario entry of a character's script of a day: "SC" + two-digit character +
// the day's name + ".sin", for example "SC030601.sin".
std::string DayScriptEntryName(int character, int day);

// Loads each character's script of the day from the scenario archive: the entry's day
// part becomes the character's line list, and its record section sets the character's
// diary text of the day.
class DayScriptLoader {
  public:
    // At most this much of an entry is read; the rest is cut off.
    static constexpr std::size_t kBufferSize = 40000;

    // reporter may be null (silent); all references must outlive the loader.
    DayScriptLoader(CPictDoc& doc, const CBindFile& scenarioArchive,
                    const ConditionEvaluator& conditions, MessageReporter* reporter)
        : doc_(doc), scenarios_(scenarioArchive), conditions_(conditions), reporter_(reporter) {}

    // Loads "SC" + character + the day's name + ".sin" into the character's script
    // lines, which the caller has emptied, and evaluates its record section. True when
    // the day part was found.
    bool LoadDayScript(int character, int day);
    // Evaluates the record section found in data and stores its value as the
    // character's day text of that day; without a record section the text is unchanged.
    void LoadDayText(int character, int day, std::string_view data);

  private:
    CPictDoc& doc_;
    const CBindFile& scenarios_;
    const ConditionEvaluator& conditions_;
    MessageReporter* reporter_;
};
