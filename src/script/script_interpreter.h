// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_host.h"
#include "state/line_list.h"

class CPictDoc;
class NameTable;
struct CharacterRecord;

// What a command line asks of the stepping.
enum class StepResult {
    EndSegment = 0,  // the segment is over; the day flow goes on
    Continue = 1,    // run the next line at once
    Wait = 69,       // stop until someone posts the resume message
};

// Everything outside the interpreter that the commands drive.
struct ScriptHost {
    MessageSurface& window;
    ViewOperations& view;
    PanelOperations& panels;
    MachineRecords& machine;
};

// Runs script segments one line per resume message: text lines wait for the player's
// click, face lines change the speaker's face, and commands ("□" + three full-width
// letters) change the game state, drive the panels, branch or end the segment. Each
// step posts at most one message, so stepping never nests.
class ScriptInterpreter {
  public:
    ScriptInterpreter(CPictDoc& doc, const NameTable& names, FlowCursors& cursors, ScriptHost host)
        : doc_(doc), names_(names), cursors_(cursors), host_(host) {}

    // Reads the line after scriptPos and acts on it. Running off the end of the list
    // ends the segment as "□ＥＸＴ" does, and so does a segment that has stepped
    // kMaxStepsWithoutWait lines without showing text or waiting for anything: its jumps
    // go round for ever.
    void Step();
    StepResult ExecuteCommand(const std::string& line);
    // Moves scriptPos to the first label line, from the top of the list, whose label
    // contains label; without one, to the end of the list (which ends the segment).
    void GotoLabel(std::string_view label);

    // Runs list from the line after position at the next step.
    void Start(LineList& list, LinePosition position) {
        scriptList_ = &list;
        MoveTo(position);
    }
    // Goes on in the same list from the line after position.
    void MoveTo(LinePosition position) {
        scriptPos_ = position;
        stepsWithoutWait_ = 0;
    }
    // Whether a click on the message window continues the script.
    void SetAdvanceReady(bool ready) { advanceReady_ = ready; }

    // The list being run (null before the first segment) and the line read last.
    LineList* ScriptList() const { return scriptList_; }
    LinePosition ScriptPos() const { return scriptPos_; }
    bool AdvanceReady() const { return advanceReady_; }

    // Told of every line a step reads, with its list and position; route coverage
    // listens, play does not.
    using LineListener = std::function<void(const LineList& list, LinePosition position)>;
    void SetLineListener(LineListener listener) { lineListener_ = std::move(listener); }

    // The keywords of the commands a segment runs, in the order they are looked up.
    static std::vector<std::string_view> CommandKeywords();

    // The next monologue announcement shows the protagonist.
    bool specialAnnounce = false;

    // Far more than any written run of commands and face lines between two text lines.
    static constexpr int kMaxStepsWithoutWait = 1000;

  private:
    struct Command;
    static const Command kCommands[];

    StepResult Branch(const std::string& line);
    StepResult Skip(const std::string& line);
    StepResult Exit(const std::string& line);
    StepResult CompareAffection(const std::string& line);
    StepResult TestTimeSlot(const std::string& line);
    StepResult AskQuestion(const std::string& line);
    StepResult CheckDates(const std::string& line);
    StepResult TestPreviousDay(const std::string& line);
    StepResult Nothing(const std::string& line);
    StepResult ShowEventPicture(const std::string& line);
    StepResult ShowGuideObject(const std::string& line);
    StepResult ShowMapLocation(const std::string& line);
    StepResult SwitchActor(const std::string& line);
    StepResult AddAffection(const std::string& line);
    StepResult ShowDateTicket(const std::string& line);
    StepResult EndMeetingsForSameDayScene(const std::string& line);
    StepResult EndMeetingsWithFlag2(const std::string& line);
    StepResult MarkDayFlag4(const std::string& line);
    StepResult MarkDayFlag1(const std::string& line);
    StepResult Afternoon(const std::string& line);
    StepResult Evening(const std::string& line);
    StepResult Midnight(const std::string& line);
    StepResult PlayVoiceOrMusic(const std::string& line);
    StepResult EveningKeepingMusic(const std::string& line);
    StepResult MidnightKeepingMusic(const std::string& line);
    StepResult Answer02(const std::string& line);
    StepResult MarkSpecialAnnounce(const std::string& line);
    StepResult CompareSurname(const std::string& line);

    StepResult ChangeTimeOfDay(platform::MessageId message);
    StepResult ChangeTimeKeepingMusic(platform::MessageId message);
    void MarkDayFlag(std::int32_t bits);
    // The running character's record; null while no character 0..11 is current.
    CharacterRecord* CurrentRecord();
    bool ReadNextLine(std::string& line);

    CPictDoc& doc_;
    const NameTable& names_;
    FlowCursors& cursors_;
    ScriptHost host_;
    LineList* scriptList_ = nullptr;
    LinePosition scriptPos_ = kFirstLine;
    bool advanceReady_ = false;
    int stepsWithoutWait_ = 0;
    LineListener lineListener_;
};
