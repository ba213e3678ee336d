// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_interpreter.h"

#include <gtest/gtest.h>

#include <limits>

#include "recording_host.h"
#include "resources/bind_file.h"
#include "resources/name_table.h"
#include "script_fixtures.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"

namespace {

// Built with the helpers the fakes log with, so these compare equal to recorded entries.
const std::string kResume = PostedToWindow(WM_RESUME_SCRIPT);
const std::string kAdvanceFlow = PostedToView(WM_ADVANCE_FLOW);

// Joins a real interpreter, document and name table to the recording fakes. A test loads lines,
// runs them until the script waits, compares the log and, where needed, resumes. Nothing is
// delivered on its own: a resume posted by a step raises window.pendingResumes, and Run turns each
// of these into the next step.
class InterpreterTest : public ::testing::Test {
  protected:
    InterpreterTest() {
        // Expected values in the tests build on character 3 and day 10; tests that need others
        // overwrite them.
        doc.currentCharacter = 3;
        doc.dayIndex = 10;
        cursors.resumeLine = 42;  // wherever the section runner stopped
    }

    // Starts a segment at the head of the list, as the day flow does.
    void Load(std::initializer_list<std::string_view> lines) {
        script = ScriptList(lines);
        interpreter.Start(script, kFirstLine);
        // Set to true so that a test can see which commands clear it.
        interpreter.SetAdvanceReady(true);
        // One pending resume lets Run take the first step.
        window.pendingResumes = 1;
        // Cleared last, so nothing the setup logs appears in an expected sequence. The answer
        // code, the actors and the view's state survive a Load; tests that run several cases reset
        // those themselves.
        log.clear();
    }
    // Delivers the resume messages the steps post, as the message loop would.
    void Run() {
        // The limit of 200 steps turns a script that never waits into a failed test instead of a
        // hang.
        for (int steps = 0; steps < 200 && window.pendingResumes > 0; ++steps) {
            // Taken off before the step, so a resume posted during the step counts for the next
            // one.
            --window.pendingResumes;
            interpreter.Step();
        }
        // A failed ASSERT leaves just this function; the calling test goes on with its own checks.
        ASSERT_EQ(window.pendingResumes, 0) << "the script keeps stepping";
    }
    // The player's click (or a panel) resumes the script.
    void Resume() {
        // Assigned, not added: one click gives one step, and further steps come from what the
        // script posts.
        window.pendingResumes = 1;
        Run();
    }
    // Runs a one-command script and answers the answer code it leaves.
    std::string AnswerAfter(std::string_view command) {
        // The code is not cleared first. Tests that must tell "nothing written" from a written
        // code put "--" there before calling.
        Load({command});
        Run();
        return panels.answerCode;
    }
    // Fixed at character 3; it does not follow a test that changes currentCharacter.
    CharacterRecord& Current() { return doc.characters[3]; }

