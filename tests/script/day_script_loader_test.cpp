// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/day_script_loader.h"

#include <gtest/gtest.h>

#include "resources/name_table.h"
#include "resources/recording_reporter.h"
#include "script/condition_evaluator.h"
#include "script_fixtures.h"
#include "state/pict_doc.h"

namespace {

// Loads entries from an archive into a document set up for play (28 day texts each).
class LoaderTest : public ::testing::Test {
  protected:
    // Builds a fresh set on each call, in order of need: the archive, the document on it, the
    // conditions on the document, then the loader. References from Record or DayText belong to the
    // old document and must be taken again after a call. Entry names read SC, two digits for the
    // character, then month and day, with 0519 as day 0 and 0601 as day 13.
    void Open(const std::vector<ScenarioArchive::Entry>& entries) {
        archive = std::make_unique<ScenarioArchive>(entries);
        ASSERT_TRUE(archive->opened());
        doc = std::make_unique<CPictDoc>(archive->archive());
        doc->SetUpForPlayer("", "");
        conditions = std::make_unique<ConditionEvaluator>(*doc, names);
        loader =
            std::make_unique<DayScriptLoader>(*doc, archive->archive(), *conditions, &reporter);
    }
    // Goes back to UTF-8 because the tests join the name into UTF-8 lines that are converted to
    // CP932 as a whole.
    std::string NameUtf8(int c) const { return platform::cp932ToUtf8(names.Name(c)); }
    CharacterRecord& Record(int c) { return doc->characters[static_cast<std::size_t>(c)]; }
    std::string& DayText(int c, int day) {
        return Record(c).dayTexts[static_cast<std::size_t>(day)];
    }

    NameTable names;
    RecordingReporter reporter;
    std::unique_ptr<ScenarioArchive> archive;
    std::unique_ptr<CPictDoc> doc;
    std::unique_ptr<ConditionEvaluator> conditions;
    std::unique_ptr<DayScriptLoader> loader;
};

TEST_F(LoaderTest, StoresTheDayPartOfTodaysEntry) {
    // The script starts at the ［日付別項目 line, while the □ＡＢＳ under ◆記録 supplies the day text; the
    // □ＡＢＳ after the marker stays an ordinary script line.
    Open({{"SC030601.sin", EntryText({"前置き", "◆記録", "□ＡＢＳ　図書館で会った",
                                      "［日付別項目：６月１日", "◆本編", "□ＡＢＳ　会話"})},
          {"SC030519.sin", EntryText({"［日付別項目：", "別の日"})}});
    doc->dayIndex = 13;  // "0601"
    EXPECT_TRUE(loader->LoadDayScript(3, doc->dayIndex));

    const LineList& lines = Record(3).scriptLines;
    EXPECT_EQ(lines,
              (LineList{Cp932("［日付別項目：６月１日"), Cp932("◆本編"), Cp932("□ＡＢＳ　会話")}));
    LinePosition position = kFirstLine;
    std::string line;
    ASSERT_TRUE(NextLine(lines, position, line));
    EXPECT_EQ(line, Cp932("◆本編"));  // a read from the head starts after the marker line
    EXPECT_EQ(DayText(3, 13), Cp932("図書館で会った"));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LoaderTest, EntriesWithoutADayPartLoadNothing) {
    Open({{"SC000519.sin", EntryText({"◆記録", "□ＡＢＳ　記録", "［日付別項目："})},
          {"SC010519.sin", EntryText({"◆記録", "□ＡＢＳ　記録", "本文"})}});
    // Two of the entries hold a □ＡＢＳ value, so an unchanged "before" shows that the record section
    // is not applied when there is no day part.
    DayText(0, 0) = DayText(1, 0) = DayText(2, 0) = "before";
    // The marker on the very last line, no marker at all, and no entry.
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(loader->LoadDayScript(c, doc->dayIndex)) << c;
        EXPECT_TRUE(Record(c).scriptLines.empty()) << c;
        EXPECT_EQ(DayText(c, 0), "before") << c;
    }
    // A missing day part is an ordinary case and reports nothing.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LoaderTest, LongEntriesAreCutAtTheBufferSize) {
    // 100-byte lines (98 text bytes + CR LF): line 400 ends exactly at byte 40000.
    std::string exact = Cp932("［日付別項目：") + std::string(84, 'm') + "\r\n";
    // The marker is 7 double-byte characters, 14 bytes; with 84 letters and CR LF that makes 100.
    ASSERT_EQ(exact.size(), 100u);
    // Adds 399 lines to the first one: 400 * 100 = 40000 bytes.
    for (int i = 1; i < 400; ++i)
        exact += std::string(98, static_cast<char>('a' + i % 26)) + "\r\n";
    ASSERT_EQ(exact.size(), DayScriptLoader::kBufferSize);
    // The extra line begins exactly at the limit, so none of it is loaded.
    const std::string longer = exact + "tail line\r\n";
    // A line that crosses the limit is cut; the reading ends before it.
    const std::string straddling =
        exact.substr(0, exact.size() - 50) + std::string(120, 'z') + "\r\n";

    // The third entry's last line starts at byte 39900 and is 50 + 120 + 2 = 172 bytes long. Its
    // line end lies past byte 40000, so it is dropped whole and 399 lines remain.
    Open({{"SC000519.sin", exact}, {"SC010519.sin", longer}, {"SC020519.sin", straddling}});
    for (int c = 0; c < 3; ++c) ASSERT_TRUE(loader->LoadDayScript(c, doc->dayIndex));
    EXPECT_EQ(Record(0).scriptLines.size(), 400u);
    EXPECT_EQ(Record(1).scriptLines, Record(0).scriptLines);
    EXPECT_EQ(Record(2).scriptLines.size(), 399u);
    EXPECT_EQ(Record(2).scriptLines.back(), Record(0).scriptLines[398]);
}

