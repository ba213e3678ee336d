// SPDX-License-Identifier: GPL-3.0-or-later
// The autoplayer plays the demo and small data sets made here, in the test's process
// (so a fault can be planted in the running game) and as the real program.
#include "app/drive/autoplayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/game_drive_target.h"
#include "app/pict_app.h"
#include "korva_program.h"
#include "panels/message_dlg.h"
#include "platform/core/message_target.h"
#include "platform/host/headless_host.h"
#include "resources/bind_writer.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A data set in `folder` that is the demo's except for the files given (a path in the
// data set and its bytes); the demo's own files are linked, not copied.
void DataSetFromDemo(const fs::path& folder,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path demo = fs::absolute(DemoFolder());
    for (const auto& entry : fs::recursive_directory_iterator(demo)) {
        const fs::path made = folder / fs::relative(entry.path(), demo);
        if (entry.is_directory())
            fs::create_directories(made);
        else
            fs::create_symlink(entry.path(), made);
    }
    for (const auto& [name, bytes] : files) {
        fs::remove(folder / name);
        writeBytes(folder / name, bytes);
    }
}

// The scenario archive with only the availability table: nobody has a script, and
// nobody can be met on any day.
std::string NobodyToMeet() {
    std::string table = "heading\r\n";
    for (int c = 0; c < 12; ++c) table += "--\r\n";
    const std::vector<std::uint8_t> bytes =
        BuildBindArchive({{"OutIn.sin", {table.begin(), table.end()}}}, false);
    return {bytes.begin(), bytes.end()};
}

// Changes the running game once, when `at` ms of virtual time have passed: a fault
// planted where the autoplayer can only see it in the game's state.
class Saboteur final : public platform::MessageTarget {
  public:
    Saboteur(platform::EventLoop& loop, platform::Millis at, std::function<void()> change)
        : MessageTarget(loop), change_(std::move(change)) {
        setTimer(1, at);
    }
    void onTimer(platform::TimerId id) override {
        killTimer(id);
        change_();
    }

  private:
    std::function<void()> change_;
};

// One autoplay in this process, each with a fresh home as the program gives it.
class AutoplayerTest : public ::testing::Test {
  protected:
    // plant, if given, changes the running game once after `plantAt` ms.
    static ProgramRun Play(std::uint32_t seed, int days, const fs::path& data = DemoFolder(),
                           std::function<void(CPictApp&)> plant = nullptr,
                           platform::Millis plantAt = 30000) {
        ScratchFolder home;
        setenv("KORVA_HOME", home.path().c_str(), 1);
        platform::HeadlessHost host;
        std::ostringstream output;
        std::ostringstream errors;
        GameSession::Options game;
        game.dataFolder = data;
        game.firstRun = FirstRun::DefaultNames;
        game.startupLogo = false;
        drive::GameDriveTarget target(host, std::move(game), errors);
        drive::Autoplayer::Options options;
        options.seed = seed;
        options.days = days;
        drive::Autoplayer player(target, options, output, errors);
        ProgramRun played;
        if (player.start()) {
            std::optional<Saboteur> saboteur;
            if (plant) {
                CPictApp& app = target.session()->App();
                saboteur.emplace(host.loop(), plantAt, [&app, plant] { plant(app); });
            }
            played.status = player.play();
        } else {
            played.status = drive::Autoplayer::kFaultStatus;
        }
        player.finish();
        played.output = output.str();
        played.errors = errors.str();
        return played;
    }
};

TEST_F(AutoplayerTest, ASeedIsOnePathAndEachDayGetsItsLine) {
    const ProgramRun first = Play(7, 2);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.errors, "");
    const std::vector<std::string> lines = Lines(first.output);
    ASSERT_EQ(lines.size(), 3u) << first.output;
    EXPECT_TRUE(lines[0].starts_with("day 0 0519: date none; meetings ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("day 1 0520: ")) << lines[1];
    for (const char* part :
         {"; meetings ", "; topics ", "; dates booked ", "; same-day ", "; doorbell "})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part;
    EXPECT_EQ(lines[2], R"({"seed":7,"days":2,"ended":false,"endingCharacter":-1,"endingKind":0})");

    const ProgramRun again = Play(7, 2);
    EXPECT_EQ(again.output, first.output);
}

TEST_F(AutoplayerTest, SeedsChooseDifferentPaths) {
    std::set<std::string> days;
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        const ProgramRun played = Play(seed, 1);
        ASSERT_EQ(played.status, 0) << played.errors;
        days.insert(Lines(played.output).front());
    }
    EXPECT_GT(days.size(), 1u);
}

// Without a plate to pick the meetings are over at once: every day goes on to its
// evening and the last one to the ending.
TEST_F(AutoplayerTest, DaysWhereNobodyCanBeMetStillEndAndSoDoesTheGame) {
    ScratchFolder data;
    DataSetFromDemo(data.path(), {{"BINDDATA/Seen.bid", NobodyToMeet()}});
    const ProgramRun played = Play(1, 28, data.path());
    ASSERT_EQ(played.status, 0) << played.errors;
    const std::vector<std::string> lines = Lines(played.output);
    ASSERT_EQ(lines.size(), 29u) << played.output;
    EXPECT_TRUE(lines[27].starts_with("day 27 0615: date none; meetings none")) << lines[27];
    EXPECT_NE(lines[28].find(R"("ended":true)"), std::string::npos) << lines[28];
}