    // Members are constructed in the order declared, and later ones take earlier ones: the
    // document needs the archive, the window needs the log and the names, and the interpreter
    // needs all of these except the archive and the log. Keep that order when adding one.
    CBindFile scenarios;
    CPictDoc doc{scenarios};
    NameTable names;
    FlowCursors cursors;
    CallLog log;
    FakeWindow window{log, names};
    FakeView view{log};
    FakePanels panels{log};
    FakeMachine machine{log};
    ScriptInterpreter interpreter{doc, names, cursors, {window, view, panels, machine}};
    LineList script;
};

TEST_F(InterpreterTest, TextWaitsForAClickAndExitHandsBackToTheDayFlow) {
    // The empty line and the lone "ア" each just post a resume, and so does the face line once
    // shown. The text posts none, which ends the first Run. After the click the remark is passed
    // over and the exit hands back, so the last line is never shown.
    Load({"", "ア", "［春菜：笑顔］", "こんにちは", "□ＲＥＭ　メモ", "□ＥＸＴ", "届かない"});
    Run();
    EXPECT_EQ(log, (CallLog{kResume, kResume, "window.Face " + Cp932("［春菜：笑顔］"), kResume,
                            "window.Show", "window.Text " + Cp932("こんにちは")}));
    log.clear();
    Resume();
    EXPECT_EQ(log, (CallLog{kResume, kAdvanceFlow}));
    // The end of a segment copies resumeLine into curLine; 42 is the value the fixture put there.
    EXPECT_EQ(cursors.curLine, 42u);
    EXPECT_FALSE(interpreter.AdvanceReady());
}

TEST_F(InterpreterTest, RunningOffTheEndEndsTheSegment) {
    Load({"最後の行"});
    Run();
    log.clear();
    Resume();
    // No resume comes before the hand-back: the step that finds no further line ends the segment
    // itself.
    EXPECT_EQ(log, CallLog{kAdvanceFlow});
    EXPECT_EQ(cursors.curLine, 42u);
    EXPECT_FALSE(interpreter.AdvanceReady());
}

TEST_F(InterpreterTest, StepWithoutAListEndsTheSegment) {
    interpreter.Step();  // no segment was ever started
    EXPECT_EQ(log, CallLog{kAdvanceFlow});
}

TEST_F(InterpreterTest, UnknownKeywordsAndSectionLinesAreIgnored) {
    for (const char* line : {"□ＸＹＺ　1", "□ＬＢＬ　L", "□ＡＢＳ　S", "□ＴＢＬ　T", "□ＷＩＴ"}) {
        Load({line});
        // Called directly instead of through Step, so no resume is posted and an empty log means
        // the command itself called nothing.
        EXPECT_EQ(interpreter.ExecuteCommand(Cp932(line)), StepResult::Continue) << line;
        EXPECT_TRUE(log.empty()) << line;
    }
}

TEST_F(InterpreterTest, BranchJumpsToThePrefixFollowedByTheAnswerCode) {
    const struct {
        int affection;
        const char* shown;
    } cases[] = {{9, "零です"}, {10, "一です"}, {11, "二です"}};
    // Affection 9, 10 and 11 compared with 10 leave the codes 00, 01 and 02. The branch appends
    // the code to its argument "L" and looks for L00, L01 or L02.
    for (const auto& c : cases) {
        Current().affection = c.affection;
        Load({"□ＣＭＰ　10", "□ＢＲＡ　L", "□ＬＢＬ　L00", "零です", "□ＬＢＬ L01X", "一です",
              "□ＬＢＬ　L01", "一の二", "□ＬＢＬ　L02", "二です"});
        Run();
        // "L01X" contains "L01" and stands first: the first match from the top wins.
        EXPECT_EQ(log.back(), "window.Text " + Cp932(c.shown)) << c.affection;
        // A branch leaves the flag as Load set it, unlike the skip command, which clears it even
        // when its label is found.
        EXPECT_TRUE(interpreter.AdvanceReady());
    }
}

TEST_F(InterpreterTest, CompareWithAFullWidthNumberComparesZero) {
    // Full-width digits read as 0, so affection 0 is equal and gives "01". Affection 5 is above 0
    // and gives "02"; against a real 10 it would give "00".
    Current().affection = 0;
    EXPECT_EQ(AnswerAfter("□ＣＭＰ　１０"), "01");
    Current().affection = 5;
    EXPECT_EQ(AnswerAfter("□ＣＭＰ　１０"), "02");
}

TEST_F(InterpreterTest, SkipToAMissingLabelEndsTheSegment) {
    Load({"□ＳＫＰ　どこにもない", "□ＬＢＬ　別", "本文"});
    Run();
    // The skip itself still posts a resume; the step after it finds no line left and hands back.
    EXPECT_EQ(log, (CallLog{kResume, kAdvanceFlow}));
    EXPECT_FALSE(interpreter.AdvanceReady());

    Load({"□ＳＫＰ　先", "飛ばされる", "□ＬＢＬ　先", "着いた"});
    Run();
    EXPECT_EQ(log.back(), "window.Text " + Cp932("着いた"));
    EXPECT_FALSE(interpreter.AdvanceReady());
}

TEST_F(InterpreterTest, JumpsThatGoRoundWithoutTextEndTheSegment) {
    // Counts the steps made before the one that hands back, since the break comes ahead of the
    // increment.
    const auto stepsToHandBack = [&] {
        int steps = 0;
        // The bound is inclusive, so a script that never hands back returns one more than ten
        // times the limit, which is what the EXPECT_GT below relies on.
        for (; steps <= 10 * ScriptInterpreter::kMaxStepsWithoutWait; ++steps) {
            if (window.pendingResumes == 0) window.pendingResumes = 1;  // the player clicks
            --window.pendingResumes;
            // Cleared before each step, so back() can only be an entry of this step.
            log.clear();
            interpreter.Step();
            if (!log.empty() && log.back() == kAdvanceFlow) break;
        }
        return steps;
    };
    // The face line posts its own resume and so does not count as a wait; showing it each time
    // round does not keep the loop alive.
    Load({"□ＬＢＬ　上", "［春菜：笑顔］", "□ＳＫＰ　上", "届かない"});
    EXPECT_EQ(stepsToHandBack(), ScriptInterpreter::kMaxStepsWithoutWait);
    EXPECT_EQ(cursors.curLine, 42u);

    // A loop that shows text waits for the player each time round and is left alone.
    Load({"□ＬＢＬ　上", "まだ続く", "□ＳＫＰ　上"});
    EXPECT_GT(stepsToHandBack(), 10 * ScriptInterpreter::kMaxStepsWithoutWait);
}

TEST_F(InterpreterTest, TestsOfTheDayWriteTheAnswerCode) {
    const struct {
        int timeSlot;
        const char* code;
    } slots[] = {{0, "--"}, {1, "00"}, {2, "01"}, {3, "02"}, {4, "--"}};
    // Time slots 1 to 3 give 00 to 02. Slots 0 and 4 leave "--" in place, which shows that the
    // command writes nothing there.
    for (const auto& c : slots) {
        panels.answerCode = "--";
        SetTimeSlot(doc, c.timeSlot);
        EXPECT_EQ(AnswerAfter("□ＳＴＧ"), c.code) << c.timeSlot;
    }

    panels.answerCode = "--";
    EXPECT_EQ(AnswerAfter("□ＹＴＶ"), "02");
    EXPECT_EQ(AnswerAfter("□ＫＷＩ"), "00");
    // The same command gave "00" for the empty surname; a surname equal to the fixed one gives
    // "02".
    machine.surname = names.FixedSurname();
    EXPECT_EQ(AnswerAfter("□ＫＷＩ"), "02");
}

// Bit 0x40 of the previous day decides first, so 0xC0 gives "02" just as 0x40 does. Bit 0x80
// without it gives "01", and 0x3F, with neither, gives "00".
TEST_F(InterpreterTest, PreviousDayFlagsGiveTheAnswerCode) {
    const struct {
        int day;
        std::int32_t previousFlags;
        const char* code;
    } cases[] = {
        {5, 0x40, "02"}, {5, 0xC0, "02"},  {5, 0x80, "01"},
        {5, 0x3F, "00"}, {0, 0, "00"},      // day 0 has no previous day
        {1, 0x80, "01"}, {27, 0x40, "02"},  // the first and the last day with one
    };
    for (const auto& c : cases) {
        Current().dayFlags.fill(0);
        doc.dayIndex = c.day;
        // Day 0 is left out because its previous day would be index -1.
        if (c.day > 0) Current().dayFlags[static_cast<std::size_t>(c.day - 1)] = c.previousFlags;
        // If the command read today's flags instead, these bits would turn every case into "02".
        Current().dayFlags[static_cast<std::size_t>(c.day)] = 0xC0;  // today does not count
        panels.answerCode = "--";
        EXPECT_EQ(AnswerAfter("□ＰＳＴ"), c.code) << c.day << " " << c.previousFlags;
    }
}

// On day 0 the dates are days 5 and 6: day 5 booked gives "00", day 6 alone "01", neither "02". On
// day 4 with both booked the code is not written. In the later cases a booked date gives "00" and
// a free one "01": on day 27 a booking on day 26 counts, one on day 20 does not.
TEST_F(InterpreterTest, DateCheckLooksAtTheDatesOfTheWeek) {
    const struct {
        int day;
        std::vector<int> booked;
        const char* code;
    } cases[] = {
        {0, {5}, "00"}, {0, {}, "02"},    {0, {6}, "01"},   {4, {5, 6}, "--"}, {8, {6}, "00"},
        {8, {5}, "01"}, {13, {13}, "00"}, {20, {20}, "00"}, {27, {26}, "00"},  {27, {20}, "01"},
    };
    for (const auto& c : cases) {
        for (CharacterRecord& record : doc.characters) record.dayFlags.fill(0);
        // Booked for character 7 while character 3 is current, so the check must look beyond the
        // current character.
        for (int day : c.booked) doc.SetDayFlag(0x08, 7, day);
        doc.dayIndex = c.day;
        panels.answerCode = "--";
        EXPECT_EQ(AnswerAfter("□ＤＣＫ"), c.code) << "day " << c.day;
    }
}

TEST_F(InterpreterTest, QuestionsAndDateTicketsWaitForTheirPanels) {
    Load({"□ＳＬＴ　はい いいえ　たぶん", "後で"});
    Run();
    // Half-width and full-width spaces both separate the answers. No resume follows the question,
    // so the script stays here until the answer window posts one.
    EXPECT_EQ(log, CallLog{"panels.Ask " + Cp932("はい|いいえ|たぶん")});
    EXPECT_FALSE(interpreter.AdvanceReady());
    log.clear();
    Resume();  // the answer window posts the resume
    EXPECT_EQ(log.back(), "window.Text " + Cp932("後で"));
}

// Arguments 1 to 5 book days 5, 6, 13, 20 and 26 and show tickets 0 to 4. Arguments 6 and 7 book
// nothing but set the ending of the current character, kinds 1 and 2. An unknown, absent or
// full-width number still hides and updates the window, then lets the script go on.
TEST_F(InterpreterTest, DateTicketsBookDaysAndSetTheEnding) {
    const struct {
        const char* line;
        int bookedDay;  // -1: nothing booked
        int ticket;     // -1: no ticket, the script goes on
        int endingCharacter;
        int endingKind;
    } cases[] = {
        {"□ＤＴＥ　1", 5, 0, -1, 0},    {"□ＤＴＥ　2", 6, 1, -1, 0},   {"□ＤＴＥ 3", 13, 2, -1, 0},
        {"□ＤＴＥ　4", 20, 3, -1, 0},   {"□ＤＴＥ　5", 26, 4, -1, 0},  {"□ＤＴＥ　6", -1, 5, 3, 1},
        {"□ＤＴＥ　7", -1, 6, 3, 2},    {"□ＤＴＥ　9", -1, -1, -1, 0}, {"□ＤＴＥ", -1, -1, -1, 0},
        {"□ＤＴＥ　２", -1, -1, -1, 0},
    };
    for (const auto& c : cases) {
        // Bookings and the ending outlive a Load, so each case starts by removing those of the
        // case before.
        for (CharacterRecord& record : doc.characters) record.dayFlags.fill(0);
        doc.endingCharacter = -1;
        doc.endingKind = 0;
        Load({c.line});
        // Index 1 is the command, as the marker line stands at index 0.
        const StepResult result = interpreter.ExecuteCommand(script[1]);
        CallLog expected = {"window.Hide", "window.Update"};
        if (c.ticket >= 0) expected.push_back("panels.DateTicket " + std::to_string(c.ticket));
        EXPECT_EQ(log, expected) << c.line;
        EXPECT_EQ(result, c.ticket >= 0 ? StepResult::Wait : StepResult::Continue) << c.line;
        // Goes through all 28 days, so a booking on a wrong day is found as well as an absent one.
        for (int day = 0; day < 28; ++day) {
            EXPECT_EQ(doc.TestDayFlag(0x08, 3, day), day == c.bookedDay) << c.line << " " << day;
        }
        EXPECT_EQ(doc.endingCharacter, c.endingCharacter) << c.line;
        EXPECT_EQ(doc.endingKind, c.endingKind) << c.line;
    }

    // Argument 8 takes back an ending set earlier, yet shows ticket 5, the same one as argument 6.
    doc.endingCharacter = 3;
    doc.endingKind = 2;
    EXPECT_EQ(interpreter.ExecuteCommand(Cp932("□ＤＴＥ　8")), StepResult::Wait);
    EXPECT_EQ(doc.endingCharacter, -1);
    EXPECT_EQ(doc.endingKind, 0);
    EXPECT_EQ(log.back(), "panels.DateTicket 5");
}

// A saved game may hold any affection; one near the top stays there.
TEST_F(InterpreterTest, AddedAffectionStopsAtTheLargestValue) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    doc.currentCharacter = 6;
    // Adding 5 reaches the maximum exactly from the first value, would pass it by one from the
    // second, and must leave the third unchanged.
    for (const std::int32_t before : {kLargest - 5, kLargest - 4, kLargest}) {
        doc.characters[6].affection = before;
        Load({"□ＡＤＤ　5", "終"});
        Run();
        EXPECT_EQ(doc.characters[6].affection, kLargest) << "from " << before;
    }
}

