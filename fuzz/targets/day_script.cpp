// SPDX-License-Identifier: GPL-3.0-or-later
// A character's day script from any bytes, played as the day flow plays it against a
// real game state with fakes for the windows: loaded from the scenario archive (its
// record section sets the diary text), its fortunes extracted, each story section
// walked by the section runner, every segment a section line starts run through the
// interpreter, and the whole day part run once as one segment. The player answers
// every wait at once, picking the answers in turn.
//
// The day is the input's length modulo 28, so the date commands see every week.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/bind_file.h"
#include "resources/name_table.h"
#include "script/condition_evaluator.h"
#include "script/day_script_loader.h"
#include "script/fortune_lines.h"
#include "script/game_messages.h"
#include "script/line_search.h"
#include "script/recording_host.h"
#include "script/script_interpreter.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "script/section_runner.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "support/fuzz_support.h"

namespace {

namespace words = script_words;

constexpr int kCharacter = 3;
// Segments may loop through their labels for ever, as a scenario can be written to;
// the player gives up after this many steps.
constexpr int kStepBudget = 2000;
constexpr std::array<std::string_view, 3> kAnswers = {"00", "01", "02"};

// A story section and the line it ends at (the monologues end at an empty line).
struct Section {
    std::string_view marker;
    std::string_view end;
};
const std::array<Section, 8> kSections = {{
    {words::kMorningSection, words::kMainSection},
    {words::kMainSection, words::kTopicSection},
    {words::kTopicSection, words::kLeaveSection},
    {words::kLeaveSection, words::kLaterSection},
    {words::kLaterSection, words::kSameDaySection},
    {words::kSameDaySection, words::kDoorbellSection},
    {words::kDoorbellSection, words::kMonologueSection},
    {words::kMonologueSection, {}},
}};

// Flags of earlier days, so that conditions hold for some characters and not others.
void GiveHistory(CPictDoc& doc) {
    constexpr std::array<std::int32_t, 5> kFlags = {0x80, 0x40, 0x08, 0x02, 0x01};
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < doc.dayIndex; ++d) {
            if ((c + d) % 3 != 0)
                doc.SetDayFlag(kFlags[static_cast<std::size_t>(c + d) % kFlags.size()], c, d);
        }
        doc.characters[static_cast<std::size_t>(c)].affection = 5 * c;
    }
}

class DayPlay final : public SegmentStarter {
  public:
    DayPlay(const CBindFile& archive, int day) : archive_(archive) {
        doc_.SetUpForPlayer("", "");
        doc_.dayIndex = day;
        doc_.currentCharacter = kCharacter;
        SetTimeSlot(doc_, day % 4);
        GiveHistory(doc_);
    }

    void Play() {
        LineList fortunes;
        BuildFortuneLines(archive_, kCharacter, fortunes);
        if (fortunes.size() > static_cast<std::size_t>(kDayCount))
            fuzz::Fail("more fortunes than days");
        if (!loader_.LoadDayScript(kCharacter, doc_.dayIndex)) return;
        for (const Section& section : kSections) WalkSection(section);
        RunSegment(kFirstLine);
    }

    // A section line asks for a segment: it runs as the day flow starts it.
    int StartSegment(const ScriptArguments& arguments) override {
        if (ContainsWord(arguments[0], words::kFalse)) return 0;
        LinePosition header = kFirstLine;
        if (!PositionAtSegment(Lines(), arguments[0], header)) {
            cursors_.curLine = cursors_.resumeLine;
            return 0;
        }
        cursors_.curLine = header;
        RunSegment(header);
        return 1;
    }

  private:
    LineList& Lines() { return doc_.characters[kCharacter].scriptLines; }

    void WalkSection(const Section& section) {
        cursors_ = {};
        PositionAtMarker(Lines(), section.marker, cursors_.curLine);
        // Every line moves the walk on, so a section cannot take more lines than the list
        // has, however its tables and segments place the cursors.
        const std::size_t budget = Lines().size() + 1;
        std::string line;
        for (std::size_t read = 0; NextLine(Lines(), cursors_.curLine, line); ++read) {
            if (read > budget) fuzz::Fail("a section walk does not end");
            if (section.end.empty() ? line.empty() : line == section.end) return;
            cursors_.resumeLine = cursors_.curLine;
            runner_.RunSectionLine(line);
        }
    }

    // Steps the segment after position, delivering the resume messages the steps post
    // and answering every wait, until it hands back to the day flow.
    void RunSegment(LinePosition position) {
        interpreter_.Start(Lines(), position);
        interpreter_.SetAdvanceReady(true);
        window_.pendingResumes = 1;
        const std::string handBack = PostedToView(WM_ADVANCE_FLOW);
        int stepsWithoutWait = 0;
        for (int step = 0; step < kStepBudget; ++step) {
            if (window_.pendingResumes == 0) {
                panels_.answerCode = kAnswers[static_cast<std::size_t>(step) % kAnswers.size()];
                view_.voicePlaying = 0;
                window_.pendingResumes = 1;
                stepsWithoutWait = 0;
            }
            // The step that finds the limit passed ends the segment.
            if (++stepsWithoutWait > ScriptInterpreter::kMaxStepsWithoutWait + 1)
                fuzz::Fail("a segment steps on without text or a wait");
            --window_.pendingResumes;
            log_.clear();
            interpreter_.Step();
            if (interpreter_.ScriptPos() >= Lines().size())
                fuzz::Fail("the interpreter stands past the end of its list");
            for (const std::string& call : log_) {
                if (call == handBack) return;
            }
        }
        cursors_.curLine = cursors_.resumeLine;
    }

    const CBindFile& archive_;
    CPictDoc doc_{archive_};
    NameTable names_;
    ConditionEvaluator conditions_{doc_, names_};
    FlowCursors cursors_;
    CallLog log_;
    FakeWindow window_{log_, names_};
    FakeView view_{log_};
    FakePanels panels_{log_};
    FakeMachine machine_{log_};
    ScriptInterpreter interpreter_{doc_, names_, cursors_, {window_, view_, panels_, machine_}};
    DayScriptLoader loader_{doc_, archive_, conditions_, nullptr};
    SectionRunner runner_{doc_, conditions_, *this, cursors_};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int day = static_cast<int>(size % kDayCount);
    CBindFile archive;
    if (!archive.Open(fuzz::WriteOneEntryArchive("Seen.bid", DayScriptEntryName(kCharacter, day),
                                                 fuzz::AsText(data, size)))) {
        fuzz::Fail("the scratch archive does not open");
    }
    DayPlay(archive, day).Play();
    return 0;
}
