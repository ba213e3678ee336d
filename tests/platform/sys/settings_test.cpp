// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Settings;

// Drives a settings store through files on disk: open a path, look entries up with a fallback,
// change them in memory, save, then compare the bytes or open the file again. Changes reach the
// disk only through a save, which ends lines with a bare newline and carries over lines it cannot
// interpret. A refused change or a failed save is reported by returning false.
TEST(Settings, RoundTripKeepsIntegersAndCp932BytesExactly) {
    ScratchFolder dir;
    // Neither folder in this path exists yet, so the save has to create both.
    fs::path file = dir / "config" / "korva" / "settings.ini";
    // "表" ends in 0x5C, the byte of a backslash; the path ends in a blank.
    const std::string saveDir = "C:\\\x95\x5C\\\x83\x52\x83\x8B\\ ";
    {
        Settings settings = Settings::open(file);
        // With no file on disk the store opens empty, and each lookup gives back its own fallback.
        EXPECT_EQ(settings.integer("MAINVIEW", "LEFT", 77), 77);
        EXPECT_EQ(settings.text("File", "SaveDir", "none"), "none");
        ASSERT_TRUE(settings.setInteger("MAINVIEW", "LEFT", -12));
        ASSERT_TRUE(settings.setInteger("MAINVIEW", "TOP", 2147483647));
        ASSERT_TRUE(settings.setInteger("MAP", "LEFT", 600));
        ASSERT_TRUE(settings.setText("File", "SaveDir", saveDir));
        // Setting an entry again replaces its value in place: LEFT stays ahead of TOP in the
        // expected bytes.
        ASSERT_TRUE(settings.setInteger("MAINVIEW", "LEFT", 30));  // overwrite
        ASSERT_TRUE(settings.save());
    }
    Settings reread = Settings::open(file);
    EXPECT_EQ(reread.integer("MAINVIEW", "LEFT", 0), 30);
    // Lookups ignore case, while the file keeps the spelling used when the entry was first set.
    EXPECT_EQ(reread.integer("mainview", "top", 0), 2147483647);
    EXPECT_EQ(reread.integer("MAP", "LEFT", 0), 600);
    EXPECT_EQ(reread.text("FILE", "SAVEDIR"), saveDir);
    // Sections stand in the order they were first set, with one blank line between them.
    EXPECT_EQ(readBytes(file),
              "[MAINVIEW]\nLEFT=30\nTOP=2147483647\n\n[MAP]\nLEFT=600\n\n[File]\nSaveDir=" +
                  saveDir + "\n");
}

TEST(Settings, EditsLeaveCommentsUnknownLinesAndOtherSectionsAlone) {
    ScratchFolder dir;
    fs::path file = dir / "settings.ini";
    writeBytes(file,
               "; written by hand\r\n"
               "[MAP]\r\n"
               "LEFT = 10\r\n"
               "this line means nothing\r\n"
               "\r\n"
               "# other tools' section\r\n"
               "[Elsewhere]\r\n"
               "Colour=blue\r\n");
    Settings settings = Settings::open(file);
    EXPECT_EQ(settings.integer("MAP", "LEFT", 0), 10);
    // A new entry goes right after the last entry of its section, so TOP lands below LEFT and
    // ahead of the meaningless line.
    ASSERT_TRUE(settings.setInteger("map", "TOP", 5));
    // The entry is found as LEFT and keeps that spelling, but its line is rewritten without the
    // blanks around the equals sign.
    ASSERT_TRUE(settings.setInteger("MAP", "left", 11));
    // No such section exists, so it is added at the end of the file after a blank line.
    ASSERT_TRUE(settings.setText("File", "SaveDir", "/home/p/saves/"));
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readBytes(file),
              "; written by hand\n"
              "[MAP]\n"
              "LEFT=11\n"
              "TOP=5\n"
              "this line means nothing\n"
              "\n"
              "# other tools' section\n"
              "[Elsewhere]\n"
              "Colour=blue\n"
              "\n"
              "[File]\n"
              "SaveDir=/home/p/saves/\n");
}