TEST_F(InterpreterTest, StateCommandsChangeTheDay) {
    doc.dayIndex = 9;
    doc.currentCharacter = 6;
    Load({"□ＡＤＤ　100", "□ＳＮＧ", "□ＭＮＧ", "□ＫＴＲ", "□ＷＬＫ", "終"});
    Run();
    EXPECT_EQ(doc.characters[6].affection, 5);  // always 5, whatever the argument
    // Bits 0x01 and 0x04 of day 9 are set by this run. The second script adds 0x02 and keeps both,
    // giving 0x07.
    EXPECT_EQ(doc.characters[6].dayFlags[9], 0x05);
    EXPECT_TRUE(interpreter.specialAnnounce);
    EXPECT_EQ(doc.TimeSlot(), 3);
    EXPECT_EQ(doc.PendingCharacter(), 6);

    // Slot and pending character go back to other values, so the checks below show that this
    // command moves the slot to 3 but names no pending character.
    SetTimeSlot(doc, 1);
    SetPendingCharacter(doc, -1);
    Load({"□ＳＴＫ", "終"});
    Run();
    EXPECT_EQ(doc.TimeSlot(), 3);
    EXPECT_EQ(doc.PendingCharacter(), -1);
    EXPECT_EQ(doc.characters[6].dayFlags[9], 0x07);
}

