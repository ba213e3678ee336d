#pragma once

#include <string>
#include <string_view>

#include "data_set.h"
#include "platform/gfx/cp932.h"
#include "resources/text_utils.h"
#include "script/script_text.h"

// Small helpers the script checks share.

// Game text as it is shown in a problem.
inline std::string Shown(std::string_view cp932) {
    return platform::cp932ToUtf8(cp932);
}

inline bool IsCommand(const ScriptLine& line, std::string_view keyword) {
    return KeywordOf(line.text) == keyword;
}

// Calls visit(script, index) for every line of every day part that a script can reach:
// the lines after the day part's marker line.
template <typename Visit>
void ForEachDayPartLine(const DataSet& data, Visit visit) {
    for (const DayScript& script : data.DayScripts()) {
        for (std::size_t i = script.FirstScriptLine(); i < script.Lines().size(); ++i) {
            visit(script, i);
        }
    }
}

// Calls visit(script, line, args) for every reachable line of the command `keyword`,
// with its arguments split as the interpreter splits them.
template <typename Visit>
void ForEachCommand(const DataSet& data, std::string_view keyword, Visit visit) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (!IsCommand(line, keyword)) return;
        ScriptArguments args;
        SplitArguments(line.text, args);
        visit(script, line, args);
    });
}
