// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a day on a scenario of its own: the demo's pictures and music with a
// small script for three characters, written so that each rule shows in the order of
// the text lines the player reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "panels/album_dlg.h"
#include "panels/command_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "support/scratch_folder.h"
#include "view/day_flow.h"
#include "view/pict_view.h"
#include "view/scenario_data.h"

namespace {

using scenario_data::Bytes;
using scenario_data::Cp932Lines;

constexpr platform::Millis kLineTime = 3000;
constexpr int kStepLimit = 400;
constexpr int kCast = 3;  // characters 0..2 can be met today
// The last character has a script too, but cannot be met: the scans go to its end.
constexpr int kLastCharacter = 11;

// The day script of character c on the first day. Its morning starts nothing for the
// FALSE line and then the morning scene; its topics look up FALSE as a segment name and
// offer one topic that is missing; its monologue ends at the first empty line; its
// later section has no marker to end it but the end of the same-day one.
std::string DayScript(int c) {
    const std::string n = std::to_string(c);
    return Cp932Lines({
        "◆記録",
        "［日付別項目：" + n + "］",
        "◆前編",
        "□ＡＢＳ　ＦＡＬＳＥ",
        "□ＡＢＳ　朝",
        "◆本編",
        "□ＡＢＳ　会う　無い",
        "◆話題",
        "□ＡＢＳ　ＦＡＬＳＥ　話二　無い話",
        "◆辞去",
        "□ＡＢＳ　別れ　別れ　別れ",
        "◆後編",
        "□ＡＢＳ　無い後編",
        "◆即日",
        "◆呼鈴",
        "◆独白",
        "□ＡＢＳ　独り",
        "",
        "□ＡＢＳ　独り",
        "",
        "［スクリプト：朝］",
        "朝の" + n,
        "□ＥＸＴ",
        "［スクリプト：会う］",
        "会う" + n,
        "□ＥＸＴ",
        "［スクリプト：ＦＡＬＳＥ］",
        "□ＲＥＭ　captions follow their comments",
        "・話題一",
        "話一の" + n,
        "□ＥＸＴ",
        "［スクリプト：話二］",
        "・話題二",
        "話二の" + n,
        "□ＥＸＴ",
        "［スクリプト：別れ］",
        "別れの" + n,
        "□ＥＸＴ",
        "［スクリプト：独り］",
        "独りの" + n,
        "□ＥＸＴ",
    });
}

// Who may be met: the cast is free on the first day, everybody else away.
std::string Availability() {
    std::vector<std::string> lines = {"heading"};
    for (int c = 0; c < 12; ++c) lines.push_back(c < kCast ? "○○" : "－－");
    return Cp932Lines(lines);
}

// The top window's captions as the day's topics offer them.
std::string OfferedTopics() {
    return "topics: [" + std::string(10, ' ') + "話題一] [" + std::string(10, ' ') + "話題二] [" +
           std::string(13, ' ') + "]";
}

class DayFlowRulesTest : public ::testing::Test {
  protected:
    static harness::GameHarness::Options Data(const ScratchFolder& folder) {
        std::vector<BindWriterEntry> entries = {{"OutIn.sin", Bytes(Availability())}};
        for (int c = 0; c < kCast; ++c)
            entries.push_back({"SC0" + std::to_string(c) + "0519.sin", Bytes(DayScript(c))});
        entries.push_back(
            {"SC" + std::to_string(kLastCharacter) + "0519.sin", Bytes(DayScript(kLastCharacter))});
        return scenario_data::WithScenario(folder, entries);
    }

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.click("VIEW", {320, 240});
        game.advance(1000);
    }

    bool Visible(const std::string& section) {
        const auto window = game.window(section);
        return window && window->visible;
    }

    void Click(const std::string& section, platform::Point at) {
        game.advance(100);
        game.click(section, at);
        game.advance(kLineTime);
    }

