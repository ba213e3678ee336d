// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/day_choices.h"

#include <array>
#include <string>
#include <string_view>

#include "panels/announce_dlg.h"
#include "panels/answer_dlg.h"
#include "panels/character_scene.h"
#include "panels/command_dlg.h"
#include "panels/date_dlg.h"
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
#include "state/pict_doc.h"

namespace {

// Turns what the player does on the panels into changes of the document, the script cursor and the
// panels shown, then hands control on by a posted message. A plate leads to the character's scene,
// a chosen meeting to the announcement card, and the card's confirm branches on the document's
// phase, so the phase has to be right before the card is confirmed. The stage is the only member;
// document, cursors and panels are reached through it, so the day flow finds the changes at its
// next step.
constexpr int kLastDay = kDayCount - 1;
constexpr int kLoopingMusic = 2;

// The music a date resumes to after its card, by the view's time of day.
constexpr std::array<std::string_view, 3> kDateMusic = {"bgm_12", "bgm_11", "bgm_13"};

}  // namespace

DayChoices::DayChoices(PanelStage& stage) : stage_(stage) {}

// The current character goes into the document first, because the background helper and the
// Refresh calls take no character and have to find it there. The command panel comes last and is
// shown with show(); the other three are shown without activation.
void DayChoices::PlateChosen(int character) {
    CPictDoc& doc = stage_.Document();
    doc.currentCharacter = character;
    stage_.Select().hide();
    stage_.Map().hide();
    stage_.Guide().hide();
    ShowCharacterSceneBackground(stage_);
    stage_.View().UpdateMainWindow();

    stage_.Profile().Refresh();
    stage_.Diary().Refresh();
    stage_.Photo().Refresh();
    stage_.Command().Refresh();
    stage_.Diary().showWithoutActivation();
    stage_.Photo().showWithoutActivation();
    stage_.Profile().showWithoutActivation();
    stage_.Command().show();
    stage_.View().UpdateMainWindow();
}

// Marking the plate kMet takes it out of the free plates that MeetingsLeft in the day flow looks
// for. Phase Main is what sends the card's confirm to MeetingOrDateAnnounced; the time slot and
// the met flag change there, not here.
void DayChoices::MeetingChosen() {
    CPictDoc& doc = stage_.Document();
    doc.phase_ = DayPhase::Main;
    stage_.Select().SetPlateState(doc.currentCharacter, CSelectDlg::kMet);
    HideCharacterScene();
    stage_.Select().hide();
    stage_.Map().hide();
    stage_.Guide().hide();
    stage_.View().UpdateMainWindow();
    // The announce card announces the meeting; its confirm moves the day on.
    stage_.Announce().Refresh();
    stage_.Announce().show();
    stage_.View().UpdateMainWindow();
}

// Goes back to the panels of the choice scene without touching the phase or the time slot, so
// viewing a character and declining uses up none of the day's meetings.
void DayChoices::MeetingDeclined() {
    HideCharacterScene();
    stage_.View().ShowPicture("BGRND008");
    stage_.View().UpdateMainWindow();
    // The plates keep their states: the character just viewed can be picked again.
    stage_.Document().currentCharacter = -1;
    stage_.Guide().showWithoutActivation();
    stage_.Map().showWithoutActivation();
    stage_.Select().show();
}

void DayChoices::HideCharacterScene() {
    stage_.Command().hide();
    stage_.Diary().hide();
    stage_.Profile().hide();
    stage_.Photo().hide();
}

void DayChoices::AnnouncementConfirmed() {
    switch (stage_.Document().Phase()) {
        case DayPhase::Main:
            MeetingOrDateAnnounced();
            break;
        case DayPhase::Monologue:
            MonologueAnnounced();
            break;
        case DayPhase::ScanLater:
            EveningAnnounced();
            break;
        case DayPhase::ScanMonologue:
            MidnightAnnounced();
            break;
        case DayPhase::DayStart:
            MorningAnnounced();
            break;
        default:
            break;
    }
}

void DayChoices::MeetingOrDateAnnounced() {
    CPictDoc& doc = stage_.Document();
    ViewOperations& view = stage_.View();
    // On a date the card interrupts a script that is already running, so the script is resumed and
    // no cursor, time slot or day flag is moved.
    if (doc.hasDayEvent != 0) {
        view.StopMusic();
        const int timeOfDay = stage_.TimeOfDay();
        // Times of day 0, 1 and 2 pick bgm_12, bgm_11 and bgm_13; another value, or a nonzero
        // KeepMusic(), starts no music after the stop. The setting is put back to 0 below, so it
        // counts for one card.
        if (stage_.KeepMusic() == 0 && timeOfDay >= 0 &&
            timeOfDay < static_cast<int>(kDateMusic.size()))
            view.PlayMusic(std::string(kDateMusic[static_cast<std::size_t>(timeOfDay)]),
                           kLoopingMusic);
        view.SetKeepMusic(0);
        stage_.Message().PostToWindow(WM_RESUME_SCRIPT);
        return;
    }
    CharacterRecord* met = CurrentRecord();
    // Without a character there is no one to meet; the card only goes.
    if (!met) return;
    PositionAtMarker(met->scriptLines, script_words::kMainSection, stage_.Cursors().curLine);
    doc.phase_ = DayPhase::Main;
    // Counts the meeting: the third one takes the slot from 2 to 3, at which MeetingsLeft answers
    // false.
    doc.timeSlot_ += 1;
    doc.SetDayFlag(kDayFlagMet, doc.currentCharacter, doc.dayIndex);
    stage_.Message().Interpreter().SetAdvanceReady(true);
    view.PostToView(WM_ADVANCE_FLOW);
    met->AddAffection(5);
}

