// SPDX-License-Identifier: GPL-3.0-or-later
// The autoplayer with random desktop events mixed into its choices: the long play over
// every day as the real program runs it, and which boxes the noise may answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/autoplayer.h"
#include "app/drive/game_drive_target.h"
#include "korva_program.h"
#include "platform/core/message_target.h"
#include "platform/host/headless_host.h"
#include "platform/ui/widgets/message_box.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

namespace fs = std::filesystem;

// Tests the noise option on two levels. The first tests run the real program and check its exit
// status, its error text and the JSON result, which LastLine takes from the end of the output. The
// last test builds the drive target and the player in this process, so that a planted message box
// can come up during the play and its answer can be read.
std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    return last;
}

// The soak: a hundred thousand clicks, drags and keys over all 28 days, with the state
// checked after every step and the memory compared between day 1 and day 26.
TEST(AutoplayNoiseTest, AHundredThousandRandomEventsOverEveryDay) {
    ScratchFolder folder;
    const ProgramRun run = RunKorva(folder.path(), "--headless --autoplay 11 --noise 100000");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string ending = LastLine(run.output);
    // No day count is passed, yet the result must say 28 days and an ending reached: the noise may
    // not cut the play short.
    EXPECT_TRUE(ending.starts_with(R"({"seed":11,"days":28,"ended":true,)")) << ending;
    EXPECT_NE(ending.find(R"("noise":100000,"memoryKib":[)"), std::string::npos) << ending;
}

TEST(AutoplayNoiseTest, TheNoiseIsPartOfTheSeed) {
    ScratchFolder folder;
    const std::string options = "--headless --autoplay 5 --days 3 --noise 3000";
    const ProgramRun first = RunKorva(folder.path(), options);
    ASSERT_EQ(first.status, 0) << first.errors;
    // Three days reach no ending, hence character -1 and kind 0, and the brace right after the
    // noise count shows that no memory figures follow here.
    EXPECT_EQ(LastLine(first.output), R"({"seed":5,"days":3,"ended":false,)"
                                      R"("endingCharacter":-1,"endingKind":0,"noise":3000})");
    // The whole output is compared, not just the result line, so a day reported differently shows
    // up too.
    EXPECT_EQ(RunKorva(folder.path(), options).output, first.output);
    const ProgramRun quiet = RunKorva(folder.path(), "--headless --autoplay 5 --days 3");
    EXPECT_NE(quiet.output, first.output);
}

TEST(AutoplayNoiseTest, RefusesANoiseItCannotUse) {
    ScratchFolder folder;
    // Noise without the autoplayer, without a number, negative and not numeric: each must stop
    // with status 2 and a message of the program's own.
    for (const char* options :
         {"--headless --noise 10", "--headless --autoplay 1 --noise",
          "--headless --autoplay 1 --noise -5", "--headless --autoplay 1 --noise many"}) {
        SCOPED_TRACE(options);
        const ProgramRun run = RunKorva(folder.path(), options);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.starts_with("korva: ")) << run.errors;
    }
}

// Shows a box once `at` ms have passed, as a file command (busy) or the game would.
class BoxPlanter final : public platform::MessageTarget {
  public:
    BoxPlanter(CPictView& view, platform::MessageBoxButtons buttons, bool fileCommand)
        : MessageTarget(view.loop()), view_(view), buttons_(buttons), fileCommand_(fileCommand) {
        setTimer(1, 20000);
    }
    void onTimer(platform::TimerId id) override {
        // Stopped before the box opens, since ask returns only with an answer and a timer still
        // running could plant a second box meanwhile.
        killTimer(id);
        // Declared outside the if so that the busy state, when wanted, lasts until the box is
        // answered.
        std::optional<CPictView::FileBusyGuard> busy;
        if (fileCommand_) busy.emplace(view_);
        answer = platform::MessageBox::ask(view_.desktop(), "Korva", "planted", buttons_);
    }
    std::optional<platform::MessageBoxAnswer> answer;

  private:
    CPictView& view_;
    platform::MessageBoxButtons buttons_;
    bool fileCommand_;
};

TEST(AutoplayNoiseTest, TheNoiseAnswersOnlyTheQuestionsOfTheFileCommands) {
    struct Case {
        const char* name;
        platform::MessageBoxButtons buttons;
        bool fileCommand;
        bool fault;
    };
    // Where fault is true the play must stop: an Ok box does that even under a file command, and a
    // Yes/No question does it without one.
    const Case cases[] = {
        {"the offer to save", platform::MessageBoxButtons::YesNo, true, false},
        {"the offer before a new game", platform::MessageBoxButtons::YesNoCancel, true, false},
        {"a file command's error", platform::MessageBoxButtons::Ok, true, true},
        {"a question of the game's own", platform::MessageBoxButtons::YesNo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder home;
        setenv("KORVA_HOME", home.path().c_str(), 1);
        platform::HeadlessHost host;
        std::ostringstream output;
        std::ostringstream errors;
        GameSession::Options game;
        game.dataFolder = DemoFolder();
        game.firstRun = FirstRun::DefaultNames;
        game.startupLogo = false;
        drive::GameDriveTarget target(host, std::move(game), errors);
        drive::Autoplayer::Options options;
        options.seed = 2;
        options.days = 1;
        options.noise = 100;
        drive::Autoplayer player(target, options, output, errors);
        ASSERT_TRUE(player.start()) << errors.str();
        // Planted after start, because the view is taken from the started session, and before
        // play, during which its timer has to fire.
        BoxPlanter planter(target.session()->View(), c.buttons, c.fileCommand);
        const int status = player.play();
        player.finish();
        // Needed in the fault cases as well: the play may not end without the box having come up
        // and returned an answer.
        ASSERT_TRUE(planter.answer.has_value());
        if (c.fault) {
            EXPECT_EQ(status, drive::Autoplayer::kFaultStatus);
            EXPECT_NE(errors.str().find(R"(a message box came up: "planted")"), std::string::npos)
                << errors.str();
        } else {
            EXPECT_EQ(status, 0) << errors.str();
            // A "no" where "cancel" is offered would let the new game go on.
            if (c.buttons == platform::MessageBoxButtons::YesNoCancel) {
                EXPECT_NE(*planter.answer, platform::MessageBoxAnswer::No);
            }
        }
    }
}

}  // namespace