    // Plays on until the day is over, reading every text line; the top window's
    // captions are noted as "topics: ..." when it is shown.
    std::vector<std::string> PlayDay() {
        std::vector<std::string> read;
        CPictView& view = game.view();
        for (int step = 0; step < kStepLimit && game.document().dayIndex == 0; ++step) {
            if (Visible("ANOUNCE")) {
                if (game.document().Phase() == DayPhase::ScanLater)
                    read.push_back("evening " + std::to_string(game.document().currentCharacter));
                Click("ANOUNCE", {140, 116});
            } else if (Visible("TOPIC")) {
                std::string topics = "topics:";
                for (const std::string& caption : view.Panels().Top().Captions())
                    topics += " [" + platform::cp932ToUtf8(caption) + "]";
                read.push_back(topics);
                Click("TOPIC", {140, 115});
            } else if (Visible("TIMEISUP")) {
                Click("TIMEISUP", {140, 120});
            } else if (Visible("TWOSHOT")) {
                Click("TWOSHOT", {60, 20});
            } else if (Visible("SELECT")) {
                const int c = game.document().TimeSlot();  // meet 0, then 1, then 2
                const platform::Point plate[kCast] = {{190, 41}, {86, 41}, {190, 65}};
                read.push_back("pick " + std::to_string(c));
                Click("SELECT", plate[c]);
            } else if (Visible("MESSAGE") && view.Panels().Message().Interpreter().AdvanceReady()) {
                read.push_back(platform::cp932ToUtf8(view.Panels().Message().TextLine()));
                Click("MESSAGE", {200, 60});
            } else {
                game.advance(kLineTime);
            }
        }
        return read;
    }

    ScratchFolder folder;
    harness::GameHarness game{Data(folder)};
};

TEST_F(DayFlowRulesTest, TheDayRunsEachSectionInItsOrderAndNeverStalls) {
    const std::vector<std::string> read = PlayDay();
    ASSERT_EQ(game.document().dayIndex, 1) << ::testing::PrintToString(read);
    // The day's panels load their skins again when they are next refreshed.
    CPictView& view = game.view();
    const CPanelDlg* const dayPanels[] = {&view.Panels().Select(), &view.Panels().Command(),
                                          &view.Panels().Top(),    &view.Panels().TimeUp(),
                                          &view.Panels().Pager(),  &view.Panels().Album()};
    for (const CPanelDlg* panel : dayPanels) EXPECT_FALSE(panel->SurfaceLoaded()) << panel->title();

    // Morning scenes of the characters with a script, the FALSE line passed over; three
    // meetings; the evening card with the count just past the last character; the
    // monologues each once, ended by their empty line. The later section's missing
    // segment starts nothing. Captions lose their first two bytes and are centred in 28
    // bytes; the missing topic is offered as an empty row.
    const std::string topics = OfferedTopics();
    // clang-format off
    const std::vector<std::string> expected = {
        "朝の0", "朝の1", "朝の2", "朝の11",
        "pick 0", "会う0", topics, "話一の0", "別れの0",
        "pick 1", "会う1", topics, "話一の1", "別れの1",
        "pick 2", "会う2", topics, "話一の2", "別れの2",
        "evening 12",
        "独りの0", "独りの1", "独りの2", "独りの11",
    };
    // clang-format on
    EXPECT_EQ(read, expected);
}

// With fewer plates to pick than the day's meetings, the meetings end when none is left,
// as after the third; with none at all, the choice scene is left out.
class FewPlatesTest : public DayFlowRulesTest, public ::testing::WithParamInterface<int> {};

