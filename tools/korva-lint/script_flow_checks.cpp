// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of where the scripts go: the segments they start, the labels they jump to and
// the speakers of their face lines.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lint_checks.h"
#include "problem_sink.h"
#include "script/script_arguments.h"
#include "script/script_words.h"
#include "script_walk.h"

namespace {

namespace words = script_words;

bool IsSegmentHeader(std::string_view text) {
    return ContainsWord(text, words::kSegmentHeaderStart);
}

// The answer codes "□ＢＲＡ" can append to its label, by the command that set the code
// last; any other setter (a comparison, a question, a date check) can give all three.
struct AnswerSetter {
    std::string_view keyword;
    std::array<bool, 3> gives;  // "00", "01", "02"
};
constexpr std::array<std::string_view, 3> kAnswerCodes = {"00", "01", "02"};
constexpr std::array<bool, 3> kAnyAnswer = {true, true, true};
constexpr std::array kNarrowAnswerSetters = {
    AnswerSetter{words::kSurnameTest, {true, false, true}},
    AnswerSetter{words::kAlwaysSecond, {false, false, true}},
};
constexpr std::array<std::string_view, 7> kAnswerSetters = {
    words::kCompareAffection, words::kTimeSlotAnswer, words::kQuestion,    words::kDateCheck,
    words::kPreviousDay,      words::kSurnameTest,    words::kAlwaysSecond};

// The codes a branch can meet: those of the last setter above it in its segment.
std::array<bool, 3> PossibleAnswers(const DayScript& script, std::size_t branch) {
    for (std::size_t i = branch; i-- > script.FirstScriptLine();) {
        const ScriptLine& line = script.Lines()[i];
        if (IsSegmentHeader(line.text)) break;
        const std::string_view keyword = KeywordOf(line.text);
        if (std::find(kAnswerSetters.begin(), kAnswerSetters.end(), keyword) ==
            kAnswerSetters.end()) {
            continue;
        }
        for (const AnswerSetter& setter : kNarrowAnswerSetters) {
            if (keyword == setter.keyword) return setter.gives;
        }
        return kAnyAnswer;
    }
    return kAnyAnswer;
}

// The section that starts the segments line i names; empty when it starts none: not a
// value line, a diary text of the record section, or before every section.
std::string_view SectionStartingSegments(const DayScript& script, std::size_t i) {
    const ScriptLine& line = script.Lines()[i];
    if (!IsCommand(line, words::kSegmentLine) && !IsCommand(line, words::kTableLine)) return {};
    if (script.InRecordSection(i)) return {};
    return script.SectionOf(i);
}

// Topics and ways of leaving offer this many segments to choose from.
constexpr std::size_t kChoiceSegments = 3;

// The top window drops a caption's first two bytes (its bullet) and draws the rest from
// x 48 to its row's end at 270, 7 pixels a byte.
constexpr std::size_t kCaptionMarkBytes = 2;
constexpr std::size_t kCaptionBytes = (270 - 48) / 7;

// What is wrong with the caption of a topic segment whose header is line header; empty
// when nothing is. The caption is the first line after the header that is no comment.
std::string CaptionFault(const DayScript& script, std::size_t header) {
    const std::vector<ScriptLine>& lines = script.Lines();
    std::size_t caption = header + 1;
    while (caption < lines.size() && IsCommand(lines[caption], words::kComment)) ++caption;
    if (caption == lines.size()) return "has no caption line";
    const std::string& text = lines[caption].text;
    if (text.starts_with(words::kCommandMark) || IsSegmentHeader(text)) {
        return "has no caption line: line " + std::to_string(lines[caption].number) +
               " is taken for it and never run";
    }
    if (text.empty() || !platform::isCp932LeadByte(text.front())) {
        return "caption on line " + std::to_string(lines[caption].number) +
               " does not begin with a full-width mark; its first two bytes are dropped";
    }
    if (text.size() - kCaptionMarkBytes > kCaptionBytes) {
        return "caption on line " + std::to_string(lines[caption].number) + " holds " +
               std::to_string(text.size() - kCaptionMarkBytes) +
               " bytes after its mark; the top window shows " + std::to_string(kCaptionBytes);
    }
    return {};
}

// The labels a jump line can go to: a skip's label, or a branch's label with each
// answer code the branch can meet.
std::vector<std::string> JumpTargets(const DayScript& script, std::size_t jump,
                                     const ScriptArguments& args) {
    if (!IsCommand(script.Lines()[jump], words::kBranch)) return {args[0]};
    std::vector<std::string> labels;
    const std::array<bool, 3> possible = PossibleAnswers(script, jump);
    for (std::size_t code = 0; code < kAnswerCodes.size(); ++code) {
        if (possible[code]) labels.push_back(args[0] + std::string(kAnswerCodes[code]));
    }
    return labels;
}

// Calls visit(script, index, args) for every □ＢＲＡ and □ＳＫＰ line of a day part, with
// its arguments split as the interpreter splits them.
template <typename Visit>
void ForEachJump(const DataSet& data, Visit visit) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (!IsCommand(line, words::kBranch) && !IsCommand(line, words::kSkip)) return;
        ScriptArguments args;
        SplitArguments(line.text, args);
        visit(script, i, args);
    });
}

