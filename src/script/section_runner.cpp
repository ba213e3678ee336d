// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/section_runner.h"

#include <cstdint>

#include "script/condition_evaluator.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/pict_doc.h"

namespace {

// Runs one section line: a segment line starts its segment directly, while a check line opens a
// table whose checks build an index that picks the row to start. The table code moves two shared
// cursors, curLine for the line read last and resumeLine for where reading can go on after the
// table. A result of 1 means a segment started.
const LineList kNoLines;

int StartSegmentOf(SegmentStarter& starter, const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    return starter.StartSegment(arguments) == 0 ? 0 : 1;
}

}  // namespace

int SectionRunner::RunSectionLine(const std::string& line) {
    const std::string_view keyword = KeywordOf(line);
    if (keyword == script_words::kSegmentLine) return StartSegmentOf(starter_, line);
    if (keyword == script_words::kCheckLine) return RunTable(line);
    return 0;
}

bool SectionRunner::ReadNextLine(std::string& line) {
    const int c = doc_.currentCharacter;
    const LineList& lines = c >= 0 && c < kCharacterCount
                                ? doc_.characters[static_cast<std::size_t>(c)].scriptLines
                                : kNoLines;
    // The loops below ignore a failed read, so no old keyword may remain to keep them going.
    line.clear();
    return NextLine(lines, cursors_.curLine, line);
}

int SectionRunner::RunTable(const std::string& firstCheck) {
    TableIndex index;
    std::string line = firstCheck;
    while (ContainsWord(line, script_words::kCheckLine)) {
        cursors_.resumeLine = cursors_.curLine;
        index.Add(conditions_.EvaluateCheck(line));
        ReadNextLine(line);
    }
    // The first row is already in line, so index 0 skips nothing and index 2 picks the third row.
    for (std::uint64_t skipped = 0; skipped < index.Value(); ++skipped) {
        if (!ReadNextLine(line)) break;
    }

    if (!ContainsWord(line, script_words::kTableLine)) {
        // The index reached past the table: nothing starts and the section goes on
        // after the table rather than somewhere beyond it.
        SkipRestOfTable();
        cursors_.curLine = cursors_.resumeLine;
        return 0;
    }
    // On 0 curLine stays on the picked row; RunSectionLine passes over any rows left.
    if (StartSegmentOf(starter_, line) == 0) return 0;
    SkipRestOfTable();
    return 1;
}

void SectionRunner::SkipRestOfTable() {
    const LinePosition picked = cursors_.curLine;
    cursors_.curLine = cursors_.resumeLine;
    std::string line;
    do {
        // Saved before the read, so with rows 6 to 8 it ends on 8 and the next read gives 9.
        cursors_.resumeLine = cursors_.curLine;
        ReadNextLine(line);
    } while (ContainsWord(line, script_words::kTableLine));
    cursors_.curLine = picked;
}
