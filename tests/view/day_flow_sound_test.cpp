// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees and hears at each step of four days of a scenario of its own:
// the piece the sound device has open (and whether it loops), the picture and the cards,
// noted at every text line, card and panel that waits. The days are an ordinary day
// whose later scene asks for the same-day scene by □ＳＴＫ, one that asks by □ＷＬＫ, a
// date with character 2, and an ordinary day without a same-day scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/select_dlg.h"
#include "platform/audio/fake_media_device.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "sound/sound_player.h"
#include "state/calendar.h"
#include "state/pict_doc.h"
#include "support/scratch_folder.h"
#include "view/day_flow.h"
#include "view/pict_view.h"
#include "view/scenario_data.h"

namespace {

using scenario_data::Bytes;
using scenario_data::Cp932Lines;

constexpr platform::Millis kLineTime = 3000;
constexpr int kStepLimit = 900;
constexpr int kCast = 3;
constexpr int kDays = 4;
constexpr int kDateCharacter = 2;
constexpr int kDateDay = 2;
constexpr std::int32_t kVisited = 0x40;

// The later scene of character 1 asks for the same-day scene on day 0 by □ＳＴＫ, that of
// character 2 on day 1 by □ＷＬＫ. The monologues of day 3 start nothing.
std::string DayScript(int c, int day) {
    const std::string n = std::to_string(c);
    std::string ask;
    if (day == 0 && c == 1) ask = "□ＳＴＫ";
    if (day == 1 && c == 2) ask = "□ＷＬＫ";
    return Cp932Lines({
        "◆記録",
        "［日付別項目：" + n + "］",
        "◆前編",
        "□ＡＢＳ　朝",
        "◆本編",
        day == kDateDay ? "□ＡＢＳ　デート" : "□ＡＢＳ　会う",
        "◆話題",
        "□ＡＢＳ　話　話　話",
        "◆辞去",
        "□ＡＢＳ　別れ　別れ　別れ",
        "◆後編",
        "□ＡＢＳ　後",
        "◆即日",
        "□ＡＢＳ　即",
        "◆呼鈴",
        "□ＡＢＳ　鈴",
        "◆独白",
        day == 3 ? "□ＡＢＳ　ＦＡＬＳＥ" : "□ＡＢＳ　独り",
        "",
        "［スクリプト：朝］",
        "朝" + n,
        "□ＥＸＴ",
        "［スクリプト：会う］",
        "会う" + n,
        "□ＥＸＴ",
        "［スクリプト：デート］",
        "デート" + n,
        "□ＡＦＴ",
        "午後" + n,
        "□ＥＸＴ",
        "［スクリプト：話］",
        "・話題",
        "話" + n,
        "□ＥＸＴ",
        "［スクリプト：別れ］",
        "別れ" + n,
        "□ＥＸＴ",
        "［スクリプト：後］",
        "後" + n,
        ask.empty() ? "□ＲＥＭ" : ask,
        "□ＥＸＴ",
        "［スクリプト：即］",
        "即" + n,
        "□ＥＸＴ",
        "［スクリプト：鈴］",
        "鈴" + n,
        "□ＥＸＴ",
        "［スクリプト：独り］",
        "独り" + n,
        "□ＥＸＴ",
    });
}

std::string Availability() {
    std::vector<std::string> lines = {"heading"};
    for (int c = 0; c < 12; ++c) {
        std::string marks;
        for (int day = 0; day < kDays; ++day) marks += c < kCast ? "○" : "－";
        lines.push_back(marks);
    }
    return Cp932Lines(lines);
}

class DayFlowSoundTest : public ::testing::Test {
  protected:
    static harness::GameHarness::Options Data(const ScratchFolder& folder) {
        std::vector<BindWriterEntry> entries = {{"OutIn.sin", Bytes(Availability())}};
        for (int day = 0; day < kDays; ++day) {
            for (int c = 0; c < kCast; ++c) {
                entries.push_back({"SC0" + std::to_string(c) + std::string(DayName(day)) + ".sin",
                                   Bytes(DayScript(c, day))});
            }
        }
        return scenario_data::WithScenario(folder, entries);
    }

    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.click("VIEW", {320, 240});
        game.advance(1000);
        // The date was arranged in an earlier play of the story.
        game.document().SetDayFlag(0x08, kDateCharacter, kDateDay);
    }

    bool Visible(const std::string& section) {
        const auto window = game.window(section);
        return window && window->visible;
    }

    // The piece the device has open and plays ("bgm_08 loop"), or "quiet".
    std::string Music() {
        const platform::FakeMediaDevice& device = game.soundDevice();
        if (!device.isPlaying()) return "quiet";
        const std::string piece = std::filesystem::path(device.openPath()).stem().string();
        const int kind = game.view().Sound()->LoopKind();
        return piece + (kind == CSoundPlayer::kLoop ? " loop" : " once");
    }

    std::string Seen(const std::string& what) {
        return what + " | " + Music() + " | " + game.view().PictureName();
    }

