// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/day_flow.h"

#include <algorithm>
#include <array>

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
#include "platform/text/cp932.h"
#include "resources/name_table.h"
#include "script/game_messages.h"
#include "script/line_search.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "sound/sound_player.h"
#include "state/pict_doc.h"

namespace {

namespace words = script_words;

constexpr std::int32_t kVisitedFlag = 0x40;
constexpr int kMeetingsPerDay = 3;
constexpr int kLastDay = kDayCount - 1;

// The town map's home cell, "Ｃ" "３", and the town guide's neutral object.
constexpr std::string_view kHomeColumn = "\x82\x62";
constexpr std::string_view kHomeRow = "\x82\x52";
constexpr std::string_view kNeutralObject = "OBJCG000";

// The marker a section ends at; the monologues end at their first empty line instead.
std::string_view SectionEnd(int phase) {
    switch (phase) {
        case DayFlow::kMorning:
            return words::kMainSection;
        case DayFlow::kMain:
            return words::kTopicSection;
        case DayFlow::kTopics:
            return words::kLeaveSection;
        case DayFlow::kLeaving:
            return words::kLaterSection;
        case DayFlow::kLater:
            return words::kSameDaySection;
        case DayFlow::kSameDay:
            return words::kDoorbellSection;
        case DayFlow::kDoorbell:
            return words::kMonologueSection;
        default:
            return {};
    }
}

// The scan phases: the marker each positions at and the phase that runs the section.
struct Scan {
    int phase;
    std::string_view marker;
    int runPhase;
};
constexpr std::array<Scan, 4> kScans = {{
    {DayFlow::kScanMorning, words::kMorningSection, DayFlow::kMorning},
    {DayFlow::kScanLater, words::kLaterSection, DayFlow::kLater},
    {DayFlow::kScanMonologue, words::kMonologueSection, DayFlow::kMonologue},
    {DayFlow::kScanDoorbell, words::kDoorbellSection, DayFlow::kDoorbell},
}};

// The music a started segment plays, looping, by phase. Where hasDayEvent is set the
// music already playing is left alone: a date day's own music through its main scene,
// and on an ordinary day the doorbell scenes after the meetings, which set the flag
// (only a same-day scene clears it again). A date day's doorbell scenes, the flag
// cleared after its main scene, play bgm_02.
struct SectionMusic {
    int phase;
    std::string_view track;
    bool onDateDays;
};
constexpr std::array<SectionMusic, 4> kSectionMusic = {{
    {DayFlow::kMorning, "bgm_08", false},
    {DayFlow::kMain, "bgm_05", false},
    {DayFlow::kLater, "bgm_06", true},
    {DayFlow::kDoorbell, "bgm_02", false},
}};

// The last element of a list: where a walk that finds nothing stops.
LinePosition EndOf(const LineList& lines) {
    return lines.empty() ? kFirstLine : lines.size() - 1;
}

}  // namespace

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
        const bool dayStart = doc_.phase == kDayStart;
        if (RunPhase() != 0 || dayStart) return;
    }
}

int DayFlow::RunPhase() {
    switch (doc_.phase) {
        case kMorning:
        case kMain:
        case kTopics:
        case kLeaving:
        case kLater:
        case kMonologue:
        case kDoorbell:
        case kSameDay:
            return RunSection();
        case kScanMorning:
        case kScanLater:
        case kScanMonologue:
        case kScanDoorbell:
            return ScanCharacters();
        case kDayStart:
            return StartDay();
        default:
            // A phase no handler knows waits rather than spinning.
            return 1;
    }
}

