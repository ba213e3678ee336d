// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_interpreter.h"

#include <array>
#include <utility>

#include "resources/name_table.h"
#include "resources/text_utils.h"
#include "script/game_messages.h"
#include "script/script_arguments.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/calendar.h"
#include "state/pict_doc.h"

namespace words = script_words;

namespace {

// The days the date commands book and check, by date number 1..5.
constexpr std::string_view kAnswer00 = "00";
constexpr std::string_view kAnswer01 = "01";
constexpr std::string_view kAnswer02 = "02";

// Slots are numbered 0 to 3; closing a gap stops here because it reads slot s + 1.
constexpr int kLastActorSlot = 3;
// The time slot stored by the commands that end the day's meetings early.
constexpr int kFinalTimeSlot = 3;
constexpr int kLoopingMusic = 2;
// The voice clip leaves the music stopped; the script resumes when the clip ends.
constexpr int kVoiceThenSilence = 2;

constexpr std::string_view kFirstSeriesPrefix = "YTCG";
constexpr std::string_view kSecondSeriesPrefix = "WXCG";

// The voice command's case, written with a half-width or a full-width digit.
struct VoiceCase {
    std::string_view halfWidth;
    FullWidthWord<2> fullWidth;
    // The whole argument must equal one of the two spellings; a longer text that begins with the
    // digit does not match.
    bool Matches(const std::string& argument) const {
        return argument == halfWidth || argument == std::string_view(fullWidth);
    }
};
constexpr VoiceCase kFirstLoop{"1", {"1"}};
constexpr VoiceCase kSecondLoop{"2", {"2"}};
constexpr VoiceCase kSpokenClip{"3", {"3"}};
constexpr VoiceCase kSharedMusic{"4", {"4"}};

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // At least one non-blank exists here, so the second search succeeds. For "  ab " the first is
    // 2 and the last 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// Ties a keyword to the member function that runs it. The function's result tells Step which
// message to post, so a command handler does not post the resume message itself.
struct ScriptInterpreter::Command {
    std::string_view keyword;
    StepResult (ScriptInterpreter::*run)(const std::string& line);
};

// Looked up in this order; the first equal keyword runs.
const ScriptInterpreter::Command ScriptInterpreter::kCommands[] = {
    {words::kBranch, &ScriptInterpreter::Branch},
    {words::kSkip, &ScriptInterpreter::Skip},
    {words::kExit, &ScriptInterpreter::Exit},
    {words::kCompareAffection, &ScriptInterpreter::CompareAffection},
    {words::kTimeSlotAnswer, &ScriptInterpreter::TestTimeSlot},
    {words::kQuestion, &ScriptInterpreter::AskQuestion},
    {words::kDateCheck, &ScriptInterpreter::CheckDates},
    {words::kPreviousDay, &ScriptInterpreter::TestPreviousDay},
    {words::kComment, &ScriptInterpreter::Nothing},
    {words::kEventPicture, &ScriptInterpreter::ShowEventPicture},
    {words::kShowObject, &ScriptInterpreter::ShowGuideObject},
    {words::kMapPosition, &ScriptInterpreter::ShowMapLocation},
    {words::kActor, &ScriptInterpreter::SwitchActor},
    {words::kAddAffection, &ScriptInterpreter::AddAffection},
    {words::kDate, &ScriptInterpreter::ShowDateTicket},
    {words::kWalkHome, &ScriptInterpreter::EndMeetingsForSameDayScene},
    {words::kStayCall, &ScriptInterpreter::EndMeetingsWithFlag2},
    {words::kDayFlag4, &ScriptInterpreter::MarkDayFlag4},
    {words::kDayFlag1, &ScriptInterpreter::MarkDayFlag1},
    {words::kAfternoon, &ScriptInterpreter::Afternoon},
    {words::kEvening, &ScriptInterpreter::Evening},
    {words::kMidnight, &ScriptInterpreter::Midnight},
    {words::kVoice, &ScriptInterpreter::PlayVoiceOrMusic},
    {words::kEveningKeepingMusic, &ScriptInterpreter::EveningKeepingMusic},
    {words::kMidnightKeepingMusic, &ScriptInterpreter::MidnightKeepingMusic},
    {words::kVoiceEndLine, &ScriptInterpreter::Nothing},
    {words::kSpecialAnnounce, &ScriptInterpreter::MarkSpecialAnnounce},
    {words::kAlwaysSecond, &ScriptInterpreter::Answer02},
    {words::kSurnameTest, &ScriptInterpreter::CompareSurname},
};

// The keywords in table order; the views point to the same text as the table.
std::vector<std::string_view> ScriptInterpreter::CommandKeywords() {
    std::vector<std::string_view> keywords;
    for (const Command& command : kCommands) keywords.push_back(command.keyword);
    return keywords;
}

// Runs one line and returns. To go on, it posts a message instead of looping, so the window can
// handle its other messages between lines. Each path either posts exactly one message or leaves
// the script waiting for an event from outside.
void ScriptInterpreter::Step() {
    std::string line;
    // A segment without its "□ＥＸＴ" (or a jump to a missing label) ends here instead
    // of stepping on the last line for ever; so does one whose jumps go round in a loop.
    if (++stepsWithoutWait_ > kMaxStepsWithoutWait || !ReadNextLine(line)) {
        // The counter is cleared so that the next segment starts with its full allowance.
        stepsWithoutWait_ = 0;
        // Exit ignores the line, which may be empty here, and only moves the cursors; the message
        // that a normal end of segment would cause has to be posted by hand.
        Exit(line);
        host_.view.PostToView(WM_ADVANCE_FLOW);
        return;
    }
    // The listener is told before the line runs, so it sees the place of this line and not the
    // target of a jump it may make.
    if (lineListener_) lineListener_(*scriptList_, scriptPos_);
    // Two bytes or fewer count as a blank line, which includes a line holding a single double-byte
    // character.
    if (line.size() <= 2) {
        host_.window.PostToWindow(WM_RESUME_SCRIPT);
        return;
    }
    if (line.starts_with(words::kCommandMark)) {
        switch (ExecuteCommand(line)) {
            case StepResult::EndSegment:
                host_.view.PostToView(WM_ADVANCE_FLOW);
                break;
            case StepResult::Wait:
                // Nothing is posted here: the panel, view or clip the command started has to bring
                // the script back. The step counter restarts because a script that waits is not
                // running in a circle.
                advanceReady_ = false;
                stepsWithoutWait_ = 0;
                break;
            case StepResult::Continue:
                host_.window.PostToWindow(WM_RESUME_SCRIPT);
                break;
        }
    } else if (line.starts_with(words::kFaceMark)) {
        // The result is ignored, so a face that cannot be shown does not hold up the script.
        host_.window.ShowFaceLine(line);
        host_.window.PostToWindow(WM_RESUME_SCRIPT);
    } else {
        // A text line waits for the player's click, so the counter restarts and no resume message
        // is posted.
        stepsWithoutWait_ = 0;
        host_.window.Show();
        host_.window.ShowTextLine(line);
    }
}

StepResult ScriptInterpreter::ExecuteCommand(const std::string& line) {
    const std::string_view keyword = KeywordOf(line);
    for (const Command& command : kCommands) {
        if (keyword == command.keyword) return (this->*command.run)(line);
    }
    // A command mark with a keyword the table lacks is passed over and the script goes on.
    return StepResult::Continue;
}

// Searches from the top of the list, so a jump can go backwards as well as forwards. The first
// label line whose text contains label wins, and the position stays on that line; the next step
// reads the one after it.
void ScriptInterpreter::GotoLabel(std::string_view label) {
    // Read in place: a jump may search the whole list.
    const std::size_t count = scriptList_ ? scriptList_->size() : 0;
    for (scriptPos_ = kFirstLine + 1; scriptPos_ < count; ++scriptPos_) {
        const std::string_view line = (*scriptList_)[scriptPos_];
        if (ContainsWord(line, words::kLabelLine) &&
            ContainsWord(TextAfterSeparator(line), label)) {
            return;
        }
    }
    // Without a match the position is put on the last line, so the next read fails and Step closes
    // the segment.
    scriptPos_ = count == 0 ? kFirstLine : count - 1;
}

bool ScriptInterpreter::ReadNextLine(std::string& line) {
    // A missing script list reads like the end of a script.
    return scriptList_ != nullptr && NextLine(*scriptList_, scriptPos_, line);
}

CharacterRecord* ScriptInterpreter::CurrentRecord() {
    const int c = doc_.currentCharacter;
    // The current character may be none; callers then leave the answer code as it is and let the
    // script go on.
    if (c < 0 || c >= kCharacterCount) return nullptr;
    return &doc_.characters[static_cast<std::size_t>(c)];
}

// Jumps to the label made of the argument and the current answer code: argument "Q" with answer
// "01" looks for "Q01". A command that sets the code has to run before this one.
StepResult ScriptInterpreter::Branch(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    advanceReady_ = true;
    GotoLabel(arguments[0] + host_.panels.AnswerCode());
    return StepResult::Continue;
}

// Jumps to the label as written, without the answer code.
StepResult ScriptInterpreter::Skip(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    advanceReady_ = false;
    GotoLabel(arguments[0]);
    return StepResult::Continue;
}

// Sets the day flow back to the line after which it goes on once a segment ends. Step also calls
// this when a script runs out, so it must not depend on the line.
StepResult ScriptInterpreter::Exit(const std::string&) {
    cursors_.curLine = cursors_.resumeLine;
    advanceReady_ = false;
    return StepResult::EndSegment;
}

StepResult ScriptInterpreter::CompareAffection(const std::string& line) {
    const CharacterRecord* record = CurrentRecord();
    if (!record) return StepResult::Continue;
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    const int n = DecimalValue(arguments[0]);
    // The argument is the threshold: for 50, an affection of 40 answers "00", exactly 50 answers
    // "01" and 60 answers "02".
    host_.panels.SetAnswerCode(n > record->affection    ? kAnswer00
                               : n == record->affection ? kAnswer01
                                                        : kAnswer02);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::TestTimeSlot(const std::string&) {
    // Slots 1, 2 and 3 answer "00", "01" and "02"; any other slot leaves the previous answer in
    // place.
    switch (doc_.TimeSlot()) {
        case 1:
            host_.panels.SetAnswerCode(kAnswer00);
            break;
        case 2:
            host_.panels.SetAnswerCode(kAnswer01);
            break;
        case 3:
            host_.panels.SetAnswerCode(kAnswer02);
            break;
        default:
            break;
    }
    return StepResult::Continue;
}

StepResult ScriptInterpreter::AskQuestion(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    host_.panels.AskQuestion(arguments[0], arguments[1], arguments[2]);
    // The script stands still while the answer window is open; the code it holds afterwards is
    // what Branch reads.
    return StepResult::Wait;
}

StepResult ScriptInterpreter::CheckDates(const std::string&) {
    // Counts dayIndex from 0: days 0 to 5 give week 1, days 6 to 12 give week 2 and day 27 gives
    // week 5, so the day before a new block of seven already belongs to it.
    const int week = (doc_.dayIndex + 1) / 7 + 1;
    if (week <= 1) {
        const bool firstFree = doc_.FindDateCharacter(DateTicketDays[1]) == -1;
        const bool secondFree = doc_.FindDateCharacter(DateTicketDays[2]) == -1;
        // In the first week two dates are on offer and the code tells which are free: "02" both,
        // "01" only the first, "00" only the second. With both taken the previous answer stays.
        if (firstFree && secondFree) {
            host_.panels.SetAnswerCode(kAnswer02);
        } else if (firstFree) {
            host_.panels.SetAnswerCode(kAnswer01);
        } else if (secondFree) {
            host_.panels.SetAnswerCode(kAnswer00);
        }
        return StepResult::Continue;
    }
    // Keeps the week inside the table before it serves as an index; past its end the answer is
    // unchanged.
    if (week >= static_cast<int>(DateTicketDays.size())) return StepResult::Continue;
    const bool booked =
        doc_.FindDateCharacter(DateTicketDays[static_cast<std::size_t>(week)]) != -1;
    // From week 2 on only the date with the week's own number counts, so week 3 looks at
    // DateTicketDays[3]. Here "00" means taken and "01" free, unlike the first week's codes.
    host_.panels.SetAnswerCode(booked ? kAnswer00 : kAnswer01);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::TestPreviousDay(const std::string&) {
    const CharacterRecord* record = CurrentRecord();
    if (!record) return StepResult::Continue;
    // Day 0 has no previous day: it reads as a day without flags.
    const int day = doc_.dayIndex - 1;
    const std::int32_t flags =
        day >= 0 && day < kDayCount ? record->dayFlags[static_cast<std::size_t>(day)] : 0;
    // The own scene is tested first, so a day carrying both flags answers "02".
    host_.panels.SetAnswerCode((flags & kDayFlagOwnScene) ? kAnswer02
                               : (flags & kDayFlagMet)    ? kAnswer01
                                                          : kAnswer00);
    return StepResult::Continue;
}

// Serves keywords that need no action when the script reaches them. The voice end line is one: it
// matters only as the place where PlayVoiceOrMusic stops skipping.
StepResult ScriptInterpreter::Nothing(const std::string&) {
    return StepResult::Continue;
}

StepResult ScriptInterpreter::ShowEventPicture(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    host_.view.ShowPicture(arguments[0]);
    // Paints the picture now, before the next script line can run.
    host_.view.UpdateMainWindow();

    // "YTCG" or "WXCG" + two-digit character + two-digit picture; anything else is a
    // background and records nothing.
    const std::string_view name = Trimmed(arguments[0]);
    // For "YTCG0305" the two bytes at offset 4 give character 3 and the last two bytes give
    // picture 5, so firstSeriesFlags[5] of character 3 is marked.
    const int character = DecimalValue(name.size() > 4 ? name.substr(4, 2) : std::string_view{});
    const int picture = DecimalValue(name.size() >= 2 ? name.substr(name.size() - 2) : name);
    if (character < 0 || character >= kCharacterCount || picture < 0) return StepResult::Continue;
    CharacterRecord& record = doc_.characters[static_cast<std::size_t>(character)];
    const auto index = static_cast<std::size_t>(picture);
    if (ContainsWord(name, kFirstSeriesPrefix)) {
        // The limit keeps the index inside the record's flag array; a higher number shows the
        // picture but records nothing.
        if (picture < kFirstSeriesCount) {
            record.firstSeriesFlags[index] = kPictureSeen;
            // The picture is noted twice: in the character's record and in the machine's records,
            // which last across plays.
            host_.machine.MarkFirstSeriesSeen(character, picture);
        }
    } else if (ContainsWord(name, kSecondSeriesPrefix)) {
        if (picture < kSecondSeriesCount) {
            record.secondSeriesFlags[index] = kPictureSeen;
            host_.machine.MarkSecondSeriesSeen(character, picture);
        }
    }
    return StepResult::Continue;
}

StepResult ScriptInterpreter::ShowGuideObject(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    // Setting the object does not show the panel, so it is filled first and shown after that; the
    // message window then becomes active again.
    host_.panels.ShowGuideObject(arguments[0]);
    host_.panels.ShowWithoutActivation(PanelOperations::Panel::Guide);
    host_.window.Activate();
    return StepResult::Continue;
}

StepResult ScriptInterpreter::ShowMapLocation(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    // The first argument is the column and the second the row; the panel is shown separately, as
    // for the guide.
    host_.panels.ShowMapLocation(arguments[0], arguments[1]);
    host_.panels.ShowWithoutActivation(PanelOperations::Panel::Map);
    host_.window.Activate();
    return StepResult::Continue;
}

StepResult ScriptInterpreter::SwitchActor(const std::string& line) {
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    const int nameIndex = DecimalValue(arguments[0]);
    if (arguments[1] == std::string_view(words::kOn)) {
        // Called for its side effect: it gives the character a free slot, or changes nothing when
        // one is already held or all are taken.
        host_.window.ActorSlot(nameIndex);
    } else if (arguments[1] == std::string_view(words::kOff)) {
        // With all four slots held by others there is no slot to empty.
        if (const int slot = host_.window.ActorSlot(nameIndex); slot >= 0) {
            // A character without a slot may be given a free one by the call above, and it is
            // emptied again here.
            host_.window.SetActor(slot, {});
            // The remaining actors move up; the empty slot ends last.
            for (int s = slot; s < kLastActorSlot; ++s) {
                // Each round swaps the empty slot with its right neighbour. With A, B, C, D and B
                // leaving, the slots become A, C, D and empty.
                std::string next = host_.window.Actor(s + 1);
                host_.window.SetActor(s + 1, host_.window.Actor(s));
                host_.window.SetActor(s, next);
            }
        }
    }
    // Runs once after all slots are final, so the faces and name plates match the new order.
    host_.window.LoadFaceStrips();
    return StepResult::Continue;
}

StepResult ScriptInterpreter::AddAffection(const std::string&) {
    // Adds a fixed 5; without a valid current character nothing changes.
    if (CharacterRecord* record = CurrentRecord()) record->AddAffection(5);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::ShowDateTicket(const std::string& line) {
    // The date number is the one byte after the separator, not a split argument.
    // A line without separator comes back whole from TextAfterSeparator; it gives 0.
    int n = 0;
    const std::string_view afterSeparator = TextAfterSeparator(line);
    if (afterSeparator.size() != line.size()) n = DecimalValue(afterSeparator.substr(0, 1));

    // The message window is hidden and the change painted before the ticket appears. This happens
    // for every number, even one that shows no ticket; the next text line brings the window back.
    host_.window.Hide();
    host_.window.UpdateNow();
    if (n >= 1 && n <= 5) {
        // The flag goes on the booked day, not on today. Date numbers start at 1 and ticket kinds
        // at 0, so number 3 marks DateTicketDays[3] and shows kind 2.
        doc_.SetDayFlag(kDayFlagDate, doc_.currentCharacter,
                        DateTicketDays[static_cast<std::size_t>(n)]);
        host_.panels.ShowDateTicket(n - 1);
        return StepResult::Wait;
    }
    constexpr int kSpecialTicket = 5;
    constexpr int kRefusalTicket = 6;
    // Numbers 6 to 8 settle the ending instead of booking a day: 6 stores the current character
    // with kind 1, 7 stores the character with kind 2, and 8 clears both. Numbers 6 and 8 show the
    // same ticket and differ only in what is stored.
    switch (n) {
        case 6:
            doc_.endingCharacter = doc_.currentCharacter;
            doc_.endingKind = 1;
            host_.panels.ShowDateTicket(kSpecialTicket);
            return StepResult::Wait;
        case 7:
            doc_.endingCharacter = doc_.currentCharacter;
            doc_.endingKind = 2;
            host_.panels.ShowDateTicket(kRefusalTicket);
            return StepResult::Wait;
        case 8:
            doc_.endingCharacter = -1;
            doc_.endingKind = 0;
            host_.panels.ShowDateTicket(kSpecialTicket);
            return StepResult::Wait;
        default:
            // No ticket was shown, so there is nothing to wait for.
            return StepResult::Continue;
    }
}

StepResult ScriptInterpreter::EndMeetingsForSameDayScene(const std::string&) {
    doc_.timeSlot_ = kFinalTimeSlot;
    // Besides moving to the final slot, this leaves the current character as the pending one;
    // EndMeetingsWithFlag2 marks a day flag instead.
    doc_.pendingCharacter_ = doc_.currentCharacter;
    return StepResult::Continue;
}

StepResult ScriptInterpreter::EndMeetingsWithFlag2(const std::string&) {
    doc_.timeSlot_ = kFinalTimeSlot;
    MarkDayFlag(0x02);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::MarkDayFlag4(const std::string&) {
    MarkDayFlag(0x04);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::MarkDayFlag1(const std::string&) {
    MarkDayFlag(0x01);
    return StepResult::Continue;
}

void ScriptInterpreter::MarkDayFlag(std::int32_t bits) {
    // Marks the current character on today's date, while ShowDateTicket marks a day by date
    // number.
    doc_.SetDayFlag(bits, doc_.currentCharacter, doc_.dayIndex);
}

StepResult ScriptInterpreter::Afternoon(const std::string&) {
    return ChangeTimeOfDay(WM_AFTERNOON);
}

StepResult ScriptInterpreter::Evening(const std::string&) {
    return ChangeTimeOfDay(WM_EVENING);
}

StepResult ScriptInterpreter::Midnight(const std::string&) {
    return ChangeTimeOfDay(WM_MIDNIGHT);
}

StepResult ScriptInterpreter::EveningKeepingMusic(const std::string&) {
    return ChangeTimeKeepingMusic(WM_EVENING);
}

StepResult ScriptInterpreter::MidnightKeepingMusic(const std::string&) {
    return ChangeTimeKeepingMusic(WM_MIDNIGHT);
}

StepResult ScriptInterpreter::ChangeTimeKeepingMusic(platform::MessageId message) {
    // The request to keep the music is set before the time change is posted, so the view finds it
    // when it handles the message. Without installed voices this works like the plain command.
    if (host_.view.VoiceInstalled()) host_.view.SetKeepMusic(1);
    return ChangeTimeOfDay(message);
}

StepResult ScriptInterpreter::ChangeTimeOfDay(platform::MessageId message) {
    // The main view changes the picture and shows the announcement, whose dismissal
    // decides whether this segment goes on.
    host_.view.PostToView(message);
    host_.window.Hide();
    using Panel = PanelOperations::Panel;
    // Lists every value of Panel; a new panel has to be added here to disappear at a change of
    // time.
    for (const Panel panel :
         {Panel::Profile, Panel::Guide, Panel::Photo, Panel::Diary, Panel::Map}) {
        host_.panels.Hide(panel);
    }
    // No resume message is posted, so the script cannot run on before the announcement is
    // dismissed.
    return StepResult::Wait;
}

StepResult ScriptInterpreter::PlayVoiceOrMusic(const std::string& line) {
    ViewOperations& view = host_.view;
    // Without voices or music the command does nothing, and the lines up to the voice end line
    // then run as ordinary script. The player reads as text what the clip would have spoken.
    if (!view.VoiceInstalled() || !view.BgmDevice() || !view.BgmMode()) {
        return StepResult::Continue;
    }
    ScriptArguments arguments;
    SplitArguments(line, arguments);
    std::string code;
    TwoDigitCode(doc_.currentCharacter, code);
    // For character 3 the prefix is "YTVC03", so the first loop plays "YTVC0313" and the spoken
    // clip is "YTVC0315". The shared music has a name without a character.
    const std::string clipPrefix = "YTVC" + code;

    const std::array<std::pair<const VoiceCase&, std::string>, 3> music = {
        {{kFirstLoop, clipPrefix + "13"},
         {kSecondLoop, clipPrefix + "14"},
         {kSharedMusic, "bgm_13"}}};
    for (const auto& [voiceCase, name] : music) {
        if (voiceCase.Matches(arguments[0])) {
            // The three music cases replace what is playing with a loop and let the script go on
            // at once.
            view.StopMusic();
            view.PlayMusic(name, kLoopingMusic);
            return StepResult::Continue;
        }
    }
    if (!kSpokenClip.Matches(arguments[0])) return StepResult::Continue;

    host_.window.Hide();
    // The main window is repainted before the clip starts, so the hidden message window is gone
    // while the voice plays.
    view.UpdateMainWindow();
    view.StopMusic();
    const int played = view.PlayVoiceAndWait(clipPrefix + "15", kVoiceThenSilence);
    std::string skipped;
    // Passes over the lines up to and including the voice end line, so the script continues after
    // them. They are skipped even when the clip could not be opened, and a script without the end
    // line is read to its end.
    while (ReadNextLine(skipped) && !ContainsWord(skipped, words::kVoiceEndLine)) {
    }
    // A clip that never started sends no end-of-playback notice to wait for.
    if (played && view.VoicePlaying() == 1) {
        host_.window.Hide();
        // Tells the view that the script is waiting for the end of playback; it is set only on the
        // path that really waits.
        view.SetVoicePending(1);
        return StepResult::Wait;
    }
    return StepResult::Continue;
}

StepResult ScriptInterpreter::Answer02(const std::string&) {
    // A fixed answer: a Branch that follows takes the label ending in "02".
    host_.panels.SetAnswerCode(kAnswer02);
    return StepResult::Continue;
}

StepResult ScriptInterpreter::MarkSpecialAnnounce(const std::string&) {
    specialAnnounce = true;
    return StepResult::Continue;
}

StepResult ScriptInterpreter::CompareSurname(const std::string&) {
    // The surnames are compared byte for byte: "02" when they are equal, otherwise "00"; "01" does
    // not occur.
    host_.panels.SetAnswerCode(host_.machine.Surname() == names_.FixedSurname() ? kAnswer02
                                                                                : kAnswer00);
    return StepResult::Continue;
}