TEST_F(LoaderTest, AnUnreadableLineEndsTheLoading) {
    // 300 bytes before the line end is more than ReadMemoryLine accepts. The lines read so far are
    // kept and the load still returns true, but nothing after the long line is stored.
    const std::string entry = EntryText({"［日付別項目：", "一行目"}) + std::string(300, 'x') +
                              "\r\n" + EntryText({"届かない行"});
    Open({{"SC000519.sin", entry}});
    EXPECT_TRUE(loader->LoadDayScript(0, doc->dayIndex));
    EXPECT_EQ(Record(0).scriptLines, (LineList{Cp932("［日付別項目："), Cp932("一行目")}));
}

TEST_F(LoaderTest, EveryLineLosesItsLastTwoBytesUnchecked) {
    // A line ended by a bare LF loses its last text byte with it.
    Open({{"SC000519.sin", EntryText({"［日付別項目："}) + "bare\n" + EntryText({"crlf"})}});
    EXPECT_TRUE(loader->LoadDayScript(0, doc->dayIndex));
    EXPECT_EQ(Record(0).scriptLines, (LineList{Cp932("［日付別項目："), "bar", "crlf"}));
}

TEST_F(LoaderTest, RecordTableWithTwoChecksPicksByFailingChecks) {
    // Check 0 holds when character 0 has bit 1 on day 0, check 1 when character 1 has.
    const std::string day0 = "1" + std::string(27, '0');
    // Each check reads the flags of the character it names, not those of character 5, whose entry
    // is loaded.
    const std::string check0 = "□ＣＨＫ　" + NameUtf8(0) + "　" + day0 + " 1 00000001 ＯＲ";
    const std::string check1 = "□ＣＨＫ　" + NameUtf8(1) + "　" + day0 + " 1 00000001 ＯＲ";
    // A failing check 0 moves the choice by one row and a failing check 1 by two: both holding
    // gives row 0, only check 0 failing row 1, only check 1 failing row 2, both failing row 3. The
    // order of the □ＴＢＬ lines follows from this.
    const std::string entry =
        EntryText({"◆記録", check0, check1, "□ＴＢＬ　両方", "□ＴＢＬ　二つ目だけ",
                   "□ＴＢＬ　一つ目だけ", "□ＴＢＬ　どちらも", "◆前編", "［日付別項目：", "x"});
    Open({{"SC050519.sin", entry}});
    const struct {
        bool first;
        bool second;
        const char* text;
    } cases[] = {
        {true, true, "両方"},
        {false, true, "二つ目だけ"},
        {true, false, "一つ目だけ"},
        {false, false, "どちらも"},
    };
    for (const auto& c : cases) {
        Record(0).dayFlags[0] = c.first ? 0x01 : 0;
        Record(1).dayFlags[0] = c.second ? 0x01 : 0;
        // Starts each case with no lines left from the one before.
        Record(5).scriptLines.clear();
        ASSERT_TRUE(loader->LoadDayScript(5, doc->dayIndex));
        EXPECT_EQ(DayText(5, 0), Cp932(c.text)) << c.text;
    }
}

TEST_F(LoaderTest, LaterValuesOfTheRecordSectionOverrideEarlierOnes) {
    // The mask is only 0x10, which is never tested, so ＡＮＤ is satisfied on each day without
    // setting flags. A single check that holds picks the first □ＴＢＬ row.
    const std::string check = "□ＣＨＫ　" + NameUtf8(0) + "　" + std::string(28, '1') +
                              " 1 00010000 ＡＮＤ";  // always holds
    // A □ＡＢＳ value replaces a table result and ends the section; ◆前編 ends it too. In the last row
    // the second check begins a new table, whose first value 次 replaces 表.
    const struct {
        std::vector<std::string> lines;
        const char* text;
    } cases[] = {
        {{check, "□ＴＢＬ　表", "□ＴＢＬ　裏", "□ＡＢＳ　絶対", "◆前編"}, "絶対"},
        {{"□ＡＢＳ　最初", "□ＡＢＳ　二番目"}, "最初"},  // the first □ＡＢＳ ends it
        {{"◆前編", "□ＡＢＳ　前編の後"}, "before"},      // closed before any value
        {{check, "□ＴＢＬ　表", "□ＴＢＬ　裏"}, "表"},   // never closed
        {{check, "□ＴＢＬ　表", "□ＴＢＬ　裏", check, "□ＴＢＬ　次", "□ＴＢＬ　後"}, "次"},
    };
    for (const auto& c : cases) {
        // The record section stands after the day part here and is still found, so it may lie on
        // either side of the marker.
        std::string entry = EntryText({"［日付別項目：", "x", "◆記録"});
        for (const std::string& line : c.lines) entry += Cp932(line) + "\r\n";
        Open({{"SC000519.sin", entry}});
        // A known old value lets the section that closes before any value show that nothing was
        // written.
        DayText(0, 0) = Cp932("before");
        ASSERT_TRUE(loader->LoadDayScript(0, doc->dayIndex));
        EXPECT_EQ(DayText(0, 0), Cp932(c.text)) << c.text;
    }
}

}  // namespace