void DayChoices::MonologueAnnounced() {
    CharacterRecord* speaker = CurrentRecord();
    if (!speaker) return;
    CMessageDlg& message = stage_.Message();
    message.StartSegment(speaker->scriptLines, message.Interpreter().ScriptPos(),
                         {stage_.Names().Name(NameTable::kProtagonist), "", "", ""});
}

void DayChoices::EveningAnnounced() {
    CPictDoc& doc = stage_.Document();
    ViewOperations& view = stage_.View();
    // EndDay also leads here on the last day by setting phase ScanLater, so the ending is reached
    // whether or not that day held a date.
    if (doc.dayIndex == kLastDay) {
        view.StopMusic();
        view.PostToView(WM_SHOW_ENDING);
        stage_.Announce().hide();
        view.UpdateMainWindow();
        return;
    }
    const int waiting = doc.FindBit2Character(doc.dayIndex);
    if (doc.PendingCharacter() == -1 && waiting == -1) {
        doc.currentCharacter = 0;
        doc.phase_ = DayPhase::ScanMonologue;
        view.StopMusic();
    } else {
        // Whoever waits somewhere goes before a walk home.
        if (doc.PendingCharacter() != -1) doc.currentCharacter = doc.PendingCharacter();
        // Assigned second, so it wins when both exist: pending 3 and waiting 7 give character 7.
        if (waiting != -1) doc.currentCharacter = waiting;
        if (CharacterRecord* record = CurrentRecord())
            PositionAtMarker(record->scriptLines, script_words::kSameDaySection,
                             stage_.Cursors().curLine);
        doc.phase_ = DayPhase::SameDay;
    }
    view.PostToView(WM_ADVANCE_FLOW);
}

void DayChoices::MidnightAnnounced() {
    CPictDoc& doc = stage_.Document();
    doc.phase_ = DayPhase::ScanDoorbell;
    // The monologue scan left the count at 12, so the doorbell scan has to start over at 0.
    doc.currentCharacter = 0;
    stage_.View().PostToView(WM_ADVANCE_FLOW);
}

void DayChoices::MorningAnnounced() {
    CPictDoc& doc = stage_.Document();
    ViewOperations& view = stage_.View();
    view.StopMusic();
    const int dated = doc.FindDateCharacter(doc.dayIndex);
    // Without a date the morning sections are scanned from character 0. With one they are passed
    // over, and the flow starts in that character's main section.
    if (dated == -1) {
        doc.currentCharacter = 0;
        doc.phase_ = DayPhase::ScanMorning;
        view.PostToView(WM_ADVANCE_FLOW);
        return;
    }
    doc.currentCharacter = dated;
    PositionAtMarker(doc.characters[static_cast<std::size_t>(dated)].scriptLines,
                     script_words::kMainSection, stage_.Cursors().curLine);
    doc.phase_ = DayPhase::Main;
    view.PostToView(WM_ADVANCE_FLOW);
    doc.SetDayFlag(kDayFlagOwnScene, dated, doc.dayIndex);
    stage_.Announce().hide();
    // The card is not needed until the evening; its skin is loaded again then.
    stage_.Announce().ReleaseSurface();
}

void DayChoices::TopicChosen(LinePosition segment) {
    stage_.Top().hide();
    stage_.View().UpdateMainWindow();
    stage_.Message().ResumeAt(segment);
}

void DayChoices::LeaveChosen(LinePosition segment) {
    stage_.TimeUp().hide();
    stage_.View().UpdateMainWindow();
    CMessageDlg& message = stage_.Message();
    message.ResumeAt(segment);
    message.show();
}

void DayChoices::PagerConfirmed() {
    // The message is only posted, so the flow takes its next step after the cursor is put back.
    // RunSection saved resumeLine just after reading a line, so that line is not run twice.
    stage_.View().PostToView(WM_ADVANCE_FLOW);
    FlowCursors& cursors = stage_.Cursors();
    cursors.curLine = cursors.resumeLine;
    stage_.Pager().hide();
    stage_.View().UpdateMainWindow();
    stage_.Pager().ReleaseSurface();
}

void DayChoices::AnswerChosen(const std::string& code) {
    CMessageDlg& message = stage_.Message();
    CAnswerDlg& answer = message.AnswerDlg();
    answer.answerCode = code;
    message.PostToWindow(WM_RESUME_SCRIPT);
    answer.hide();
    message.Activate();
    stage_.View().UpdateMainWindow();
    answer.ReleaseSurface();
}

void DayChoices::TicketConfirmed() {
    CMessageDlg& message = stage_.Message();
    CDateDlg& ticket = message.DateDlg();
    ticket.hide();
    message.PostToWindow(WM_RESUME_SCRIPT);
    ticket.ReleaseSurface();
}

CharacterRecord* DayChoices::CurrentRecord() {
    CPictDoc& doc = stage_.Document();
    // The index is -1 during the choice scene and 12 after a finished scan, so callers have to
    // test for null.
    if (doc.currentCharacter < 0 || doc.currentCharacter >= kCharacterCount) return nullptr;
    return &doc.characters[static_cast<std::size_t>(doc.currentCharacter)];
}
