// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_script.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

using platform::Key;
using platform::MessageBoxAnswer;

// Base of the expected commands; fields not set here keep their defaults. The line is 7 because
// ReadsEveryCommand passes 7 to the parser and then compares whole commands.
DriveCommand command(Verb verb) {
    DriveCommand c;
    c.line = 7;
    c.verb = verb;
    return c;
}

DriveCommand advance(platform::Millis ms) {
    auto c = command(Verb::Advance);
    c.ms = ms;
    return c;
}

// An empty window stands for a line that names none, so the point is then one on the desktop. It
// must stay distinct from a window with an empty name.
DriveCommand at(Verb verb, std::optional<std::string> window, int x, int y) {
    auto c = command(verb);
    c.window = std::move(window);
    c.point = {x, y};
    return c;
}

DriveCommand wheel(std::optional<std::string> window, int x, int y, bool up) {
    auto c = at(Verb::Wheel, std::move(window), x, y);
    c.wheelUp = up;
    return c;
}

DriveCommand key(Key k, platform::KeyState modifiers = 0) {
    auto c = command(Verb::Key);
    c.chord = {k, modifiers};
    return c;
}

// Text, file, shot and segment lines all keep their free text in the same field.
DriveCommand withText(Verb verb, std::string text) {
    auto c = command(verb);
    c.text = std::move(text);
    return c;
}

// The day is an index counted from 0519, not a date. 0615 is 12 days to the end of May and 15
// more, which gives 27.
DriveCommand segment(int character, int day, std::string name) {
    auto c = withText(Verb::Segment, std::move(name));
    c.character = character;
    c.day = day;
    return c;
}

DriveCommand answer(MessageBoxAnswer a) {
    auto c = command(Verb::Answer);
    c.answer = a;
    return c;
}

struct GoodLine {
    const char* line;
    DriveCommand expected;
};

TEST(DriveScript, ReadsEveryCommand) {
    // The lines pin down what the parser forgives. Spaces and tabs around words are dropped, as is
    // the carriage return of a Windows line end, while spaces inside a text, a path or a segment
    // name stay: "text  two  words  " gives "two  words". Window names become upper case, and key
    // and modifier names are taken in either case. Negative coordinates are allowed, since a point
    // may lie left of or above a window.
    const GoodLine cases[] = {
        {"advance 13000", advance(13000)},
        {"advance 0", advance(0)},
        {"  advance\t250  ", advance(250)},
        {"click 10 20", at(Verb::Click, std::nullopt, 10, 20)},
        {"click MESSAGE 5 6", at(Verb::Click, "MESSAGE", 5, 6)},
        {"click view -3 4", at(Verb::Click, "VIEW", -3, 4)},
        {"press SELECT 1 2", at(Verb::Press, "SELECT", 1, 2)},
        {"move 300 400", at(Verb::Move, std::nullopt, 300, 400)},
        {"release VIEW 639 479", at(Verb::Release, "VIEW", 639, 479)},
        {"wheel MESSAGE 200 60 up", wheel("MESSAGE", 200, 60, true)},
        {"wheel\t-1 2\tdown ", wheel(std::nullopt, -1, 2, false)},
        {"key Enter", key(Key::Enter)},
        {"key esc", key(Key::Escape)},
        {"key Left", key(Key::Left)},
        {"key F12", key(Key::F12)},
        {"key a", key(Key{'A'})},
        {"key 7", key(Key{'7'})},
        {"key Ctrl+O", key(Key{'O'}, platform::kCtrlKey)},
        {"key ctrl+shift+s", key(Key{'S'}, platform::kCtrlKey | platform::kShiftKey)},
        {"key Alt+F4", key(Key::F4, platform::kAltKey)},
        {"text 春菜", withText(Verb::Text, "春菜")},
        {"text  two  words  ", withText(Verb::Text, "two  words")},
        {"answer ok", answer(MessageBoxAnswer::Ok)},
        {"answer yes", answer(MessageBoxAnswer::Yes)},
        {"answer no", answer(MessageBoxAnswer::No)},
        {"answer cancel", answer(MessageBoxAnswer::Cancel)},
        {"file /tmp/my saves/day 3.kva", withText(Verb::File, "/tmp/my saves/day 3.kva")},
        {"shot out/title.PNG", withText(Verb::Shot, "out/title.PNG")},
        {"state", command(Verb::State)},
        {"state\r", command(Verb::State)},
        {"segment 0 0519 一度目", segment(0, 0, "一度目")},
        {"segment 11 0615  祭りの 夜 ", segment(11, 27, "祭りの 夜")},
    };
    for (const auto& c : cases) {
        const auto parsed = parseDriveLine(c.line, 7);
        // Gives null when the parser returned an error or nothing to do, so the assertion has to
        // come before the pointer is used.
        const auto* got = std::get_if<DriveCommand>(&parsed);
        ASSERT_NE(got, nullptr) << c.line;
        EXPECT_EQ(*got, c.expected) << c.line;
    }
}