// Commands after which a run of lines may not come round the same way again: they wait
// for the player or a sound, end the segment or jump elsewhere.
constexpr std::array<std::string_view, 11> kLoopBreakers = {words::kExit,
                                                            words::kBranch,
                                                            words::kSkip,
                                                            words::kQuestion,
                                                            words::kDate,
                                                            words::kAfternoon,
                                                            words::kEvening,
                                                            words::kMidnight,
                                                            words::kEveningKeepingMusic,
                                                            words::kMidnightKeepingMusic,
                                                            words::kVoice};

// Whether the interpreter, stepping from line first to line last, neither shows text nor
// waits nor leaves; for a branch, nor sets a new answer code, so that it is taken again.
bool GoesStraightThrough(const DayScript& script, std::size_t first, std::size_t last,
                         bool branch) {
    // The interpreter steps over lines of one double-byte character or less.
    constexpr std::size_t kLongestSkipped = 2;
    for (std::size_t i = first; i < last; ++i) {
        const std::string& text = script.Lines()[i].text;
        if (text.starts_with(words::kFaceMark)) continue;
        if (!text.starts_with(words::kCommandMark)) {
            if (text.size() > kLongestSkipped) return false;
            continue;
        }
        const std::string_view keyword = KeywordOf(text);
        const auto breaks = [&](const auto& keywords) {
            return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
        };
        if (breaks(kLoopBreakers) || (branch && breaks(kAnswerSetters))) return false;
    }
    return true;
}

}  // namespace

void CheckSegments(const DataSet& data, ProblemSink& problems) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        const std::string_view section = SectionStartingSegments(script, i);
        if (section.empty()) return;
        ScriptArguments args;
        SplitArguments(line.text, args);
        // Topics and ways of leaving offer three segments; ＦＡＬＳＥ names one there too.
        const bool choices = section == words::kTopicSection || section == words::kLeaveSection;
        const std::size_t named = choices ? kChoiceSegments : 1;
        if (!choices && ContainsWord(args[0], words::kFalse)) return;
        const std::string location = data.ScriptLocation(script);
        for (std::size_t a = 0; a < named; ++a) {
            if (args[a].empty()) {
                problems.Report(location, line.number,
                                choices ? "three segment names are needed in " + Shown(section)
                                        : std::string("line names no segment"));
                return;
            }
            if (!SegmentHeader(script, args[a])) {
                problems.Report(location, line.number, "segment " + Shown(args[a]) + " not found");
            }
        }
    });
}

void CheckSegmentEnds(const DataSet& data, ProblemSink& problems) {
    for (const DayScript& script : data.DayScripts()) {
        const std::vector<ScriptLine>& lines = script.Lines();
        std::optional<std::size_t> open;  // the header of a segment not yet ended
        const auto report = [&](std::string_view what) {
            problems.Report(data.ScriptLocation(script), lines[*open].number,
                            "segment has no □ＥＸＴ before " + std::string(what) +
                                ": the script reads on into it");
        };
        for (std::size_t i = script.FirstScriptLine(); i < lines.size(); ++i) {
            if (IsSegmentHeader(lines[i].text)) {
                if (open) report("the next segment on line " + std::to_string(lines[i].number));
                open = i;
            } else if (IsCommand(lines[i], words::kExit)) {
                open.reset();
            }
        }
        if (open) report("the end of the script");
    }
}