// The first two digits are the character and the last two the picture: YTCG0305 is character 3,
// picture 5. YTCG names go to the first series and WXCG names to the second. Picture 20 of the
// first series, picture 8 of the second and character 12 lie outside the tables; such pictures are
// shown but not recorded.
TEST_F(InterpreterTest, EventPicturesAreRecordedInsideTheFlagTables) {
    const struct {
        const char* name;
        const char* recorded;  // the machine's call, or "" for none
    } cases[] = {
        {"YTCG0305", "machine.FirstSeen 3 5"},
        {"\tWXCG1107\t", "machine.SecondSeen 11 7"},
        {"BGRND008", ""},
        {"YTCG0320", ""},
        {"WXCG0308", ""},
        {"YTCG1205", ""},
    };
    for (const auto& c : cases) {
        for (CharacterRecord& record : doc.characters) {
            record.firstSeriesFlags.fill(kPictureNotSeen);
            record.secondSeriesFlags.fill(kPictureNotSeen);
        }
        Load({});
        const std::string name = c.name;
        EXPECT_EQ(interpreter.ExecuteCommand(Cp932("□ＣＧＭ　") + name), StepResult::Continue);
        // The picture is shown as named; blanks around the name do not hide its numbers.
        CallLog expected = {"view.Picture " + name, "view.Update"};
        // Tests the first character of the string, so "" adds no expected call.
        if (*c.recorded) expected.push_back(c.recorded);
        EXPECT_EQ(log, expected) << c.name;
    }
    // The flags were reset before the last case, so this picture is known to be unseen when the
    // commands below mark it.
    EXPECT_EQ(doc.characters[3].firstSeriesFlags[5], kPictureNotSeen);
    Load({});
    interpreter.ExecuteCommand(Cp932("□ＣＧＭ　YTCG0305"));
    interpreter.ExecuteCommand(Cp932("□ＣＧＭ　WXCG1107"));
    EXPECT_EQ(doc.characters[3].firstSeriesFlags[5], kPictureSeen);
    EXPECT_EQ(doc.characters[11].secondSeriesFlags[7], kPictureSeen);
}

