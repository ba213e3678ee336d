// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/name_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scratch_folder.h"

namespace {

// Full-width names made of repeated characters; only their shape matters here.
std::string FullWidth(int characters, char trail = '\x60') {
    std::string text;
    // Each character takes two bytes, so FullWidth(3) is 6 bytes long. Names built with the same
    // trail byte begin with the same character.
    for (int i = 0; i < characters; ++i) text += std::string("\x82") + trail;
    return text;
}

// A valid NAMES.TXT: names 0..11 start with different characters.
std::vector<std::string> ValidLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) lines.push_back(std::string(1, static_cast<char>('A' + i)) + "ko");
    // From here on the position decides the meaning, and the tests below replace lines by index:
    // 12 is this one, 13 the protagonist, 14 the next, 15 the default surname and 16 the fixed
    // surname, 17 lines in all.
    lines.push_back("Master");
    lines.push_back(FullWidth(3));  // the protagonist
    lines.push_back("Mother");
    lines.push_back(FullWidth(3, '\x61'));  // default surname
    lines.push_back(FullWidth(2, '\x62'));  // fixed surname
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    // The last line is ended too, and a valid file must still count as 17 lines, not as 18 with an
    // empty one at the end.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(NameTableTest, BuiltInTableHoldsTheScenarioNames) {
    const NameTable table;
    EXPECT_EQ(table.Name(1), "\x89\xC4\x8A\xF3");                     // 夏希
    EXPECT_EQ(table.DefaultGivenName(), "\x97\x49\x91\xBE\x98\x59");  // 悠太郎
    EXPECT_EQ(table.DefaultSurname(), "\x8F\xAC\x91\x81\x90\xEC");    // 小早川
    EXPECT_EQ(table.FixedSurname(), "\x94\x92\x90\xCE");              // 白石
    // An index outside the plain names gives an empty string; the surnames have their own methods.
    EXPECT_EQ(table.Name(15), "");
    EXPECT_EQ(table.Name(-1), "");
    for (int i = 0; i < 12; ++i) {
        for (int j = i + 1; j < 12; ++j) {
            // Two bytes are one double-byte character, so this compares first characters. Starting
            // j at i + 1 checks each pair once.
            EXPECT_NE(table.Name(i).substr(0, 2), table.Name(j).substr(0, 2)) << i << " " << j;
        }
    }
}

TEST(NameTableTest, LoadsAValidFile) {
    ScratchFolder folder;
    NameTable table;
    std::string problem;
    ASSERT_TRUE(table.LoadFromFile(folder.write("NAMES.TXT", Join(ValidLines())), problem));
    // The name comes back without the carriage return that ended its line.
    EXPECT_EQ(table.Name(0), "Ako");
    EXPECT_EQ(table.Name(14), "Mother");
    EXPECT_EQ(table.DefaultGivenName(), FullWidth(3));
    EXPECT_EQ(table.DefaultSurname(), FullWidth(3, '\x61'));
    EXPECT_EQ(table.FixedSurname(), FullWidth(2, '\x62'));
}

TEST(NameTableTest, RefusesInvalidFilesAndKeepsItsNames) {
    // Starts from a valid file and replaces only the given lines, counted from 0, so that a
    // refusal can be put down to the change.
    auto with = [](std::vector<std::pair<int, std::string>> changes) {
        std::vector<std::string> lines = ValidLines();
        for (auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = std::move(text);
        return Join(lines);
    };
    std::vector<std::string> sixteen = ValidLines();
    sixteen.pop_back();
    std::vector<std::string> eighteen = ValidLines();
    eighteen.push_back("extra");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"sixteen lines", Join(sixteen)},
        {"eighteen lines", Join(eighteen)},
        {"an empty line", with({{12, ""}})},
        {"same first character", with({{11, "Akane"}})},
        {"same double-byte first character", with({{0, FullWidth(2)}, {5, FullWidth(1) + "x"}})},
        {"protagonist too short", with({{13, FullWidth(2)}})},
        {"protagonist half-width", with({{13, "Yutaro"}})},
        {"default surname too long", with({{15, FullWidth(4)}})},
        {"fixed surname of three", with({{16, FullWidth(3)}})},
        {"fixed surname half-width", with({{16, "Shir"}})},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        NameTable table;
        std::string problem;
        EXPECT_FALSE(table.LoadFromText(c.text, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        // The first name and the fixed surname, which is the last line of a file, still match a
        // new table, so nothing of the refused file was taken over.
        EXPECT_EQ(table.Name(0), NameTable().Name(0)) << c.what;
        EXPECT_EQ(table.FixedSurname(), NameTable().FixedSurname()) << c.what;
    }
}

TEST(NameTableTest, RefusesAMissingOrOversizedFile) {
    ScratchFolder folder;
    NameTable table;
    std::string problem;
    EXPECT_FALSE(table.LoadFromFile(folder / "NAMES.TXT", problem));
    EXPECT_FALSE(problem.empty());
    // Cleared so that the next check can only be met by a new message, not by the one left from
    // the missing file.
    problem.clear();
    EXPECT_FALSE(table.LoadFromFile(folder.write("BIG.TXT", std::string(10000, 'a')), problem));
    EXPECT_FALSE(problem.empty());
    // A FIFO in its place is refused at once: reading it would wait for a writer.
    problem.clear();
    ASSERT_EQ(::mkfifo((folder / "FIFO.TXT").c_str(), 0600), 0);
    EXPECT_FALSE(table.LoadFromFile(folder / "FIFO.TXT", problem));
    EXPECT_FALSE(problem.empty());
}

}  // namespace