    void Click(const std::string& section, platform::Point at) {
        game.advance(100);
        game.click(section, at);
        game.advance(kLineTime);
    }

    // Plays the days, noting what the player sees and hears at each thing that waits.
    std::vector<std::vector<std::string>> PlayDays() {
        std::vector<std::vector<std::string>> days(kDays);
        CPictView& view = game.view();
        CPictDoc& doc = game.document();
        for (int step = 0; step < kStepLimit && doc.dayIndex < kDays; ++step) {
            std::vector<std::string>& seen = days[static_cast<std::size_t>(doc.dayIndex)];
            if (Visible("ANOUNCE")) {
                seen.push_back(Seen("card " + std::to_string(static_cast<int>(doc.Phase()))));
                Click("ANOUNCE", {140, 116});
            } else if (Visible("TOPIC")) {
                seen.push_back(Seen("topics"));
                Click("TOPIC", {140, 115});
            } else if (Visible("TIMEISUP")) {
                seen.push_back(Seen("leave"));
                Click("TIMEISUP", {140, 120});
            } else if (Visible("POKEBELL")) {
                seen.push_back(Seen("pager " + std::to_string(doc.currentCharacter)));
                Click("POKEBELL", {220, 116});
            } else if (Visible("TWOSHOT")) {
                Click("TWOSHOT", {60, 20});
            } else if (Visible("SELECT")) {
                seen.push_back(Seen("choice"));
                choiceScenes.push_back(ChoiceScene());
                const platform::Point plate[kCast] = {{190, 41}, {86, 41}, {190, 65}};
                Click("SELECT", plate[doc.TimeSlot()]);
            } else if (Visible("MESSAGE") && view.Panels().Message().Interpreter().AdvanceReady()) {
                seen.push_back(Seen(platform::cp932ToUtf8(view.Panels().Message().TextLine())));
                Click("MESSAGE", {200, 60});
            } else {
                game.advance(kLineTime);
            }
        }
        return days;
    }

    // How the choice scene was set up when its select window waited.
    struct Choice {
        int mapColumn;
        int mapRow;
        bool selectActive;
        int selectColours;  // the colours of the select window's shown plates
        std::string guideObject;
        bool guideShown;
        bool mapShown;
    };
    Choice ChoiceScene() {
        CPictView& view = game.view();
        std::vector<platform::Color> colours;
        for (int y = 0; y < 120; y += 3) {
            for (int x = 0; x < 330; x += 3) {
                const platform::Color c = game.pixel("SELECT", {x, y});
                if (std::find(colours.begin(), colours.end(), c) == colours.end())
                    colours.push_back(c);
            }
        }
        return {view.Panels().Map().Column(),       view.Panels().Map().Row(),
                view.Panels().Select().isActive(),  static_cast<int>(colours.size()),
                view.Panels().Guide().ObjectName(), view.Panels().Guide().isVisible(),
                view.Panels().Map().isVisible()};
    }

    ScratchFolder folder;
    harness::GameHarness game{Data(folder)};
    std::vector<Choice> choiceScenes;
};