void CheckTopicCaptions(const DataSet& data, ProblemSink& problems) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        if (SectionStartingSegments(script, i) != words::kTopicSection) return;
        const ScriptLine& line = script.Lines()[i];
        ScriptArguments args;
        SplitArguments(line.text, args);
        for (std::size_t a = 0; a < kChoiceSegments; ++a) {
            const std::optional<std::size_t> header = SegmentHeader(script, args[a]);
            if (args[a].empty() || !header) continue;  // reported by the segment check
            if (const std::string fault = CaptionFault(script, *header); !fault.empty()) {
                problems.Report(data.ScriptLocation(script), line.number,
                                "topic " + Shown(args[a]) + " " + fault);
            }
        }
    });
}

void CheckLabels(const DataSet& data, ProblemSink& problems) {
    ForEachJump(data, [&](const DayScript& script, std::size_t i, const ScriptArguments& args) {
        const ScriptLine& line = script.Lines()[i];
        const std::string location = data.ScriptLocation(script);
        if (args[0].empty()) {
            problems.Report(location, line.number, "line names no label");
            return;
        }
        const auto require = [&](const std::string& label) {
            if (!LabelLine(script, label)) {
                problems.Report(location, line.number, "label " + Shown(label) + " not found");
            }
        };
        for (const std::string& label : JumpTargets(script, i, args)) require(label);
    });
}

void CheckLabelLoops(const DataSet& data, ProblemSink& problems) {
    ForEachJump(data, [&](const DayScript& script, std::size_t i, const ScriptArguments& args) {
        const ScriptLine& line = script.Lines()[i];
        const bool branch = IsCommand(line, words::kBranch);
        if (args[0].empty()) return;  // reported by the label check
        for (const std::string& label : JumpTargets(script, i, args)) {
            const std::optional<std::size_t> target = LabelLine(script, label);
            if (!target || *target > i || !GoesStraightThrough(script, *target + 1, i, branch))
                continue;
            problems.Report(data.ScriptLocation(script), line.number,
                            "jump back to label " + Shown(label) + " on line " +
                                std::to_string(script.Lines()[*target].number) +
                                " goes round for ever: nothing between shows text or waits "
                                "(the game ends the segment there)");
        }
    });
}

void CheckSpeakers(const DataSet& data, ProblemSink& problems) {
    const NameTable::Names& names = data.Names().CharacterNames();
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (!line.text.starts_with(words::kFaceMark) || IsSegmentHeader(line.text)) return;
        const std::string location = data.ScriptLocation(script);
        const std::string_view rest = std::string_view(line.text).substr(words::kFaceMark.size());
        const std::size_t nameEnd = FindWord(rest, words::kFaceNameEnd);
        if (nameEnd == std::string_view::npos) {
            problems.Report(location, line.number,
                            "face line has no " + Shown(words::kFaceNameEnd) + " after the name");
            return;
        }
        const std::string_view speaker = rest.substr(0, nameEnd);
        if (std::find(names.begin(), names.end(), speaker) == names.end()) {
            problems.Report(location, line.number,
                            "speaker " + Shown(speaker) + " is not in the name table");
        }
    });
}

void CheckTextRows(const DataSet& data, ProblemSink& problems) {
    // The message window wraps a text line into rows of 40 bytes and shows four of them;
    // the rest of a longer line is never seen.
    constexpr std::size_t kBytesPerRow = 40;
    constexpr std::size_t kShownRows = 4;
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (line.text.starts_with(words::kCommandMark) || line.text.starts_with(words::kFaceMark))
            return;
        if (line.text.size() > kBytesPerRow * kShownRows) {
            problems.Report(data.ScriptLocation(script), line.number,
                            "text line of " + std::to_string(line.text.size()) +
                                " bytes runs past the message window's " +
                                std::to_string(kShownRows) + " rows of " +
                                std::to_string(kBytesPerRow) + " bytes");
        }
    });
}