// Every panel hidden under the player's hands, as a fault of the game could.
void HideEveryPanel(CPictApp& app) {
    CPictView& view = *app.View();
    view.Panels().Message().AnswerDlg().hide();
    view.Panels().Message().DateDlg().hide();
    view.Panels().Message().hide();
    CPanelDlg* const panels[] = {
        &view.Panels().Map(),     &view.Panels().Guide(),    &view.Panels().Select(),
        &view.Panels().Photo(),   &view.Panels().Diary(),    &view.Panels().Profile(),
        &view.Panels().Command(), &view.Panels().Announce(), &view.Panels().Pager(),
        &view.Panels().TimeUp(),  &view.Panels().Top(),      &view.Panels().Album()};
    for (CPanelDlg* panel : panels) panel->hide();
}

TEST_F(AutoplayerTest, AGameWhereNothingWaitsIsAStall) {
    const ProgramRun played = Play(1, 28, DemoFolder(), HideEveryPanel);
    EXPECT_EQ(played.status, drive::Autoplayer::kFaultStatus);
    EXPECT_NE(played.errors.find("stalled: nothing waited for the player for 60 s"),
              std::string::npos)
        << played.errors;
    // Where: the day and its step, and that no panel is up.
    EXPECT_NE(played.errors.find("on day 0 (0519), phase "), std::string::npos) << played.errors;
    EXPECT_NE(played.errors.find("shown: no panel"), std::string::npos) << played.errors;
}

TEST_F(AutoplayerTest, AMessageBoxStopsThePlay) {
    ScratchFolder data;
    DataSetFromDemo(data.path(), {{"NAMES.TXT", "only one line\r\n"}});
    const ProgramRun played = Play(1, 28, data.path());
    EXPECT_EQ(played.status, drive::Autoplayer::kFaultStatus);
    EXPECT_NE(played.errors.find("a message box came up: \""), std::string::npos) << played.errors;
    EXPECT_NE(played.errors.find("at start-up"), std::string::npos) << played.errors;
}

TEST_F(AutoplayerTest, ABrokenInvariantIsReportedWithWhereItBroke) {
    struct Case {
        const char* name;
        std::function<void(CPictDoc&)> plant;
        const char* report;
    };
    const Case cases[] = {
        {"phase", [](CPictDoc& doc) { SetPhase(doc, static_cast<DayPhase>(13)); },
         "phase 13 is outside 0..12"},
        {"character", [](CPictDoc& doc) { doc.currentCharacter = -2; },
         "currentCharacter -2 is outside -1..12"},
        {"time slot", [](CPictDoc& doc) { SetTimeSlot(doc, 4); }, "timeSlot 4 is outside 0..3"},
        {"day twice", [](CPictDoc& doc) { doc.dayIndex += 2; },
         "the day went from 0 to 2: a day ended twice, or none did"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun played =
            Play(3, 28, DemoFolder(), [&c](CPictApp& app) { c.plant(app.Document()); });
        EXPECT_EQ(played.status, drive::Autoplayer::kFaultStatus);
        EXPECT_NE(played.errors.find(c.report), std::string::npos) << played.errors;
        EXPECT_NE(played.errors.find("; the last choice: "), std::string::npos) << played.errors;
    }
}

// The real program, as a scenario author runs it.

TEST(AutoplayProgramTest, PlaysTheDaysAskedForAndSavesEachNewScene) {
    ScratchFolder folder;
    const ProgramRun run =
        RunKorva(folder.path(), "--headless --autoplay 7 --days 1 --shots shots");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_TRUE(lines[0].starts_with("day 0 0519: "));
    EXPECT_TRUE(lines[1].starts_with(R"({"seed":7,"days":1,)"));

    std::set<std::string> shots;
    for (const auto& entry : fs::directory_iterator(folder / "shots"))
        shots.insert(entry.path().filename().string());
    ASSERT_GT(shots.size(), 3u);
    EXPECT_EQ(*shots.begin(), "0001-title-Title.png");
    EXPECT_TRUE(shots.contains("0002-0519-BGRND012.png"));  // the quiet morning
    // The play had a home of its own: the player's is left alone.
    EXPECT_FALSE(fs::exists(folder / "home"));
}

TEST(AutoplayProgramTest, RefusesOptionsItCannotUse) {
    const char* refused[] = {
        "--headless --autoplay",
        "--headless --autoplay seven",
        "--headless --autoplay -1",
        "--headless --autoplay 4294967296",
        "--autoplay 1",
        "--headless --autoplay 1 --days 0",
        "--headless --autoplay 1 --days 29",
        "--headless --days 2",
        "--headless --shots here",
        "--headless --autoplay 1 --drive -",
    };
    ScratchFolder folder;
    for (const char* options : refused) {
        SCOPED_TRACE(options);
        const ProgramRun run = RunKorva(folder.path(), options);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.starts_with("korva: ")) << run.errors;
    }
}

}  // namespace
