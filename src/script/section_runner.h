// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "script/script_host.h"

class CPictDoc;
class ConditionEvaluator;

// The day flow's handling of one line of a story section of the current character's
// script: "□ＡＢＳ" starts the segment it names, a table of "□ＣＨＫ" conditions and
// "□ＴＢＬ" lines starts the entry the failing conditions pick, anything else is
// passed over.
class SectionRunner {
  public:
    SectionRunner(const CPictDoc& doc, const ConditionEvaluator& conditions,
                  SegmentStarter& starter, FlowCursors& cursors)
        : doc_(doc), conditions_(conditions), starter_(starter), cursors_(cursors) {}

    // The day flow has read line at cursors.curLine and set resumeLine to it. 0: go on
    // with the next line; 1: something was started, wait for the flow to advance.
    // After a table the cursors are placed so that the section goes on after its last
    // "□ＴＢＬ" line: at once when nothing was started, or when the segment ends.
    int RunSectionLine(const std::string& line);

  private:
    int RunTable(const std::string& firstCheck);
    // Reads the next line at curLine; false, with an empty line, at the end of the list.
    bool ReadNextLine(std::string& line);
    // Leaves resumeLine on the table's last line, curLine where it was.
    void SkipRestOfTable();

    const CPictDoc& doc_;
    const ConditionEvaluator& conditions_;
    SegmentStarter& starter_;
    FlowCursors& cursors_;
};