TEST_P(FewPlatesTest, TheMeetingsEndWhenNoPlateCanBeMet) {
    const int free = GetParam();
    for (int c = free; c < kCast; ++c)
        game.view().Panels().Select().SetPlateState(c, CSelectDlg::kBusy);
    const std::vector<std::string> read = PlayDay();
    ASSERT_EQ(game.document().dayIndex, 1) << ::testing::PrintToString(read);

    std::vector<std::string> expected = {"朝の0", "朝の1", "朝の2", "朝の11"};
    for (int c = 0; c < free; ++c) {
        const std::string n = std::to_string(c);
        expected.insert(expected.end(),
                        {"pick " + n, "会う" + n, OfferedTopics(), "話一の" + n, "別れの" + n});
    }
    expected.insert(expected.end(), {"evening 12", "独りの0", "独りの1", "独りの2", "独りの11"});
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(FreePlates, FewPlatesTest, ::testing::Values(0, 1, 2));

TEST_F(DayFlowRulesTest, AFalseFirstArgumentStartsNothingOutsideTheTopicsAndTheLeaving) {
    CPictDoc& doc = game.document();
    SetPhase(doc, DayPhase::Morning);
    doc.currentCharacter = 0;
    DayFlow& flow = *game.view().Flow();
    ScriptArguments arguments{platform::utf8ToCp932("ＦＡＬＳＥ"), "", ""};
    EXPECT_EQ(flow.StartSegment(arguments), 0);
    SetPhase(doc, DayPhase::Topics);
    EXPECT_EQ(flow.StartSegment(arguments), 1);
    EXPECT_EQ(platform::cp932ToUtf8(game.view().Panels().Top().Captions()[0]),
              std::string(10, ' ') + "話題一");
    // The ways of leaving look it up too.
    SetPhase(doc, DayPhase::Leaving);
    EXPECT_EQ(flow.StartSegment(arguments), 1);
    EXPECT_TRUE(Visible("TIMEISUP"));
}

TEST_F(DayFlowRulesTest, AMissingSegmentStartsNothingAndTheSectionGoesOn) {
    CPictDoc& doc = game.document();
    SetPhase(doc, DayPhase::Later);
    doc.currentCharacter = 1;
    ScriptArguments arguments{platform::utf8ToCp932("無い後編"), "", ""};
    FlowCursors& cursors = game.view().Cursors();
    cursors.curLine = cursors.resumeLine = 7;
    EXPECT_EQ(game.view().Flow()->StartSegment(arguments), 0);
    EXPECT_EQ(cursors.curLine, 7u);
}

// The scenario archive cut to half its length: the game says once that it is damaged,
// and the first day still goes on to its end. The availability table was in the half
// that is lost, so nobody can be met and the choice scene is left out.
TEST(CutScenarioTest, IsSaidToBeDamagedAndTheDayStillEnds) {
    ScratchFolder folder;
    std::filesystem::copy(harness::DemoDataFolder(), folder.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path scenario = folder / "BINDDATA" / "Seen.bid";
    std::filesystem::resize_file(scenario, std::filesystem::file_size(scenario) / 2);
    harness::GameHarness::Options options;
    options.dataFolder = folder.path();
    harness::GameHarness game(options);
    ASSERT_TRUE(game.started()) << game.startError();
    EXPECT_EQ(game.state().lastMessageBox, "リソースの読み込みに失敗しました！！");

    const auto visible = [&](const std::string& section) {
        const auto window = game.window(section);
        return window && window->visible;
    };
    const std::pair<const char*, platform::Point> waiting[] = {
        {"ANOUNCE", {140, 116}}, {"ANSWER", {120, 17}},    {"TICKET", {220, 116}},
        {"TOPIC", {140, 115}},   {"TIMEISUP", {140, 120}}, {"POKEBELL", {220, 116}}};
    game.click("VIEW", {320, 240});
    game.advance(1000);
    bool choiceScene = false;
    for (int step = 0; step < kStepLimit && game.document().dayIndex == 0; ++step) {
        choiceScene = choiceScene || visible("SELECT");
        const auto* shown =
            std::ranges::find_if(waiting, [&](const auto& panel) { return visible(panel.first); });
        if (shown != std::end(waiting)) {
            game.advance(100);
            game.click(shown->first, shown->second);
        } else if (visible("MESSAGE") &&
                   game.view().Panels().Message().Interpreter().AdvanceReady()) {
            game.click("MESSAGE", {200, 60});
        }
        game.advance(kLineTime);
    }
    EXPECT_EQ(game.document().dayIndex, 1);
    EXPECT_FALSE(choiceScene);
}

TEST_F(DayFlowRulesTest, TheStartOfADayForgetsWhatTheDayBeforeChoseAndAskedFor) {
    // An ending chosen, a walk home asked for and the meetings used up on an earlier day.
    CPictDoc& doc = game.document();
    doc.endingCharacter = 2;
    doc.endingKind = 2;
    SetPendingCharacter(doc, 1);
    SetTimeSlot(doc, 3);
    SetPhase(doc, DayPhase::DayStart);
    game.view().Flow()->DayStep();
    EXPECT_EQ(doc.endingCharacter, -1);
    EXPECT_EQ(doc.endingKind, 0);
    EXPECT_EQ(doc.PendingCharacter(), -1);
    EXPECT_EQ(doc.TimeSlot(), 0);
}

}  // namespace