// Such lines have a result of their own, apart from commands and errors, so a caller can pass over
// them without reporting anything. The lone carriage return is what a blank line of a Windows file
// leaves behind.
TEST(DriveScript, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # indented comment"})
        EXPECT_TRUE(std::holds_alternative<NothingToDo>(parseDriveLine(line, 1))) << line;
}

struct BadLine {
    const char* line;
    const char* message;
};

// A known command with wrong arguments is answered with its usage and the whole line, an unknown
// one with just its first word. Commands are case-sensitive, so "Advance" counts as unknown
// although window and key names may be written in either case.
TEST(DriveScript, RefusesMalformedLinesNamingTheLine) {
    // Several cases sit just outside a limit: character 12 where 11 is still taken, 0518 one day
    // before the first, and 32768 and -32769 one step beyond the coordinates. 99999999999 does not
    // fit in 32 bits and must be refused, not cut down. The direction of a wheel line has to come
    // last and in lower case. Bytes that are not valid UTF-8 are refused, and the message repeats
    // them unchanged.
    const BadLine cases[] = {
        {"clik 1 2", "line 12: unknown command 'clik'"},
        {"Advance 10", "line 12: unknown command 'Advance'"},
        {"advance", "line 12: expected 'advance MS', got 'advance'"},
        {"advance -5", "line 12: expected 'advance MS', got 'advance -5'"},
        {"advance 1.5", "line 12: expected 'advance MS', got 'advance 1.5'"},
        {"advance 99999999999", "line 12: expected 'advance MS', got 'advance 99999999999'"},
        {"advance 10 20", "line 12: expected 'advance MS', got 'advance 10 20'"},
        {"click 1", "line 12: expected 'click [WINDOW] X Y', got 'click 1'"},
        {"click MESSAGE 1 2 3",
         "line 12: expected 'click [WINDOW] X Y', got 'click MESSAGE 1 2 3'"},
        {"press x y", "line 12: expected 'press [WINDOW] X Y', got 'press x y'"},
        // Coordinates near 2^31 overflowed the window arithmetic.
        {"click 2147483647 0", "line 12: expected 'click [WINDOW] X Y', got 'click 2147483647 0'"},
        {"click VIEW 0 -32769",
         "line 12: expected 'click [WINDOW] X Y', got 'click VIEW 0 -32769'"},
        {"move 32768 1", "line 12: expected 'move [WINDOW] X Y', got 'move 32768 1'"},
        {"move MES-SAGE 1 2", "line 12: expected 'move [WINDOW] X Y', got 'move MES-SAGE 1 2'"},
        {"release", "line 12: expected 'release [WINDOW] X Y', got 'release'"},
        {"wheel 1 2", "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel 1 2'"},
        {"wheel up", "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel up'"},
        {"wheel", "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel'"},
        {"wheel 1 2 Up", "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel 1 2 Up'"},
        {"wheel 1 2 sideways",
         "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel 1 2 sideways'"},
        {"wheel up 1 2", "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel up 1 2'"},
        {"wheel MESSAGE 1 2 3 up",
         "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel MESSAGE 1 2 3 up'"},
        {"wheel 1 40000 down",
         "line 12: expected 'wheel [WINDOW] X Y up|down', got 'wheel 1 40000 down'"},
        {"key", "line 12: expected 'key [MODIFIER+]NAME', got 'key'"},
        {"key Enterr", "line 12: expected 'key [MODIFIER+]NAME', got 'key Enterr'"},
        {"key Hyper+A", "line 12: expected 'key [MODIFIER+]NAME', got 'key Hyper+A'"},
        {"key Ctrl+", "line 12: expected 'key [MODIFIER+]NAME', got 'key Ctrl+'"},
        {"key Ctrl O", "line 12: expected 'key [MODIFIER+]NAME', got 'key Ctrl O'"},
        {"text", "line 12: expected 'text UTF8', got 'text'"},
        {"text \xff\xfe", "line 12: expected 'text UTF8', got 'text \xff\xfe'"},
        {"answer maybe", "line 12: expected 'answer ok|yes|no|cancel', got 'answer maybe'"},
        {"answer", "line 12: expected 'answer ok|yes|no|cancel', got 'answer'"},
        {"file", "line 12: expected 'file PATH', got 'file'"},
        {"shot title.bmp", "line 12: expected 'shot FILE.png', got 'shot title.bmp'"},
        {"shot", "line 12: expected 'shot FILE.png', got 'shot'"},
        {"state now", "line 12: expected 'state', got 'state now'"},
        {"segment 12 0519 a",
         "line 12: expected 'segment CHARACTER MMDD NAME', got 'segment 12 0519 a'"},
        {"segment 0 0518 a",
         "line 12: expected 'segment CHARACTER MMDD NAME', got 'segment 0 0518 a'"},
        {"segment 0 0519", "line 12: expected 'segment CHARACTER MMDD NAME', got 'segment 0 0519'"},
        {"segment x 0519 a",
         "line 12: expected 'segment CHARACTER MMDD NAME', got 'segment x 0519 a'"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseDriveLine(c.line, 12);
        const auto* error = std::get_if<DriveError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line;
        // The whole message is compared, so changing the wording of a usage text means changing it
        // here and in the help test as well.
        EXPECT_EQ(error->message, c.message);
    }
}

// The counterpart of the refused coordinates above: both ends of the range themselves must be
// accepted, so a limit written with the wrong comparison fails in one of the two tests.
TEST(DriveScript, TakesCoordinatesToTheEndsOfTheSixteenBitRange) {
    const auto parsed = parseDriveLine("click 32767 -32768", 1);
    const auto* command = std::get_if<DriveCommand>(&parsed);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->point.x, 32767);
    EXPECT_EQ(command->point.y, -32768);
}

// The usage texts are the same ones the error messages quote, so help and errors must name a
// command's arguments alike.
TEST(DriveScript, HelpHasOneLinePerCommand) {
    const auto help = driveHelp();
    // Each text is searched with two spaces before it and one after. The leading spaces tie it to
    // an indented entry, and the trailing one stops it from matching the beginning of a longer
    // word: "state" would not be found in "  stated".
    for (const char* usage :
         {"advance MS", "click [WINDOW] X Y", "press [WINDOW] X Y", "move [WINDOW] X Y",
          "release [WINDOW] X Y", "wheel [WINDOW] X Y up|down", "key [MODIFIER+]NAME", "text UTF8",
          "answer ok|yes|no|cancel", "file PATH", "shot FILE.png", "state",
          "segment CHARACTER MMDD NAME"})
        EXPECT_NE(help.find(std::string("  ") + usage + " "), std::string::npos) << usage;
}

}  // namespace
}  // namespace drive
