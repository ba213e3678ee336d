// SPDX-License-Identifier: GPL-3.0-or-later
#include "lint_checks.h"

#include <array>

namespace {

// Lists the lint checks as a constant table, each entry pairing a short name and a one-sentence
// rule with the function that tests it. Nothing runs here: LintChecks() hands the table out, and
// whoever walks it calls the functions. They share one signature, taking the loaded DataSet as
// const and a ProblemSink to report into. The array deduces its length from the entries, so a
// check is added by adding an entry. The rules repeat limits that are defined beside the code
// applying them, such as 1024 bytes for the availability table and 40000 for a day script, so a
// change there needs one here.
constexpr std::array kChecks = {
    LintCheck{"archives", "the 17 archives are present, their headers sane, entries inside",
              CheckArchives},
    LintCheck{"pictures", "every .KVC entry decodes as a picture", CheckPictureEntries},
    LintCheck{"names", "NAMES.TXT, when present, is a valid name table", CheckNameTable},
    LintCheck{"availability", "OutIn.sin has a heading and 12 lines of 28 marks in 1024 bytes",
              CheckAvailability},
    LintCheck{"lines", "day scripts have CR LF lines of at most 256 bytes, in 40000 bytes",
              CheckScriptLines},
    LintCheck{"day-part", "day scripts have a day part (［日付別項目：) before their last line",
              CheckDayPart},
    LintCheck{"record", "record sections (◆記録) are closed by □ＡＢＳ or ◆前編",
              CheckRecordSection},
    LintCheck{"fortune", "marks (◆記号) and fortune (◆占い) lie within the first 1000 bytes",
              CheckFortuneSections},
    LintCheck{"sections", "the section markers the day flow positions at exist, each ended",
              CheckStorySections},
    LintCheck{"tables", "□ＣＨＫ tables are followed by 2^k □ＴＢＬ lines", CheckTables},
    LintCheck{"conditions",
              "□ＣＨＫ lines name a character and have 28 day digits, a count, 8 flag digits "
              "and ＡＮＤ or ＯＲ",
              CheckConditions},
    LintCheck{"segments", "segments named by □ＡＢＳ and □ＴＢＬ have their header", CheckSegments},
    LintCheck{"segment-ends", "every segment ends with □ＥＸＴ before the next segment's header",
              CheckSegmentEnds},
    LintCheck{"topic-captions",
              "topic segments (◆話題) have a caption line: a mark and at most 31 bytes",
              CheckTopicCaptions},
    LintCheck{"labels", "labels of □ＢＲＡ (with 00, 01, 02) and □ＳＫＰ exist", CheckLabels},
    LintCheck{"label-loops",
              "no □ＢＲＡ or □ＳＫＰ jumps back round lines that show no text and wait for nothing",
              CheckLabelLoops},
    LintCheck{"meetings",
              "every day with scripts has three characters to meet, or a meeting that ends "
              "the meetings (□ＷＬＫ, □ＳＴＫ)",
              CheckMeetingsLeft},
    LintCheck{
        "meeting-time",
        "no time change (□ＡＦＴ, □ＥＶＧ, □ＭＩＤ, □ＥＶＨ, □ＭＩＨ) in a ◆本編 segment of a "
        "meeting without a date",
        CheckMeetingTimeChanges},
    LintCheck{"tickets",
              "date tickets (□ＤＴＥ 1..5) book a day after their own, one the character has a "
              "script on, and none is given on the last day",
              CheckDateTickets},
    LintCheck{"speakers", "face-line speakers are names of the name table", CheckSpeakers},
    LintCheck{"text-rows", "text lines fit the message window's four rows of 40 bytes",
              CheckTextRows},
    LintCheck{"program-pictures",
              "the pictures the program reads by fixed names exist: backgrounds, skins, faces, "
              "photos, profiles, album strips, endings",
              CheckProgramPictures},
    LintCheck{"event-pictures", "pictures of □ＣＧＭ exist in their archive", CheckEventPictures},
    LintCheck{"objects", "objects of □ＣＧＳ have a picture and a text", CheckObjects},
    LintCheck{"object-texts",
              "object texts are CR LF lines in 512 bytes: a title of at most 23 bytes and "
              "paragraphs of at most three lines of 34 bytes",
              CheckObjectTexts},
    LintCheck{"map", "□ＭＡＰ references are grid names Ａ..Ｋ and ０..１４", CheckMapPositions},
    LintCheck{"music", "the music played exists as midi/NAME.mid and wave/NAME.wav", CheckMusic},
    LintCheck{"voices", "voice clips of □ＨＶＣ exist under voice/ when voices are installed",
              CheckVoices},
};

}  // namespace

// The table is local to this source file, so this span is how other code gets at it. It refers to
// the array without copying it and stays valid for the whole run, because the array has static
// storage. The span carries the length, so callers need no count of their own, and its elements
// are const. Callers see the entries in table order, which makes moving an entry visible to them.
std::span<const LintCheck> LintChecks() {
    return kChecks;
}