TEST_F(InterpreterTest, GuideAndMapAreShownWithoutTakingTheActivation) {
    Load({"□ＣＧＳ　OBJCG012", "□ＭＡＰ　Ｃ　３", "終わり"});
    Run();
    // For each panel the content is set first, then it is shown, then the message window is
    // activated again. Both commands post a resume, so the text appears without a click.
    EXPECT_EQ(log, (CallLog{"panels.GuideObject OBJCG012", "panels.ShowInactive Guide",
                            "window.Activate", kResume, "panels.MapLocation " + Cp932("Ｃ|３"),
                            "panels.ShowInactive Map", "window.Activate", kResume, "window.Show",
                            "window.Text " + Cp932("終わり")}));
}

TEST_F(InterpreterTest, ActorsComeAndGo) {
    const std::string& protagonist = names.Name(13);
    // The command's numbers are indexes into the name table, not slots: 13 stands in slot 0 here.
    window.actors = {protagonist, names.Name(3), names.Name(5), ""};

    EXPECT_EQ(interpreter.ExecuteCommand(Cp932("□ＡＣＴ　3 ＯＦＦ")), StepResult::Continue);
    // Taking off character 3 moves character 5 down into slot 1. The gap has to close because the
    // slot search stops at the first empty slot.
    EXPECT_EQ(window.actors, (std::array<std::string, 4>{protagonist, names.Name(5), "", ""}));
    EXPECT_EQ(log.back(), "window.LoadFaceStrips");

    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　7　ＯＮ"));
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　12　ＯＮ"));
    EXPECT_EQ(window.actors, (std::array<std::string, 4>{protagonist, names.Name(5), names.Name(7),
                                                         names.Name(12)}));
    // A fifth actor finds no slot; taking off one that has no slot changes nothing either.
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　0　ＯＮ"));
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　1　ＯＦＦ"));
    EXPECT_EQ(window.actors, (std::array<std::string, 4>{protagonist, names.Name(5), names.Name(7),
                                                         names.Name(12)}));
    log.clear();
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　5　ＳＨＯＷ"));  // neither: only the reload
    EXPECT_EQ(log, CallLog{"window.LoadFaceStrips"});
    // Index 0 has no slot, so nobody leaves, although slot 0 is taken. Index 13 then empties slot
    // 0 and the other three move down.
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　0 ＯＦＦ"));
    interpreter.ExecuteCommand(Cp932("□ＡＣＴ　13 ＯＦＦ"));
    EXPECT_EQ(window.actors,
              (std::array<std::string, 4>{names.Name(5), names.Name(7), names.Name(12), ""}));
}