// One meeting of an ordinary day: its announcement card, the main scene, the topics and
// the leaving, all on the card's picture for the time slot.
std::vector<std::string> Meeting(int c) {
    const std::string n = std::to_string(c);
    const char* const slotPictures[kCast] = {" | BGRND009", " | BGRND010", " | BGRND011"};
    const std::string on = slotPictures[c];
    return {"choice | bgm_01 loop | BGRND008",  "card 1 | bgm_11 loop" + on,
            "会う" + n + " | bgm_05 loop" + on, "topics | bgm_05 loop" + on,
            "話" + n + " | bgm_05 loop" + on,   "leave | bgm_05 loop" + on,
            "別れ" + n + " | bgm_05 loop" + on};
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(DayFlowSoundTest, EachStepOfTheDayPlaysItsPieceAndShowsItsPicture) {
    const std::vector<std::vector<std::string>> days = PlayDays();
    ASSERT_EQ(game.document().dayIndex, kDays) << ::testing::PrintToString(days);

    // An ordinary day: the quiet morning's bgm_03, the morning scenes' bgm_08 on
    // BGRND006, the choice scene's bgm_01 on BGRND008, the meetings' bgm_05 kept through
    // the topics and the leaving, the later scenes' bgm_06 on BGRND005, the same-day
    // scene's bgm_15 after □ＳＴＫ (bgm_09 after □ＷＬＫ), the monologues under their
    // card's music. The monologues started something, so no card follows them; the
    // same-day scene cleared the day's event, so the doorbell plays bgm_02.
    const std::vector<std::string> morning = {
        "card 11 | bgm_03 loop | BGRND012", "朝0 | bgm_08 loop | BGRND006",
        "朝1 | bgm_08 loop | BGRND006", "朝2 | bgm_08 loop | BGRND006"};
    const std::vector<std::string> later = {"後0 | bgm_06 loop | BGRND005",
                                            "後1 | bgm_06 loop | BGRND005",
                                            "後2 | bgm_06 loop | BGRND005"};
    const std::vector<std::string> monologues = {
        "card 5 | bgm_07 loop | BGRND000", "独り0 | bgm_07 loop | BGRND000",
        "card 5 | bgm_07 loop | BGRND000", "独り1 | bgm_07 loop | BGRND000",
        "card 5 | bgm_07 loop | BGRND000", "独り2 | bgm_07 loop | BGRND000"};
    const std::vector<std::string> doorbell = {"pager 0 | bgm_02 loop | BGRND000",
                                               "pager 1 | bgm_02 loop | BGRND000",
                                               "pager 2 | bgm_02 loop | BGRND000"};
    const std::vector<std::string> meetings = Joined({Meeting(0), Meeting(1), Meeting(2)});
    EXPECT_EQ(days[0], Joined({morning,
                               meetings,
                               later,
                               {"card 8 | bgm_11 loop | BGRND017", "即1 | bgm_15 loop | BGRND017"},
                               monologues,
                               doorbell}));
    EXPECT_EQ(days[1], Joined({morning,
                               meetings,
                               later,
                               {"card 8 | bgm_11 loop | BGRND007", "即2 | bgm_09 loop | BGRND007"},
                               monologues,
                               doorbell}));

    // A date day: no morning and no choice scene; the date's main scene keeps what plays
    // (no bgm_05) until its card gives the date's own piece for its time of day; then
    // the monologues from character 0, and the doorbell's bgm_02.
    EXPECT_EQ(days[2], Joined({{"デート2 | quiet | BGRND001", "card 1 | bgm_03 loop | BGRND016",
                                "午後2 | bgm_12 loop | BGRND016"},
                               monologues,
                               doorbell}));

    // Without a same-day scene the day's event stays set and the doorbell leaves the
    // card's music alone; monologues that start nothing end with the card.
    EXPECT_EQ(days[3],
              Joined({morning,
                      meetings,
                      later,
                      {"card 8 | bgm_11 loop | BGRND007", "card 9 | bgm_04 loop | BGRND000",
                       "pager 0 | bgm_04 loop | BGRND000", "pager 1 | bgm_04 loop | BGRND000",
                       "pager 2 | bgm_04 loop | BGRND000"}}));
}

TEST_F(DayFlowSoundTest, TheChoiceSceneShowsTheSelectWindowActiveTheMapAtHomeAndTheGuide) {
    PlayDays();
    ASSERT_EQ(choiceScenes.size(), 9u);  // three on each ordinary day
    for (std::size_t i = 0; i < choiceScenes.size(); ++i) {
        SCOPED_TRACE("choice scene " + std::to_string(i));
        const Choice& choice = choiceScenes[i];
        EXPECT_EQ(choice.mapColumn, 2);  // Ｃ
        EXPECT_EQ(choice.mapRow, 3);     // ３
        EXPECT_TRUE(choice.selectActive);
        EXPECT_TRUE(choice.mapShown);
        EXPECT_TRUE(choice.guideShown);
        EXPECT_EQ(choice.guideObject, "OBJCG000");
        // The plates drawn on the skin, never a window left black.
        EXPECT_GT(choice.selectColours, 4);
    }
}

TEST_F(DayFlowSoundTest, TheVisitFlagFollowsAWalkHomeAndADateButNotAnAskedScene) {
    PlayDays();
    const CPictDoc& doc = game.document();
    EXPECT_FALSE(doc.TestDayFlag(kVisited, 1, 0));                     // □ＳＴＫ
    EXPECT_TRUE(doc.TestDayFlag(kVisited, 2, 1));                      // □ＷＬＫ
    EXPECT_TRUE(doc.TestDayFlag(kVisited, kDateCharacter, kDateDay));  // the date
    for (int c = 0; c < kCast; ++c) {
        if (c != kDateCharacter) {
            EXPECT_FALSE(doc.TestDayFlag(kVisited, c, kDateDay)) << c;
        }
    }
}

// The step after the last monologue of each day, and the first doorbell scene.
TEST_F(DayFlowSoundTest,
       MonologuesThatStartSomethingGoStraightToTheDoorbellsFromTheFirstCharacter) {
    const std::vector<std::vector<std::string>> days = PlayDays();
    ASSERT_EQ(game.document().dayIndex, kDays);
    const auto after = [](const std::vector<std::string>& day, const std::string& what) {
        for (std::size_t i = 0; i + 1 < day.size(); ++i) {
            if (day[i].starts_with(what)) return day[i + 1].substr(0, day[i + 1].find(" |"));
        }
        return std::string("nothing");
    };
    // Days 0 to 2: the monologues started something, so no card stands between them and
    // the doorbell scenes, which start again at character 0.
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(after(days[static_cast<std::size_t>(day)], "独り2"), "pager 0");
    }
    // Day 3: nothing started, and what the days before noted is gone by then: the card.
    EXPECT_EQ(after(days[3], "card 8"), "card 9");
    EXPECT_EQ(after(days[3], "card 9"), "pager 0");
    EXPECT_FALSE(game.view().Flow()->PauseFlag());
}

}  // namespace
