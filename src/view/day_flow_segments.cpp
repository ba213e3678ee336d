// SPDX-License-Identifier: GPL-3.0-or-later
// The day flow's segments: finding one in the current character's script, starting it
// in the panel its phase plays it in, and its music.
#include <array>

#include "panels/announce_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/panel_stage.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "platform/text/cp932.h"
#include "resources/name_table.h"
#include "script/line_search.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "sound/sound_player.h"
#include "state/pict_doc.h"
#include "view/day_flow.h"

namespace {

namespace words = script_words;

// The music a started segment plays, looping, by phase. Where hasDayEvent is set the
// music already playing is left alone: a date day's own music through its main scene,
// and on an ordinary day the doorbell scenes after the meetings, which set the flag
// (only a same-day scene clears it again). A date day's doorbell scenes, the flag
// cleared after its main scene, play bgm_02.
struct SectionMusic {
    DayPhase phase;
    std::string_view track;
    bool onDateDays;
};
constexpr std::array<SectionMusic, 4> kSectionMusic = {{
    {DayPhase::Morning, "bgm_08", false},
    {DayPhase::Main, "bgm_05", false},
    {DayPhase::Later, "bgm_06", true},
    {DayPhase::Doorbell, "bgm_02", false},
}};

// The last element of a list: where a walk that finds nothing stops.
LinePosition EndOf(const LineList& lines) {
    return lines.empty() ? kFirstLine : lines.size() - 1;
}

}  // namespace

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
    if (doc_.Phase() != DayPhase::Topics) return true;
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
    const DayPhase phase = doc_.Phase();
    if (phase != DayPhase::Topics && phase != DayPhase::Leaving &&
        ContainsWord(arguments[0], words::kFalse))
        return 0;

    if (phase == DayPhase::Topics || phase == DayPhase::Leaving) {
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
        if (phase == DayPhase::Topics) {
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
    if (phase == DayPhase::Monologue) {
        message.SetScriptPos(segment);
        stage_.Announce().Refresh();
        return 1;
    }
    if (phase == DayPhase::Doorbell) {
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
    if (phase == DayPhase::SameDay && !sameDayAsked)
        doc_.SetDayFlag(kDayFlagOwnScene, doc_.currentCharacter, doc_.dayIndex);
    const NameTable& names = stage_.Names();
    const std::string& character = names.Name(doc_.currentCharacter);
    if (phase == DayPhase::Morning || phase == DayPhase::Later) {
        view.StopMusic();
        view.ShowPicture(phase == DayPhase::Morning ? "BGRND006" : "BGRND005");
        view.UpdateMainWindow();
    }
    message.StartSegment(CurrentLines(), segment,
                         {names.Name(NameTable::kProtagonist), character, "", ""});
    PlaySectionMusic();
    return 1;
}

void DayFlow::PlaySectionMusic() {
    ViewOperations& view = stage_.View();
    if (doc_.Phase() == DayPhase::SameDay) {
        const bool asked = doc_.FindBit2Character(doc_.dayIndex) >= 0;
        view.PlayMusic(asked ? "bgm_15" : "bgm_09", CSoundPlayer::kLoop);
        return;
    }
    for (const SectionMusic& music : kSectionMusic) {
        if (music.phase != doc_.Phase()) continue;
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
