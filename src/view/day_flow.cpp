// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/day_flow.h"

#include <algorithm>
#include <array>

#include "builtin/texts.h"
#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/panel_stage.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "resources/name_table.h"
#include "script/game_messages.h"
#include "script/line_search.h"
#include "script/script_words.h"
#include "sound/sound_player.h"
#include "state/pict_doc.h"

namespace {

namespace words = script_words;

// Drives one game day as a state machine over the document's phase. DayStep runs phases until one
// answers nonzero, which means waiting for the player or a message; 0 means going straight on.
// Scan phases walk the characters and place the script cursor at a section, section phases feed
// its lines to the runner, and EndSection picks the next phase. A day without a date goes through
// morning, meetings, later sections, evening, monologues and doorbells; a date goes from Main to
// the monologues. DayChoices changes the same phase, character and cursor between steps.
constexpr int kMeetingsPerDay = 3;
constexpr int kLastDay = kDayCount - 1;

// The town map's home cell, "Ｃ" "３", and the town guide's neutral object.
constexpr Text kHomeColumn = texts::kMapColumnC;
constexpr Text kHomeRow = texts::kMapRow3;
constexpr std::string_view kNeutralObject = "OBJCG000";

// The marker a section ends at; the monologues end at their first empty line instead.
std::string_view SectionEnd(DayPhase phase) {
    // Each section ends at the marker of the one after it in the script: morning, main, topics,
    // leaving, later, same day, doorbell, monologue. The monologue stands last there although the
    // day runs it before the doorbell.
    switch (phase) {
        case DayPhase::Morning:
            return words::kMainSection;
        case DayPhase::Main:
            return words::kTopicSection;
        case DayPhase::Topics:
            return words::kLeaveSection;
        case DayPhase::Leaving:
            return words::kLaterSection;
        case DayPhase::Later:
            return words::kSameDaySection;
        case DayPhase::SameDay:
            return words::kDoorbellSection;
        case DayPhase::Doorbell:
            return words::kMonologueSection;
        default:
            return {};
    }
}

// The scan phases: the marker each positions at and the phase that runs the section.
struct Scan {
    DayPhase phase;
    Text marker;
    DayPhase runPhase;
};
constexpr std::array<Scan, 4> kScans = {{
    {DayPhase::ScanMorning, words::kMorningSection, DayPhase::Morning},
    {DayPhase::ScanLater, words::kLaterSection, DayPhase::Later},
    {DayPhase::ScanMonologue, words::kMonologueSection, DayPhase::Monologue},
    {DayPhase::ScanDoorbell, words::kDoorbellSection, DayPhase::Doorbell},
}};

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list, so
// doc_, cursors_ and conditions_ must be declared ahead of the loader and the runner that take
// them.
DayFlow::DayFlow(PanelStage& stage, MessageReporter* reporter,
                 std::function<void()> stopSceneTimers)
    : stage_(stage),
      doc_(stage.Document()),
      cursors_(stage.Cursors()),
      conditions_(doc_, stage.Names()),
      loader_(doc_, stage.ScenarioArchive(), conditions_, reporter),
      runner_(doc_, conditions_, *this, cursors_),
      stopSceneTimers_(std::move(stopSceneTimers)) {}

void DayFlow::DayStep() {
    for (;;) {
        // Read before RunPhase, which may move the phase on. On a date StartDay answers 0 but has
        // already posted WM_ADVANCE_FLOW; going round again here as well would step the flow
        // twice.
        const bool dayStart = doc_.Phase() == DayPhase::DayStart;
        if (RunPhase() != 0 || dayStart) return;
    }
}

int DayFlow::RunPhase() {
    switch (doc_.Phase()) {
        case DayPhase::Morning:
        case DayPhase::Main:
        case DayPhase::Topics:
        case DayPhase::Leaving:
        case DayPhase::Later:
        case DayPhase::Monologue:
        case DayPhase::Doorbell:
        case DayPhase::SameDay:
            return RunSection();
        case DayPhase::ScanMorning:
        case DayPhase::ScanLater:
        case DayPhase::ScanMonologue:
        case DayPhase::ScanDoorbell:
            return ScanCharacters();
        case DayPhase::DayStart:
            return StartDay();
        default:
            // A phase no handler knows waits rather than spinning.
            return 1;
    }
}

LineList& DayFlow::CurrentLines() {
    const int c = doc_.currentCharacter;
    if (c < 0 || c >= kCharacterCount) {
        // Cleared on each call because callers get a writable list; an empty one makes the section
        // end at once.
        noLines_.clear();
        return noLines_;
    }
    return doc_.characters[static_cast<std::size_t>(c)].scriptLines;
}

int DayFlow::RunSection() {
    std::string line;
    // The end of the list ends every section: a script that lacks the next marker
    // must not keep the flow reading nothing for ever.
    const bool read = NextLine(CurrentLines(), cursors_.curLine, line);
    const bool ended =
        !read ||
        (doc_.Phase() == DayPhase::Monologue ? line.empty() : line == SectionEnd(doc_.Phase()));
    if (ended) return EndSection();

    // The cursor as it stands after the read, kept before the runner gets the line. PagerConfirmed
    // copies it back to curLine, so the day goes on with the line after this one.
    cursors_.resumeLine = cursors_.curLine;
    const int started = runner_.RunSectionLine(line);
    // A monologue that started something is remembered, so that the end of the monologue scan goes
    // straight to the doorbell scan instead of waiting at the announcement card.
    if (started == 1 && (doc_.Phase() == DayPhase::Monologue || doc_.Phase() == DayPhase::Doorbell))
        pauseFlag_ = true;
    return started;
}

// Answers 0 where the next phase can run at once and 1 where the flow has to wait. Main passes to
// Topics, and Topics to Leaving, by the phase alone: the marker has been read, so the cursor
// already stands in the next section. If the list ran out instead, each of these sections ends at
// once in turn.
int DayFlow::EndSection() {
    ViewOperations& view = stage_.View();
    switch (doc_.Phase()) {
        case DayPhase::Morning:
        case DayPhase::Later:
            stage_.Map().hide();
            stage_.Guide().hide();
            doc_.phase_ =
                doc_.Phase() == DayPhase::Morning ? DayPhase::ScanMorning : DayPhase::ScanLater;
            // The scan goes on with the next character: after 4 comes 5, and after 11 the count of
            // 12 tells ScanCharacters that the scan is over.
            ++doc_.currentCharacter;
            return 0;
        case DayPhase::Main:
            // A date skips topics, leaving and the later sections: the flow goes on with the
            // monologues, from character 0.
            if (doc_.hasDayEvent != 0) {
                doc_.hasDayEvent = 0;
                doc_.phase_ = DayPhase::ScanMonologue;
                doc_.currentCharacter = 0;
            } else {
                doc_.phase_ = DayPhase::Topics;
            }
            return 0;
        case DayPhase::Topics:
            doc_.phase_ = DayPhase::Leaving;
            return 0;
        case DayPhase::Leaving:
            view.StopMusic();
            if (MeetingsLeft()) {
                stage_.Message().hide();
                stage_.Diary().hide();
                stage_.Profile().hide();
                stage_.Photo().hide();
                ChoiceScene(false);
                return 1;
            }
            EndMeetings();
            return 0;
        case DayPhase::SameDay:
            view.StopMusic();
            doc_.phase_ = DayPhase::ScanMonologue;
            doc_.currentCharacter = 0;
            doc_.hasDayEvent = 0;
            return 0;
        case DayPhase::Doorbell:
            doc_.phase_ = DayPhase::ScanDoorbell;
            ++doc_.currentCharacter;
            return 0;
        case DayPhase::Monologue:
            stage_.Map().hide();
            stage_.Guide().hide();
            stage_.Message().hide();
            doc_.phase_ = DayPhase::ScanMonologue;
            ++doc_.currentCharacter;
            view.UpdateMainWindow();
            return 0;
        default:
            return 1;
    }
}

int DayFlow::ScanCharacters() {
    // RunPhase calls this for just the four phases in kScans, so the search finds an entry. A new
    // scan phase needs a row there, or scan stays null.
    const Scan* scan = nullptr;
    for (const Scan& candidate : kScans) {
        if (candidate.phase == doc_.Phase()) scan = &candidate;
    }
    ViewOperations& view = stage_.View();
    if (doc_.Phase() == DayPhase::ScanMonologue) stage_.Message().hide();
    if (doc_.Phase() == DayPhase::ScanMonologue || doc_.Phase() == DayPhase::ScanDoorbell)
        view.UpdateMainWindow();

    const int c = doc_.currentCharacter;
    // Handles one character per call. If 10 has a script today, its section runs and EndSection
    // raises the count to 11; if 11 has none, the count becomes 12 here and the end of the scan is
    // handled in the same call. A count of -1 just moves on to 0.
    if (c >= 0 && c < kCharacterCount && doc_.HasDayScript(c, doc_.dayIndex)) {
        // A character whose script lacks the marker is positioned at the end of its
        // list, so its section ends at once.
        PositionAtMarker(CurrentLines(), scan->marker, cursors_.curLine);
        doc_.phase_ = scan->runPhase;
    } else if (c < kCharacterCount) {
        // After the last character's section the count already stands past the last.
        ++doc_.currentCharacter;
    }
    if (doc_.currentCharacter < kCharacterCount) return 0;

    switch (scan->phase) {
        case DayPhase::ScanMorning:
            stage_.Message().hide();
            if (!MeetingsLeft()) {
                view.StopMusic();
                EndMeetings();
                return 0;
            }
            ChoiceScene(true);
            return 1;
        case DayPhase::ScanLater:
            stage_.Message().hide();
            view.StopMusic();
            stage_.Announce().Refresh();
            return 1;
        case DayPhase::ScanMonologue:
            // With the flag clear, phase ScanMonologue stays set while the flow waits, and the
            // card's confirm runs MidnightAnnounced, which moves on to the doorbell scan.
            if (!pauseFlag_) {
                stage_.Announce().Refresh();
                return 1;
            }
            view.StopMusic();
            doc_.phase_ = DayPhase::ScanDoorbell;
            doc_.currentCharacter = 0;
            pauseFlag_ = false;
            return 0;
        default:
            EndDay();
            return 1;
    }
}

bool DayFlow::MeetingsLeft() {
    // A choice scene without a plate to pick would wait for ever.
    const auto& plates = stage_.Select().PlateStates();
    // Meetings use slots 0, 1 and 2; at 3 the answer is false even with plates still free.
    return doc_.TimeSlot() < kMeetingsPerDay &&
           std::ranges::find(plates, CSelectDlg::kFree) != plates.end();
}

// Both callers have stopped the music and answer 0 afterwards, so the later scan set up here
// starts at character 0 within the same DayStep.
void DayFlow::EndMeetings() {
    stage_.Diary().hide();
    stage_.Profile().hide();
    stage_.Photo().hide();
    stage_.Message().hide();
    stage_.Map().hide();
    stage_.Guide().hide();
    doc_.currentCharacter = 0;
    doc_.timeSlot_ = 0;
    doc_.hasDayEvent = 1;
    doc_.phase_ = DayPhase::ScanLater;
    stage_.View().UpdateMainWindow();
}

void DayFlow::EndDay() {
    ViewOperations& view = stage_.View();
    view.StopMusic();
    stage_.Message().hide();
    stage_.Map().hide();
    view.UpdateMainWindow();
    // Each panel of the day loads its skin again when it is next refreshed.
    CPanelDlg* const dayPanels[] = {&stage_.Guide(),
                                    &stage_.Announce(),
                                    &stage_.Select(),
                                    &stage_.Command(),
                                    &stage_.Message().AnswerDlg(),
                                    &stage_.Message().DateDlg(),
                                    &stage_.Album(),
                                    &stage_.Pager(),
                                    &stage_.TimeUp(),
                                    &stage_.Top()};
    for (CPanelDlg* panel : dayPanels) panel->ReleaseSurface();
    // The last day has no next one: whatever took it past its evening card (a date on
    // it), its end is the evening card that leads to the ending.
    if (doc_.dayIndex >= kLastDay) {
        // ScanLater makes the card's confirm run EveningAnnounced, which posts WM_SHOW_ENDING on
        // the last day. The return below keeps WM_END_OF_DAY from being posted too.
        doc_.phase_ = DayPhase::ScanLater;
        stage_.Announce().Refresh();
        return;
    }
    view.PostToView(WM_END_OF_DAY);
}

// No character is current until a plate is picked. refreshSelect is true after the morning scan
// and false between meetings. The select panel is shown last, with show(), while guide and map
// take no activation.
void DayFlow::ChoiceScene(bool refreshSelect) {
    ViewOperations& view = stage_.View();
    view.StopMusic();
    view.ShowPicture("BGRND008");
    view.UpdateMainWindow();
    doc_.currentCharacter = -1;
    stage_.Guide().ShowObject(std::string(kNeutralObject));
    stage_.Map().SetLocation(std::string(kHomeColumn), std::string(kHomeRow));
    if (refreshSelect) stage_.Select().Refresh();
    stage_.Guide().showWithoutActivation();
    stage_.Map().showWithoutActivation();
    stage_.Select().show();
    view.PlayMusic("bgm_01", CSoundPlayer::kLoop);
}

void DayFlow::LoadDayScripts() {
    stage_.Select().LoadAvailability();
    for (int c = 0; c < kCharacterCount; ++c) {
        // Emptied before loading, so no line of the day before stays, whatever the loader finds.
        doc_.characters[static_cast<std::size_t>(c)].scriptLines.clear();
        loader_.LoadDayScript(c, doc_.dayIndex);
    }
}

void DayFlow::RestartDay(bool forgetMeetings) {
    if (forgetMeetings)
        doc_.RestartDayFromFirstMeeting();
    else
        doc_.RestartDay();
}

int DayFlow::StartDay() {
    // Taken before the steps below change the document: a save writes the day flags, affection and
    // picture flags of this snapshot, so loading it gives the day as it began.
    doc_.TakeDayStartSnapshot();
    if (dayStarted) dayStarted();
    // Called without a test, unlike dayStarted, so the constructor must be given a callable; an
    // empty std::function throws when called.
    stopSceneTimers_();
    doc_.pendingCharacter_ = -1;
    doc_.timeSlot_ = 0;
    stage_.Message().Interpreter().specialAnnounce = false;
    doc_.endingCharacter = -1;
    doc_.endingKind = 0;
    LoadDayScripts();

    doc_.hasDayEvent = 0;
    const int date = doc_.FindDateCharacter(doc_.dayIndex);
    if (date < 0) {
        stage_.View().PostToView(WM_QUIET_MORNING);
        return 1;
    }
    doc_.hasDayEvent = 1;
    doc_.currentCharacter = date;
    PositionAtMarker(CurrentLines(), words::kMainSection, cursors_.curLine);
    doc_.phase_ = DayPhase::Main;
    CMessageDlg& message = stage_.Message();
    const NameTable& names = stage_.Names();
    message.SetActor(0, names.Name(NameTable::kProtagonist));
    message.SetActor(1, names.Name(date));
    message.SetActor(2, "");
    message.SetActor(3, "");
    stage_.View().PostToView(WM_ADVANCE_FLOW);
    // Set after the snapshot, so a save made during the day does not hold this change, and
    // starting the day again sets it anew.
    doc_.SetDayFlag(kDayFlagOwnScene, date, doc_.dayIndex);
    return 0;
}