LineList& DayFlow::CurrentLines() {
    const int c = doc_.currentCharacter;
    if (c < 0 || c >= kCharacterCount) {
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
        !read || (doc_.phase == kMonologue ? line.empty() : line == SectionEnd(doc_.phase));
    if (ended) return EndSection();

    cursors_.resumeLine = cursors_.curLine;
    const int started = runner_.RunSectionLine(line);
    if (started == 1 && (doc_.phase == kMonologue || doc_.phase == kDoorbell)) pauseFlag = 1;
    return started;
}

int DayFlow::EndSection() {
    ViewOperations& view = stage_.View();
    switch (doc_.phase) {
        case kMorning:
        case kLater:
            stage_.Map().hide();
            stage_.Guide().hide();
            doc_.phase = doc_.phase == kMorning ? kScanMorning : kScanLater;
            ++doc_.currentCharacter;
            return 0;
        case kMain:
            if (doc_.hasDayEvent != 0) {
                doc_.hasDayEvent = 0;
                doc_.phase = kScanMonologue;
                doc_.currentCharacter = 0;
            } else {
                doc_.phase = kTopics;
            }
            return 0;
        case kTopics:
            doc_.phase = kLeaving;
            return 0;
        case kLeaving:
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
        case kSameDay:
            view.StopMusic();
            doc_.phase = kScanMonologue;
            doc_.currentCharacter = 0;
            doc_.hasDayEvent = 0;
            return 0;
        case kDoorbell:
            doc_.phase = kScanDoorbell;
            ++doc_.currentCharacter;
            return 0;
        case kMonologue:
            stage_.Map().hide();
            stage_.Guide().hide();
            stage_.Message().hide();
            doc_.phase = kScanMonologue;
            ++doc_.currentCharacter;
            view.UpdateMainWindow();
            return 0;
        default:
            return 1;
    }
}

int DayFlow::ScanCharacters() {
    const Scan* scan = nullptr;
    for (const Scan& candidate : kScans) {
        if (candidate.phase == doc_.phase) scan = &candidate;
    }
    ViewOperations& view = stage_.View();
    if (doc_.phase == kScanMonologue) stage_.Message().hide();
    if (doc_.phase == kScanMonologue || doc_.phase == kScanDoorbell) view.UpdateMainWindow();

    const int c = doc_.currentCharacter;
    if (c >= 0 && c < kCharacterCount && doc_.HasDayScript(c, doc_.dayIndex)) {
        // A character whose script lacks the marker is positioned at the end of its
        // list, so its section ends at once.
        PositionAtMarker(CurrentLines(), scan->marker, cursors_.curLine);
        doc_.phase = scan->runPhase;
    } else if (c < kCharacterCount) {
        // After the last character's section the count already stands past the last.
        ++doc_.currentCharacter;
    }
    if (doc_.currentCharacter < kCharacterCount) return 0;

    switch (scan->phase) {
        case kScanMorning:
            stage_.Message().hide();
            if (!MeetingsLeft()) {
                view.StopMusic();
                EndMeetings();
                return 0;
            }
            ChoiceScene(true);
            return 1;
        case kScanLater:
            stage_.Message().hide();
            view.StopMusic();
            stage_.Announce().Refresh();
            return 1;
        case kScanMonologue:
            if (pauseFlag == 0) {
                stage_.Announce().Refresh();
                return 1;
            }
            view.StopMusic();
            doc_.phase = kScanDoorbell;
            doc_.currentCharacter = 0;
            pauseFlag = 0;
            return 0;
        default:
            EndDay();
            return 1;
    }
}

bool DayFlow::MeetingsLeft() {
    // A choice scene without a plate to pick would wait for ever.
    const auto& plates = stage_.Select().PlateStates();
    return doc_.timeSlot < kMeetingsPerDay &&
           std::ranges::find(plates, CSelectDlg::kFree) != plates.end();
}

void DayFlow::EndMeetings() {
    stage_.Diary().hide();
    stage_.Profile().hide();
    stage_.Photo().hide();
    stage_.Message().hide();
    stage_.Map().hide();
    stage_.Guide().hide();
    doc_.currentCharacter = 0;
    doc_.timeSlot = 0;
    doc_.hasDayEvent = 1;
    doc_.phase = kScanLater;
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
        doc_.phase = kScanLater;
        stage_.Announce().Refresh();
        return;
    }
    view.PostToView(WM_END_OF_DAY);
}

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
        doc_.characters[static_cast<std::size_t>(c)].scriptLines.clear();
        loader_.LoadDayScript(c, doc_.dayIndex);
    }
}

int DayFlow::StartDay() {
    doc_.TakeDayStartSnapshot();
    if (dayStarted) dayStarted();
    stopSceneTimers_();
    doc_.pendingCharacter = -1;
    doc_.timeSlot = 0;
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
    doc_.phase = kMain;
    CMessageDlg& message = stage_.Message();
    const NameTable& names = stage_.Names();
    message.SetActor(0, names.Name(NameTable::kProtagonist));
    message.SetActor(1, names.Name(date));
    message.SetActor(2, "");
    message.SetActor(3, "");
    stage_.View().PostToView(WM_ADVANCE_FLOW);
    doc_.SetDayFlag(kVisitedFlag, date, doc_.dayIndex);
    return 0;
}

bool DayFlow::FindSegment(std::string_view name, LinePosition& header) {
    LinePosition at = kFirstLine;
    if (!PositionAtSegment(CurrentLines(), name, at)) return false;
    cursors_.curLine = at;
    header = at;
    return true;
}

