/*
 * Loads a day script into the character's own line list, finds the named segment there and hands
 * the list and position to the message window, with the document's day and current character set
 * to match.
 */
#include "app/segment_preview.h"

#include "app/pict_app.h"
#include "platform/gfx/cp932.h"
#include "script/condition_evaluator.h"
#include "script/day_script_loader.h"
#include "script/game_messages.h"
#include "script/line_search.h"
#include "panels/message_dlg.h"
#include "view/pict_view.h"

bool PreviewSegment(CPictApp& app, int character, int day, std::string_view segment,
                    std::string& why) {
    // An empty why means success further down, so text left from an earlier call would make a good
    // segment fail.
    why.clear();
    CPictView& view = *app.View();
    if (view.titleShown) {
        // The title's animation would draw over the segment's pictures.
        why = "the title screen still shows: click it first";
        return false;
    }
    CPictDoc& doc = app.Document();
    const std::string entry = DayScriptEntryName(character, day);
    const int previousDay = doc.dayIndex;
    doc.dayIndex = day;  // the conditions of the record section read the current day
    const ConditionEvaluator conditions(doc, app.names);
    DayScriptLoader loader(doc, app.archives.seenArchive, conditions, nullptr);
    LineList& lines = doc.characters[static_cast<std::size_t>(character)].scriptLines;
    LinePosition at = kFirstLine;
    lines.clear();
    if (!loader.LoadDayScript(character, day)) {
        why = "no day script " + entry;
    } else if (!PositionAtSegment(lines, segment, at)) {
        why = "no segment '" + platform::cp932ToUtf8(segment) + "' in " + entry;
    }
    // Either failure ends here with the previous day put back. The current character needs no
    // undoing, as it is set only after this point.
    if (!why.empty()) {
        doc.dayIndex = previousDay;
        return false;
    }
    doc.currentCharacter = character;

    view.messageDlg->StartSegment(
        lines, at, {app.names.Name(NameTable::kProtagonist), app.names.Name(character), "", ""});
    return true;
}