TEST(Settings, AValueEndingInACarriageReturnKeepsItThroughASave) {
    ScratchFolder dir;
    fs::path file = dir / "settings.ini";
    // The last line has no line end at all.
    writeBytes(file, "[MAP]\r\nLEFT=7\r\r\nNote=a\r\n; note\r\r\nTOP=3\r");
    Settings settings = Settings::open(file);
    // Only one carriage return belongs to the line end: of the two after 7, the first is part of
    // the value.
    EXPECT_EQ(settings.text("MAP", "LEFT"), "7\r");
    ASSERT_TRUE(settings.setInteger("MAP", "TOP", 4));
    ASSERT_TRUE(settings.save());
    // A line that ends in a kept return is written with a second one before the newline. With just
    // one, the next open would take it for the line end and read "7".
    EXPECT_EQ(readBytes(file), "[MAP]\nLEFT=7\r\r\nNote=a\n; note\r\r\nTOP=4\n");
    const Settings reread = Settings::open(file);
    EXPECT_EQ(reread.text("MAP", "LEFT"), "7\r");
    EXPECT_EQ(reread.text("MAP", "Note"), "a");
}

TEST(Settings, IntegersThatDoNotParseGiveTheFallback) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Blanks around a number are accepted, but blanks or letters within it are not, and neither is
    // a value beyond the range of int. The lowest int is spelled as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {{"12", 12},  {" -3\t", -3},       {"+4", 4},
                          {"", -1},    {"abc", -1},         {"12px", -1},
                          {"1 2", -1}, {"99999999999", -1}, {"-2147483648", -2147483647 - 1}};
    ScratchFolder dir;
    for (const Case& c : cases) {
        writeBytes(dir / "s.ini", std::string("[ALBUM]\nLEFT=") + c.stored + "\n");
        EXPECT_EQ(Settings::open(dir / "s.ini").integer("ALBUM", "LEFT", -1), c.expected)
            << '"' << c.stored << '"';
    }
}

TEST(Settings, RefusesNamesAndValuesThatWouldBreakTheFile) {
    struct Case {
        const char* section;
        const char* entry;
        const char* value;
    };
    // Each name here would be read back differently or not at all, such as "LE=FT", which would
    // split at its equals sign. The value "a\nTOP=3" would add a second entry to the section.
    const Case cases[] = {
        {"", "LEFT", "1"},           {"MAP", "", "1"},       {"MA]P", "LEFT", "1"},
        {"[MAP", "LEFT", "1"},       {"MAP", "LE=FT", "1"},  {"MAP", " LEFT", "1"},
        {"MAP ", "LEFT", "1"},       {"MAP", ";LEFT", "1"},  {"MAP", "LEFT\n", "1"},
        {"MAP", "LEFT", "a\nTOP=3"}, {"MAP", "LEFT", "a\r"},
    };
    ScratchFolder dir;
    writeBytes(dir / "s.ini", "[MAP]\nLEFT=1\n");
    Settings settings = Settings::open(dir / "s.ini");
    for (const Case& c : cases)
        EXPECT_FALSE(settings.setText(c.section, c.entry, c.value))
            << c.section << "/" << c.entry << "=" << c.value;
    // Refused calls must leave no trace, so this save reproduces the starting bytes.
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(readBytes(dir / "s.ini"), "[MAP]\nLEFT=1\n");
}

TEST(Settings, FailedSaveKeepsTheOldFile) {
    ScratchFolder dir;
    writeBytes(dir / "blocker", "not a folder");
    // The parent of this path is a plain file, so no folder can be made there; opening still
    // works, and the failure shows only at the save.
    Settings settings = Settings::open(dir / "blocker" / "settings.ini");
    ASSERT_TRUE(settings.setInteger("MAP", "LEFT", 1));
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(readBytes(dir / "blocker"), "not a folder");
}

// A folder used to throw out of the stream; a FIFO blocked start-up for ever.
TEST(Settings, AnythingButARegularFileGivesTheDefaults) {
    ScratchFolder dir;
    fs::create_directory(dir / "folder.ini");
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    for (const char* name : {"folder.ini", "fifo.ini"}) {
        Settings settings = Settings::open(dir / name);
        EXPECT_EQ(settings.integer("MAP", "x", 7), 7) << name;
    }
}

}  // namespace
