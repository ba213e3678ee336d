// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/drive/key_chord.h"
#include "platform/core/text_scan.h"
#include "state/calendar.h"
#include "state/character_record.h"

namespace drive {
namespace {

using platform::blankSeparatedWords;
using platform::isBlank;
using platform::MessageBoxAnswer;
using platform::readWholeNumber;
using platform::trimmed;

// More virtual time than this in one step is a typing mistake, not a test.
constexpr platform::Millis kLongestAdvance = 24LL * 60 * 60 * 1000;

// Parses one drive line into a command, an error or nothing to do. parseDriveLine splits off the
// first word, finds its row in kCommands and gives the rest of the line to that row's parser,
// which fills in its own fields and answers false when the arguments do not fit. The same rows
// supply the usage quoted in errors and the text of driveHelp, so a new command takes a verb, a
// parser and one row.
bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE6 shifted right by 4 is 0xE, so three
        // bytes. A continuation byte such as 0x80 in lead position matches no case and gives 0,
        // which is refused.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // The length is held against the end of the string first, so the loop below can index its
        // continuation bytes without running past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Ignores case, so "A.PNG" passes. A path of four characters or fewer fails, which rules out a
// bare ".png" with no name before it.
bool endsWithPng(std::string_view path) {
    if (path.size() <= 4) return false;
    std::string tail(path.substr(path.size() - 4));
    std::ranges::transform(tail, tail.begin(), [](char c) {
        // tolower is undefined for negative values, which bytes of a UTF-8 path can be where char
        // is signed; hence the cast to unsigned char.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return tail == ".png";
}

// Each parser reads the text after the command word into the command; false means
// the arguments do not fit the command's usage.
using ArgumentParser = bool (*)(std::string_view arguments, DriveCommand& command);

// Extra words are an error and not ignored: `state now` is refused with the usage.
bool parseNothing(std::string_view arguments, DriveCommand&) {
    return trimmed(arguments).empty();
}

// Accepts 0 up to 86,400,000, both included. command.ms may already hold a bad number when this
// answers false, which is harmless because parseDriveLine then drops the command.
bool parseAdvance(std::string_view arguments, DriveCommand& command) {
    const auto w = blankSeparatedWords(arguments);
    return w.size() == 1 && readWholeNumber(w[0], command.ms) && command.ms >= 0 &&
           command.ms <= kLongestAdvance;
}

bool parsePlace(std::string_view arguments, DriveCommand& command) {
    const auto w = blankSeparatedWords(arguments);
    if (w.size() != 2 && w.size() != 3) return false;
    // With two words the window stays unset, which stands for the desktop; a third word in front
    // names the window.
    if (w.size() == 3) {
        std::string section(w[0]);
        if (!std::ranges::all_of(section, [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            }))
            return false;
        // Section names are held in upper case, so the file may spell them in any case.
        std::ranges::transform(section, section.begin(), [](char c) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        });
        command.window = std::move(section);
    }
    // Far beyond any desktop, and small enough that no sum of coordinates overflows.
    auto coordinate = [](std::string_view word, int& value) {
        return readWholeNumber(word, value) && value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max();
    };
    // Counted from the end, so X and Y are found the same way in both forms: words 0 and 1 without
    // a window, 1 and 2 with one.
    return coordinate(w[w.size() - 2], command.point.x) &&
           coordinate(w[w.size() - 1], command.point.y);
}

// Takes the direction off the end and leaves the rest to parsePlace: "main 10 20 up" splits into
// "up" and "main 10 20". Trimming comes first, or a trailing blank would be taken for the one
// before the direction. A lone "up" has no blank and is refused.
bool parseWheel(std::string_view arguments, DriveCommand& command) {
    arguments = trimmed(arguments);
    const auto turnStart = arguments.find_last_of(" \t");
    if (turnStart == std::string_view::npos) return false;
    const auto turn = arguments.substr(turnStart + 1);
    if (turn != "up" && turn != "down") return false;
    command.wheelUp = turn == "up";
    return parsePlace(arguments.substr(0, turnStart), command);
}

// A chord is a single word, so "Ctrl+O" can be read but "Ctrl + O" is three words and refused.
bool parseKey(std::string_view arguments, DriveCommand& command) {
    const auto w = blankSeparatedWords(arguments);
    if (w.size() != 1) return false;
    const auto chord = parseKeyChord(w[0]);
    if (!chord) return false;
    command.chord = *chord;
    return true;
}

bool parseText(std::string_view arguments, DriveCommand& command) {
    // Typed as written from the first non-blank; blanks at the line's end are dropped
    // with the line's other trailing blanks, since nobody can see them in the file.
    while (!arguments.empty() && isBlank(arguments.front())) arguments.remove_prefix(1);
    if (arguments.empty() || !isValidUtf8(arguments)) return false;
    command.text = std::string(arguments);
    return true;
}

// Only the outer blanks go; those inside a path are kept, so no quoting is needed.
bool parsePath(std::string_view arguments, DriveCommand& command) {
    const auto path = trimmed(arguments);
    if (path.empty()) return false;
    command.text = std::string(path);
    return true;
}

bool parseShot(std::string_view arguments, DriveCommand& command) {
    // The order matters: parsePath fills command.text, which the ending check then reads.
    return parsePath(arguments, command) && endsWithPng(command.text);
}

// The words are compared exactly, so "ok" is accepted and "OK" is not.
bool parseAnswer(std::string_view arguments, DriveCommand& command) {
    static constexpr std::array<std::pair<std::string_view, MessageBoxAnswer>, 4> kAnswers{{
        {"ok", MessageBoxAnswer::Ok},
        {"yes", MessageBoxAnswer::Yes},
        {"no", MessageBoxAnswer::No},
        {"cancel", MessageBoxAnswer::Cancel},
    }};
    const auto w = blankSeparatedWords(arguments);
    if (w.size() != 1) return false;
    for (const auto& [name, answer] : kAnswers) {
        if (w[0] == name) {
            command.answer = answer;
            return true;
        }
    }
    return false;
}

bool parseSegment(std::string_view arguments, DriveCommand& command) {
    const auto w = blankSeparatedWords(arguments);
    // The word count is tested first, since the words are indexed here and below.
    if (w.size() < 3 || !readWholeNumber(w[0], command.character) || command.character < 0 ||
        command.character >= kCharacterCount)
        return false;
    // The day index is the date's position in CalendarDays, so a date that is not listed there is
    // refused.
    const auto day = std::ranges::find(CalendarDays, w[1]);
    if (day == CalendarDays.end()) return false;
    command.day = static_cast<int>(day - CalendarDays.begin());
    // The name is the rest of the line: a segment's name may hold blanks.
    const auto nameStart = arguments.find(w[2]);
    return parseText(arguments.substr(nameStart), command);
}

// The views do not own their text; the rows below point them at string literals, which live as
// long as the program.
struct CommandEntry {
    std::string_view name;
    Verb verb;
    ArgumentParser parse;
    std::string_view usage;
    std::string_view help;
};

// The order here is the order of the help text. The lookup takes the first row whose name matches,
// so names must be unique.
constexpr std::array kCommands{
    CommandEntry{"advance", Verb::Advance, parseAdvance, "advance MS",
                 "let MS milliseconds of virtual time pass, running every timer on the way"},
    CommandEntry{"click", Verb::Click, parsePlace, "click [WINDOW] X Y",
                 "press and release the left button at desktop or WINDOW client coordinates"},
    CommandEntry{"press", Verb::Press, parsePlace, "press [WINDOW] X Y",
                 "press the left button there"},
    CommandEntry{"move", Verb::Move, parsePlace, "move [WINDOW] X Y", "move the mouse there"},
    CommandEntry{"release", Verb::Release, parsePlace, "release [WINDOW] X Y",
                 "release the left button there"},
    CommandEntry{"wheel", Verb::Wheel, parseWheel, "wheel [WINDOW] X Y up|down",
                 "turn the mouse wheel one notch there, away from you (up) or towards you"},
    CommandEntry{"key", Verb::Key, parseKey, "key [MODIFIER+]NAME",
                 "press and release a key: Enter, Escape, Left, F5, A, Ctrl+O, Shift+Tab"},
    CommandEntry{"text", Verb::Text, parseText, "text UTF8",
                 "type the rest of the line into the field that has the focus"},
    CommandEntry{"answer", Verb::Answer, parseAnswer, "answer ok|yes|no|cancel",
                 "answer the message box that waits now, or else the next one"},
    CommandEntry{"file", Verb::File, parsePath, "file PATH",
                 "choose PATH in the file dialog that waits now, or else the next one"},
    CommandEntry{"shot", Verb::Shot, parseShot, "shot FILE.png",
                 "save the desktop picture as a PNG file"},
    CommandEntry{"state", Verb::State, parseNothing, "state",
                 "print the game state, the windows and the last message as one JSON line"},
    CommandEntry{"segment", Verb::Segment, parseSegment, "segment CHARACTER MMDD NAME",
                 "play segment NAME of character 0-11's script of that day in the message "
                 "window"},
};

}  // namespace

std::string lineMessage(int lineNumber, std::string_view why) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(why);
}

ParsedLine parseDriveLine(std::string_view line, int lineNumber) {
    // Removed before trimming, so blanks standing in front of the carriage return count as
    // trailing ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto content = trimmed(line);
    // '#' marks a comment only as the first non-blank; in `text #1` it is part of the text.
    if (content.empty() || content.front() == '#') return NothingToDo{};

    // Without a blank the name runs to the end: for "state" nameEnd is 5, and substr(5) gives
    // empty arguments and does not throw.
    const auto nameEnd = std::ranges::find_if(content, isBlank) - content.begin();
    const auto name = content.substr(0, static_cast<std::size_t>(nameEnd));
    const auto arguments = content.substr(static_cast<std::size_t>(nameEnd));
    const auto entry =
        std::ranges::find_if(kCommands, [&](const CommandEntry& e) { return e.name == name; });
    if (entry == kCommands.end())
        return DriveError{lineMessage(lineNumber, "unknown command '" + std::string(name) + "'")};

    DriveCommand command;
    command.line = lineNumber;
    command.verb = entry->verb;
    // A parser may fail with some fields already set; the half-filled command is discarded and
    // only the error is returned.
    if (!entry->parse(arguments, command))
        return DriveError{lineMessage(lineNumber, "expected '" + std::string(entry->usage) +
                                                      "', got '" + std::string(content) + "'")};
    return command;
}

std::string driveHelp() {
    // The widest usage sets the column, so the padding below cannot go negative and is at least
    // two blanks. The segment usage has 27 characters, so "state" with 5 gets 24 blanks.
    std::size_t width = 0;
    for (const auto& entry : kCommands) width = std::max(width, entry.usage.size());
    std::string out;
    for (const auto& entry : kCommands) {
        out += "  ";
        out += entry.usage;
        out.append(width + 2 - entry.usage.size(), ' ');
        out += entry.help;
        out += '\n';
    }
    return out;
}

}  // namespace drive