TEST_F(InterpreterTest, TimeChangesPostToTheViewAndHideThePanels) {
    const struct {
        const char* line;
        platform::MessageId message;
        int keepMusic;
    } cases[] = {
        {"□ＡＦＴ", WM_AFTERNOON, 0}, {"□ＥＶＧ", WM_EVENING, 0},  {"□ＭＩＤ", WM_MIDNIGHT, 0},
        {"□ＥＶＨ", WM_EVENING, 1},   {"□ＭＩＨ", WM_MIDNIGHT, 1},
    };
    for (const int installed : {1, 0}) {
        for (const auto& c : cases) {
            view.voiceInstalled = installed;
            // Reset for each case, so a value of 1 left by an earlier command cannot pass for this
            // one's.
            view.keepMusic = 0;
            Load({c.line, "続き"});
            Run();
            // No resume is among the calls, so the script waits and the text after the command is
            // not shown.
            EXPECT_EQ(log, (CallLog{PostedToView(c.message), "window.Hide", "panels.Hide Profile",
                                    "panels.Hide Guide", "panels.Hide Photo", "panels.Hide Diary",
                                    "panels.Hide Map"}))
                << c.line;
            // Music is kept just for the two commands whose case says 1, and then only with voices
            // installed; with installed 0 the product is 0 for every command.
            EXPECT_EQ(view.keepMusic, c.keepMusic * installed) << c.line;
            EXPECT_FALSE(interpreter.AdvanceReady());
        }
    }
}

