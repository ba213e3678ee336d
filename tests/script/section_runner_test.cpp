// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/section_runner.h"

#include <gtest/gtest.h>

#include "resources/bind_file.h"
#include "resources/name_table.h"
#include "script/condition_evaluator.h"
#include "script_fixtures.h"
#include "state/pict_doc.h"

namespace {

class RecordingStarter : public SegmentStarter {
  public:
    int StartSegment(const ScriptArguments& arguments) override {
        started.push_back(arguments[0]);
        return result;
    }
    std::vector<std::string> started;
    int result = 1;
};

// Runs section lines of character 2 the way the day flow does: read with NextLine on
// curLine, set resumeLine, hand the line over.
class SectionRunnerTest : public ::testing::Test {
  protected:
    void Load(std::initializer_list<std::string_view> lines) {
        doc.currentCharacter = 2;
        doc.characters[2].scriptLines = ScriptList(lines);
        cursors = {};
    }
    // Reads the next line and runs it; the line read, or "" at the end.
    int RunNext() {
        line.clear();
        NextLine(doc.characters[2].scriptLines, cursors.curLine, line);
        cursors.resumeLine = cursors.curLine;
        return runner.RunSectionLine(line);
    }
    std::string LineAt(LinePosition position) const {
        return doc.characters[2].scriptLines[position];
    }
    // A check that holds when character 0 has bit 1 on day 0.
    std::string Check() const {
        return platform::cp932ToUtf8(Cp932("□ＣＨＫ　") + names.Name(0)) + "　1" +
               std::string(27, '0') + " 1 00000001 ＯＲ";
    }

    CBindFile scenarios;
    CPictDoc doc{scenarios};
    NameTable names;
    ConditionEvaluator conditions{doc, names};
    RecordingStarter starter;
    FlowCursors cursors;
    SectionRunner runner{doc, conditions, starter, cursors};
    std::string line;
};

TEST_F(SectionRunnerTest, SegmentLinesStartTheirSegment) {
    Load({"□ＡＢＳ　朝の場面 二つ目", "本文", "□ＴＢＬ　表の外"});
    EXPECT_EQ(RunNext(), 1);
    EXPECT_EQ(starter.started, std::vector<std::string>{Cp932("朝の場面")});
    starter.result = 0;
    Load({"□ＡＢＳ　ＦＡＬＳＥ"});
    EXPECT_EQ(RunNext(), 0);
    // Text and a table line outside a table are passed over.
    starter.started.clear();
    Load({"本文", "□ＴＢＬ　表の外"});
    EXPECT_EQ(RunNext(), 0);
    EXPECT_EQ(RunNext(), 0);
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(SectionRunnerTest, TablePicksByFailingChecksAndResumesAfterItsLastLine) {
    const std::string check = Check();
    const struct {
        bool first;
        bool second;
        const char* segment;
    } cases[] = {
        {true, true, "S0"}, {false, true, "S1"}, {true, false, "S2"}, {false, false, "S3"}};
    for (const auto& c : cases) {
        Load({"◆前編", check, check, "□ＴＢＬ　S0", "□ＴＢＬ　S1", "□ＴＢＬ　S2", "□ＴＢＬ　S3",
              "after"});
        // The second check asks about character 1.
        doc.characters[2].scriptLines[3] = Cp932("□ＣＨＫ　") + names.Name(1) +
                                           Cp932("　1" + std::string(27, '0') + " 1 00000001 ＯＲ");
        doc.characters[0].dayFlags[0] = c.first ? 1 : 0;
        doc.characters[1].dayFlags[0] = c.second ? 1 : 0;
        starter.started.clear();

        ASSERT_EQ(RunNext(), 0);  // the marker
        EXPECT_EQ(RunNext(), 1) << c.segment;
        EXPECT_EQ(starter.started, std::vector<std::string>{c.segment});
        EXPECT_EQ(LineAt(cursors.resumeLine), Cp932("□ＴＢＬ　S3"));
        // "□ＥＸＴ" of the segment copies resumeLine into curLine: the section goes on.
        cursors.curLine = cursors.resumeLine;
        EXPECT_EQ(RunNext(), 0);
        EXPECT_EQ(line, "after");
    }
}

TEST_F(SectionRunnerTest, NothingStartedLeavesTheRestOfTheTableAsOrdinaryLines) {
    Load({Check(), "□ＴＢＬ　ＦＡＬＳＥ", "□ＴＢＬ　S1", "after"});
    doc.characters[0].dayFlags[0] = 1;
    starter.result = 0;
    EXPECT_EQ(RunNext(), 0);
    EXPECT_EQ(LineAt(cursors.curLine), Cp932("□ＴＢＬ　ＦＡＬＳＥ"));
    EXPECT_EQ(RunNext(), 0);  // the second entry, outside a table now
    EXPECT_EQ(RunNext(), 0);
    EXPECT_EQ(line, "after");
    EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(SectionRunnerTest, IndexPastTheTableStartsNothingAndTheSectionGoesOnAfterIt) {
    // Two checks but only two entries: index 3 points past the table, at the marker.
    Load({Check(), Check(), "□ＴＢＬ　S0", "□ＴＢＬ　S1", "after", "◆話題"});
    EXPECT_EQ(RunNext(), 0);
    EXPECT_TRUE(starter.started.empty());
    EXPECT_EQ(LineAt(cursors.curLine), Cp932("□ＴＢＬ　S1"));
    EXPECT_EQ(RunNext(), 0);
    EXPECT_EQ(line, "after");
}

TEST_F(SectionRunnerTest, TablesAtTheEndOfTheListStop) {
    Load({Check()});
    EXPECT_EQ(RunNext(), 0);
    Load({Check(), "□ＴＢＬ　S0"});
    doc.characters[0].dayFlags[0] = 1;
    EXPECT_EQ(RunNext(), 1);
    EXPECT_EQ(LineAt(cursors.resumeLine), Cp932("□ＴＢＬ　S0"));
}

}  // namespace
