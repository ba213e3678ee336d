// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "script/condition_evaluator.h"
#include "script/day_script_loader.h"
#include "script/script_host.h"
#include "script/section_runner.h"
#include "state/line_list.h"

class MessageReporter;
class PanelStage;

// The day as a fixed walk through the characters' story sections, driven by the game
// state's phase and advanced by WM_ADVANCE_FLOW. Morning scenes of every character,
// the choice scene, the meeting with its topics and leave-taking, the later scenes,
// the evening, the same-day scene, the monologues and the doorbell scenes follow each
// other; each step either starts something the player answers (a segment, a panel)
// and stops, or hands on to the next phase at once.
//
// The flow owns the game state's phase (it and DayChoices, which answers the panels,
// are the only ones to move it); day_flow_segments.cpp holds the segment lookup and
// start-up.
//
// The day never stalls on a scenario fault: a section or segment that is not in a
// character's script is passed over, and the flow goes on as if it were not asked for.
class DayFlow final : public SegmentStarter {
  public:
    // stopSceneTimers kills the view's dissolve, title and ending timers when a day
    // starts. reporter may be null. Everything here outlives the flow.
    DayFlow(PanelStage& stage, MessageReporter* reporter, std::function<void()> stopSceneTimers);

    // On WM_ADVANCE_FLOW: runs the phases until one waits for the player.
    void DayStep();

    // A section line asks for the segment a1 (topics and leave-takings: three of them).
    int StartSegment(const ScriptArguments& arguments) override;

    // Plays segment `name` of a character's script of a day in the message window, as a
    // section starts it; the day becomes the current day. Scenario authors use it to
    // watch one segment. False, with why (UTF-8), when the script or the segment is
    // missing; the game is then left as it was.
    bool PlaySegment(int character, int day, std::string_view name, std::string& why);

    // Told each time a day starts, once its snapshot is taken; may be empty.
    std::function<void()> dayStarted;

    // Whether a monologue or doorbell line started something today; the evening
    // announcement is then left out. Cleared at the end of a day, and by ClearPauseFlag
    // when a game starts or a day starts again.
    bool PauseFlag() const { return pauseFlag_; }
    // The current day starts again from its beginning at the flow's next step: a game
    // loaded, the next day; the title screen's fresh start (forgetMeetings) also
    // forgets the meetings had today.
    void RestartDay(bool forgetMeetings = false);
    void ClearPauseFlag() { pauseFlag_ = false; }

  private:
    friend struct DayStateForTests;

    int RunPhase();
    int RunSection();
    int EndSection();
    int ScanCharacters();
    int StartDay();
    void ChoiceScene(bool refreshSelect);
    // Whether the choice scene comes again: a meeting left today and a plate to pick.
    bool MeetingsLeft();
    // The meetings are over: on to the later scenes.
    void EndMeetings();
    void EndDay();
    void PlaySectionMusic();

    // Moves curLine to the segment's header in the current character's script; false,
    // with curLine where it was, when there is none.
    bool FindSegment(std::string_view name, LinePosition& header);
    // A topic's caption (the first line after the header that is not a comment) and
    // the position the chosen segment runs after; false when the segment is missing.
    bool SegmentCaption(std::string_view name, std::string& caption, LinePosition& position);
    LineList& CurrentLines();
    void LoadDayScripts();

    PanelStage& stage_;
    CPictDoc& doc_;
    FlowCursors& cursors_;
    ConditionEvaluator conditions_;
    DayScriptLoader loader_;
    SectionRunner runner_;
    std::function<void()> stopSceneTimers_;
    // What a walk reads while no character is current: nothing.
    LineList noLines_;
    bool pauseFlag_ = false;
};