bool DayFlow::SegmentCaption(std::string_view name, std::string& caption, LinePosition& position) {
    caption.clear();
    if (!FindSegment(name, position)) return false;
    if (doc_.phase != kTopics) return true;
    const LineList& lines = CurrentLines();
    std::string line;
    while (NextLine(lines, position, line)) {
        if (!ContainsWord(line, words::kComment)) {
            caption = line;
            break;
        }
    }
    cursors_.curLine = position;
    return true;
}

int DayFlow::StartSegment(const ScriptArguments& arguments) {
    ViewOperations& view = stage_.View();
    const int phase = doc_.phase;
    if (phase != kTopics && phase != kLeaving && ContainsWord(arguments[0], words::kFalse))
        return 0;

    if (phase == kTopics || phase == kLeaving) {
        // A choice whose segment is missing is offered as an empty row; picking it runs
        // off the end of the script, which ends the step as the segment's end would.
        std::array<std::string, 3> captions;
        std::array<LinePosition, 3> positions{};
        bool anyFound = false;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (SegmentCaption(arguments[i], captions[i], positions[i]))
                anyFound = true;
            else
                positions[i] = EndOf(CurrentLines());
        }
        if (!anyFound) {
            cursors_.curLine = cursors_.resumeLine;
            return 0;
        }
        stage_.Message().hide();
        view.UpdateMainWindow();
        if (phase == kTopics) {
            stage_.Top().SetChoices(captions, positions);
            stage_.Top().Refresh();
        } else {
            stage_.TimeUp().SetTargets(positions);
            stage_.TimeUp().Refresh();
        }
        return 1;
    }

    LinePosition segment = kFirstLine;
    if (!FindSegment(arguments[0], segment)) {
        // Nothing to start: the section goes on with its next line.
        cursors_.curLine = cursors_.resumeLine;
        return 0;
    }
    CMessageDlg& message = stage_.Message();
    if (phase == kMonologue) {
        message.SetScriptPos(segment);
        stage_.Announce().Refresh();
        return 1;
    }
    if (phase == kDoorbell) {
        stage_.Map().hide();
        stage_.Guide().hide();
        view.UpdateMainWindow();
        stage_.Pager().SetScript(CurrentLines(), segment);
        stage_.Pager().Refresh();
        stage_.Pager().show();
        PlaySectionMusic();
        return 1;
    }

    const bool sameDayAsked = doc_.FindBit2Character(doc_.dayIndex) >= 0;
    if (phase == kSameDay && !sameDayAsked)
        doc_.SetDayFlag(kVisitedFlag, doc_.currentCharacter, doc_.dayIndex);
    const NameTable& names = stage_.Names();
    const std::string& character = names.Name(doc_.currentCharacter);
    if (phase == kMorning || phase == kLater) {
        view.StopMusic();
        view.ShowPicture(phase == kMorning ? "BGRND006" : "BGRND005");
        view.UpdateMainWindow();
    }
    message.StartSegment(CurrentLines(), segment,
                         {names.Name(NameTable::kProtagonist), character, "", ""});
    PlaySectionMusic();
    return 1;
}

void DayFlow::PlaySectionMusic() {
    ViewOperations& view = stage_.View();
    if (doc_.phase == kSameDay) {
        const bool asked = doc_.FindBit2Character(doc_.dayIndex) >= 0;
        view.PlayMusic(asked ? "bgm_15" : "bgm_09", CSoundPlayer::kLoop);
        return;
    }
    for (const SectionMusic& music : kSectionMusic) {
        if (music.phase != doc_.phase) continue;
        if (doc_.hasDayEvent == 0 || music.onDateDays)
            view.PlayMusic(std::string(music.track), CSoundPlayer::kLoop);
    }
}

bool DayFlow::PlaySegment(int character, int day, std::string_view name, std::string& why) {
    why.clear();
    LineList& lines = doc_.characters[static_cast<std::size_t>(character)].scriptLines;
    LineList previous = std::move(lines);
    lines.clear();
    LinePosition at = kFirstLine;
    const std::string entry = DayScriptEntryName(character, day);
    const int previousDay = doc_.dayIndex;
    // The conditions of the script's record section read the current day.
    doc_.dayIndex = day;
    if (!loader_.LoadDayScript(character, day)) {
        why = "no day script " + entry;
    } else if (!PositionAtSegment(lines, name, at)) {
        why = "no segment '" + platform::cp932ToUtf8(name) + "' in " + entry;
    }
    if (!why.empty()) {
        lines = std::move(previous);
        doc_.dayIndex = previousDay;
        return false;
    }
    doc_.currentCharacter = character;
    const NameTable& names = stage_.Names();
    stage_.Message().StartSegment(
        lines, at, {names.Name(NameTable::kProtagonist), names.Name(character), "", ""});
    return true;
}
