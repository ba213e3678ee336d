// Checks of where the scripts go: the segments they start, the labels they jump to and
// the speakers of their face lines.
#include <algorithm>

#include "lint_checks.h"
#include "lint_words.h"
#include "problem_sink.h"
#include "resources/text_utils.h"
#include "script_walk.h"

namespace {

using namespace lint_words;
namespace words = script_words;

// The answer codes "□ＢＲＡ" can append to its label, by the command that set the code
// last; any other setter (a comparison, a question, a date check) can give all three.
struct AnswerSetter {
    std::string_view keyword;
    std::array<bool, 3> gives;  // "00", "01", "02"
};
constexpr std::array<std::string_view, 3> kAnswerCodes = {"00", "01", "02"};
constexpr std::array<bool, 3> kAnyAnswer = {true, true, true};
constexpr std::array kNarrowAnswerSetters = {
    AnswerSetter{kSurnameTest, {true, false, true}},
    AnswerSetter{kAlwaysSecond, {false, false, true}},
};
constexpr std::array<std::string_view, 7> kAnswerSetters = {
    kCompareAffection, kTimeSlotAnswer, kQuestion,    kDateCheck,
    kPreviousDay,      kSurnameTest,    kAlwaysSecond};

// The codes a branch can meet: those of the last setter above it in its segment.
std::array<bool, 3> PossibleAnswers(const DayScript& script, std::size_t branch) {
    for (std::size_t i = branch; i-- > script.FirstScriptLine();) {
        const ScriptLine& line = script.Lines()[i];
        if (ContainsWord(line.text, words::kSegmentHeaderStart)) break;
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

bool AnyDayPartLine(const DayScript& script, auto&& matches) {
    return std::ranges::any_of(script.ScriptLines(),
                               [&](const ScriptLine& line) { return matches(line.text); });
}

bool HasSegment(const DayScript& script, std::string_view name) {
    const std::string header = std::string(words::kSegmentHeaderStart) + std::string(name) +
                               std::string(words::kSegmentHeaderEnd);
    return AnyDayPartLine(script,
                          [&](std::string_view text) { return ContainsWord(text, header); });
}

// A label line matches when its label text contains the label, the way the jump finds it.
bool HasLabel(const DayScript& script, std::string_view label) {
    return AnyDayPartLine(script, [&](std::string_view text) {
        return ContainsWord(text, words::kLabelLine) &&
               ContainsWord(TextAfterSeparator(text), label);
    });
}

bool IsSegmentHeader(std::string_view text) {
    return ContainsWord(text, words::kSegmentHeaderStart);
}

}  // namespace

void CheckSegments(const DataSet& data, ProblemSink& problems) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        if (!IsCommand(line, words::kSegmentLine) && !IsCommand(line, words::kTableLine)) return;
        if (script.InRecordSection(i)) return;  // its values are diary texts
        const std::string_view section = script.SectionOf(i);
        if (section.empty()) return;  // no section runs it
        ScriptArguments args;
        SplitArguments(line.text, args);
        // Topics and ways of leaving offer three segments; ＦＡＬＳＥ names one there too.
        const bool choices = section == kTopicSection || section == kLeaveSection;
        const std::size_t named = choices ? 3 : 1;
        if (!choices && ContainsWord(args[0], kFalse)) return;
        const std::string location = data.ScriptLocation(script);
        for (std::size_t a = 0; a < named; ++a) {
            if (args[a].empty()) {
                problems.Report(location, line.number,
                                choices ? "three segment names are needed in " + Shown(section)
                                        : std::string("line names no segment"));
                return;
            }
            if (!HasSegment(script, args[a])) {
                problems.Report(location, line.number, "segment " + Shown(args[a]) + " not found");
            }
        }
    });
}

void CheckLabels(const DataSet& data, ProblemSink& problems) {
    ForEachDayPartLine(data, [&](const DayScript& script, std::size_t i) {
        const ScriptLine& line = script.Lines()[i];
        const bool branch = IsCommand(line, kBranch);
        if (!branch && !IsCommand(line, kSkip)) return;
        ScriptArguments args;
        SplitArguments(line.text, args);
        const std::string location = data.ScriptLocation(script);
        if (args[0].empty()) {
            problems.Report(location, line.number, "line names no label");
            return;
        }
        const auto require = [&](const std::string& label) {
            if (!HasLabel(script, label)) {
                problems.Report(location, line.number, "label " + Shown(label) + " not found");
            }
        };
        if (!branch) {
            require(args[0]);
            return;
        }
        const std::array<bool, 3> possible = PossibleAnswers(script, i);
        for (std::size_t code = 0; code < kAnswerCodes.size(); ++code) {
            if (possible[code]) require(args[0] + std::string(kAnswerCodes[code]));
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
