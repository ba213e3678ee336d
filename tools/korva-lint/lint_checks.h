// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// Joins the tool's driver to the rules it applies. LintChecks() hands out a table of names,
// descriptions and function pointers, which RunLintTool walks either to list the checks or to run
// them. Each run function gets the same read-only data set and reports into one shared
// ProblemSink, whose count decides the exit status. A check left out of the table is therefore
// neither listed nor run.
class DataSet;
class ProblemSink;

// One rule the data set must keep for the game to read it as meant.
struct LintCheck {
    std::string_view name;
    std::string_view description;
    void (*run)(const DataSet& data, ProblemSink& problems);
};

// Every check, in the order they run and are listed.
std::span<const LintCheck> LintChecks();

// The checks themselves, grouped by what they read.
// archive_checks.cpp
void CheckArchives(const DataSet& data, ProblemSink& problems);
void CheckPictureEntries(const DataSet& data, ProblemSink& problems);
void CheckObjectTexts(const DataSet& data, ProblemSink& problems);
void CheckNameTable(const DataSet& data, ProblemSink& problems);
void CheckAvailability(const DataSet& data, ProblemSink& problems);
// script_structure_checks.cpp
void CheckScriptLines(const DataSet& data, ProblemSink& problems);
void CheckDayPart(const DataSet& data, ProblemSink& problems);
void CheckRecordSection(const DataSet& data, ProblemSink& problems);
void CheckFortuneSections(const DataSet& data, ProblemSink& problems);
void CheckStorySections(const DataSet& data, ProblemSink& problems);
void CheckTables(const DataSet& data, ProblemSink& problems);
// condition_checks.cpp
void CheckConditions(const DataSet& data, ProblemSink& problems);
// script_flow_checks.cpp
void CheckSegments(const DataSet& data, ProblemSink& problems);
void CheckSegmentEnds(const DataSet& data, ProblemSink& problems);
// A caption may hold (270 - 48) / 7 = 31 bytes after its two-byte mark, so a line of 33 bytes
// passes and one of 34 is reported.
void CheckTopicCaptions(const DataSet& data, ProblemSink& problems);
void CheckLabels(const DataSet& data, ProblemSink& problems);
// Only jumps to a label at or above their own line count; a branch is tried with each answer code
// it can meet.
void CheckLabelLoops(const DataSet& data, ProblemSink& problems);
void CheckSpeakers(const DataSet& data, ProblemSink& problems);
// 4 rows of 40 bytes make 160: a line of 161 bytes is reported.
void CheckTextRows(const DataSet& data, ProblemSink& problems);
// day_plan_checks.cpp
void CheckMeetingsLeft(const DataSet& data, ProblemSink& problems);
void CheckMeetingTimeChanges(const DataSet& data, ProblemSink& problems);
void CheckDateTickets(const DataSet& data, ProblemSink& problems);
// program_picture_checks.cpp
void CheckProgramPictures(const DataSet& data, ProblemSink& problems);
// reference_checks.cpp
void CheckEventPictures(const DataSet& data, ProblemSink& problems);
// The last three characters of the name pick the text: OBJCG000 needs OBJTX000.sin.
void CheckObjects(const DataSet& data, ProblemSink& problems);
void CheckMapPositions(const DataSet& data, ProblemSink& problems);
void CheckMusic(const DataSet& data, ProblemSink& problems);
void CheckVoices(const DataSet& data, ProblemSink& problems);