TEST_F(InterpreterTest, VoiceCommandsPlayTheCharactersMusic) {
    // Here the full-width digits １, ２ and ４ work like the half-width ones, unlike in a comparison,
    // where they read as 0. A number not known, or none, leaves even the playing music alone.
    const struct {
        const char* line;
        const char* music;
    } cases[] = {
        {"□ＨＶＣ　1", "YTVC0313"},  {"□ＨＶＣ　１", "YTVC0313"}, {"□ＨＶＣ　2", "YTVC0314"},
        {"□ＨＶＣ　２", "YTVC0314"}, {"□ＨＶＣ　4", "bgm_13"},    {"□ＨＶＣ　４", "bgm_13"},
        {"□ＨＶＣ　5", nullptr},     {"□ＨＶＣ", nullptr},
    };
    for (const auto& c : cases) {
        Load({});
        EXPECT_EQ(interpreter.ExecuteCommand(Cp932(c.line)), StepResult::Continue);
        const CallLog expected =
            c.music ? CallLog{"view.StopMusic", std::string("view.PlayMusic ") + c.music + " 2"}
                    : CallLog{};
        EXPECT_EQ(log, expected) << c.line;
    }
    // Without installed voices, or with music off, nothing happens.
    for (int* off : {&view.voiceInstalled, &view.bgmDevice, &view.bgmMode}) {
        // All three are switched back on before one is set to 0, so each turn shows that a single
        // missing condition is enough.
        view.voiceInstalled = view.bgmDevice = 1;
        view.bgmMode = 2;
        *off = 0;
        Load({});
        interpreter.ExecuteCommand(Cp932("□ＨＶＣ　1"));
        interpreter.ExecuteCommand(Cp932("□ＨＶＣ　3"));
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(InterpreterTest, SpokenClipWaitsForItsEndAndGoesOnAfterTheWaitMark) {
    Load({"□ＨＶＣ　3", "声と同時の台詞", "□ＷＩＴ", "後の台詞"});
    Run();
    // The line between the command and the wait mark is passed over and does not reach the window.
    // With no resume in the log, the script stands still while the clip plays.
    EXPECT_EQ(log, (CallLog{"window.Hide", "view.Update", "view.StopMusic",
                            "view.PlayVoice YTVC0315 2", "window.Hide"}));
    EXPECT_EQ(view.voicePending, 1);
    EXPECT_FALSE(interpreter.AdvanceReady());
    // The end-of-playback notice resumes the script after the wait mark.
    log.clear();
    // Stands for the end-of-playback notice here, not for a click.
    Resume();
    EXPECT_EQ(log.back(), "window.Text " + Cp932("後の台詞"));
}

TEST_F(InterpreterTest, SpokenClipThatCannotStartGoesOnAtOnce) {
    view.voiceOpens = false;
    Load({"□ＨＶＣ　３", "声と同時の台詞", "□ＷＩＴ", "後の台詞"});
    Run();
    // A clip that does not start sends no notice, so the pending mark must be cleared and the
    // script must resume by itself; one Run reaches the text after the wait mark.
    EXPECT_EQ(view.voicePending, 0);
    EXPECT_EQ(log.back(), "window.Text " + Cp932("後の台詞"));
    // A wait mark that never comes ends the segment at the end of the list.
    Load({"□ＨＶＣ　３", "台詞"});
    // The search for the mark passes over the text and reaches the end of the list, which hands
    // back to the day flow.
    Run();
    EXPECT_EQ(log.back(), kAdvanceFlow);
}

}  // namespace
