// SPDX-License-Identifier: GPL-3.0-or-later
// Saves made at any moment, played on the demo: a quick save comes back in another life
// of the program, a kill at any instant of a slot save leaves the old save or the new
// one whole, and a companion that is missing, damaged or not the .kva's leaves the
// day start to open.
#include "app/saves_anywhere.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "app/drive/drive_snapshot.h"
#include "app/file_commands.h"
#include "app/first_day_steps.h"
#include "app/play_companion.h"
#include "app/save_notice.h"
#include "platform/host/play_journal.h"
#include "platform/text/cp932.h"
#include "state/saved_game.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string StateOf(harness::GameHarness& game) {
    drive::DriveSnapshot state = game.state();
    state.lastMessageBox.clear();  // what the last box said is no part of the moment
    state.saves.clear();           // nor the saves on disk, which a save adds to
    return drive::snapshotJson(state);
}

CSavesAnywhere& Saves(harness::GameHarness& game) {
    return *game.app().Saves();
}

// Day 0 played to its choice scene: a moment the game waits for the player.
void PlayToChoice(harness::GameHarness& game) {
    game.advance(1000);
    first_day::StartDay(game);
    first_day::ConfirmCard(game);
    first_day::PlayToChoiceScene(game);
}

fs::path QuickSlot(harness::GameHarness& game) {
    return QuickSlotPath(game.home() / "saves");
}

TEST(SavesAnywhereTest, AQuickSaveComesBackInTheNextLifeOfTheProgram) {
    harness::GameHarness::Options next;
    std::string saved;
    platform::Bitmap picture;
    {
        harness::GameHarness game;
        ASSERT_TRUE(game.started()) << game.startError();
        PlayToChoice(game);
        first_day::PickCharacter(game);
        saved = StateOf(game);
        picture = game.picture();
        ASSERT_TRUE(game.key("F5"));
        ASSERT_TRUE(fs::exists(CompanionPath(QuickSlot(game))));
        // Played on, and the quick load in the same life comes back too.
        ASSERT_TRUE(game.click("TWOSHOT", {60, 20}));
        game.advance(4000);
        ASSERT_NE(StateOf(game), saved);
        ASSERT_TRUE(game.key("F9"));
        EXPECT_EQ(StateOf(game), saved);
        EXPECT_TRUE(game.picture() == picture);
        for (const fs::path& file : {QuickSlot(game), CompanionPath(QuickSlot(game))})
            next.homeFiles.push_back({"saves/" + file.filename().string(), readBytes(file)});
        game.quit();
    }
    harness::GameHarness game(next);
    ASSERT_TRUE(game.started()) << game.startError();
    game.advance(1000);
    ASSERT_TRUE(game.key("F9"));  // on the title screen
    EXPECT_EQ(StateOf(game), saved);
    EXPECT_TRUE(game.picture() == picture);
}

TEST(SavesAnywhereTest, LinesReadAfterTheDayStartAreUnreadInItsReplayAsTheyWereInPlay) {
    // Held Ctrl passes over read lines: in the replay the morning's lines, read since,
    // must wait for their clicks as they did.
    harness::GameHarness::Options options;
    options.homeFiles = {{"settings.ini", "[OPTIONS]\nSkipRead=1\n"}};
    harness::GameHarness game(options);
    ASSERT_TRUE(game.started()) << game.startError();
    ASSERT_TRUE(game.app().Comforts().options.skipRead);
    game.advance(1000);
    first_day::StartDay(game);
    first_day::ConfirmCard(game);
    game.host().keyDown(platform::Key::Ctrl);
    for (int line = 0; line < 3; ++line) {
        ASSERT_TRUE(game.click("MESSAGE", {200, 60}));
        game.advance(4000);
    }
    game.host().keyUp(platform::Key::Ctrl);
    const std::string saved = StateOf(game);
    ASSERT_TRUE(game.key("F5"));
    ASSERT_TRUE(game.key("F9"));
    EXPECT_EQ(StateOf(game), saved);
}

TEST(SavesAnywhereTest, CtrlZGoesBackChoiceByChoiceToTheDayStartAndNoFurther) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    game.advance(1000);
    first_day::StartDay(game);
    const std::string card = StateOf(game);
    first_day::ConfirmCard(game);
    first_day::PlayToChoiceScene(game);
    const std::string plates = StateOf(game);
    const platform::Bitmap platesPicture = game.picture();
    first_day::PickCharacter(game);
    ASSERT_TRUE(game.click("TWOSHOT", {60, 20}));
    game.advance(4000);

    ASSERT_TRUE(game.key("Ctrl+Z"));
    EXPECT_EQ(StateOf(game), plates);
    EXPECT_TRUE(game.picture() == platesPicture);
    ASSERT_TRUE(game.key("Ctrl+Z"));  // the card is no choice: the day start
    game.advance(3000);
    EXPECT_EQ(StateOf(game), card);
    ASSERT_TRUE(game.key("Ctrl+Z"));
    EXPECT_EQ(platform::cp932ToUtf8(Saves(game).Notice().Text()), "これ以上戻れません");
    EXPECT_EQ(StateOf(game), card);
}

TEST(SavesAnywhereTest, QuickSaveAndLoadSayWhyTheyCannot) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    game.advance(1000);
    ASSERT_TRUE(game.key("F9"));
    EXPECT_EQ(platform::cp932ToUtf8(Saves(game).Notice().Text()), "クイックセーブがありません");
    ASSERT_TRUE(game.key("F5"));  // the title has no day to come back to
    EXPECT_EQ(platform::cp932ToUtf8(Saves(game).Notice().Text()), "今はセーブできません");
    EXPECT_FALSE(fs::exists(QuickSlot(game)));
    PlayToChoice(game);
    ASSERT_TRUE(game.key("F5"));
    EXPECT_EQ(platform::cp932ToUtf8(Saves(game).Notice().Text()), "クイックセーブしました");
    EXPECT_TRUE(Saves(game).Notice().isVisible());
    game.advance(CSaveNoticeWnd::kShownTime + CSaveNoticeWnd::kFadeTime + 100);
    EXPECT_FALSE(Saves(game).Notice().isVisible());
}

// The slot's two files, read as a load would take them: the .kva, and the companion
// that brings it on (or nothing when it does not belong to the .kva).
struct SlotOnDisk {
    std::string kva;
    std::optional<PlayCompanion> companion;
};

SlotOnDisk ReadSlot(const fs::path& kva) {
    return {readBytes(kva), ReadCompanion(kva).companion};
}

TEST(SavesAnywhereTest, AKillAtAnyInstantOfASlotSaveLeavesTheOldSaveOrTheNewWhole) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    PlayToChoice(game);
    const fs::path slot = SlotPath(game.home() / "saves", 0);
    fs::create_directories(slot.parent_path());
    ASSERT_TRUE(Saves(game).Save(slot));
    const SlotOnDisk old = ReadSlot(slot);
    ASSERT_TRUE(old.companion);
    first_day::PickCharacter(game);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Saves(game).Save(slot));
    const SlotOnDisk fresh = ReadSlot(slot);
    ASSERT_TRUE(fresh.companion);
    ASSERT_NE(fresh.companion->journal, old.companion->journal);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count();
    std::mt19937 random(20270104);
    std::uniform_int_distribution<long> instant(0, oneSave * 3 / 2 + 500);
    for (int trial = 0; trial < 40; ++trial) {
        // Each trial starts from the old save, whole.
        writeBytes(slot, old.kva);
        writeBytes(CompanionPath(slot), EncodeCompanion(*old.companion));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(Saves(game).Save(slot) ? 0 : 1);
        usleep(static_cast<useconds_t>(instant(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const SlotOnDisk after = ReadSlot(slot);
        ASSERT_TRUE(after.companion) << "trial " << trial;
        SavedGame decoded;
        ASSERT_EQ(SavedGame::Decode(after.kva, decoded), SavedGame::Verdict::Ok) << trial;
        const std::string& journal = after.companion->journal;
        ASSERT_TRUE(journal == old.companion->journal || journal == fresh.companion->journal)
            << "trial " << trial;
        // The companion belongs to the .kva, or knows the .kva it replaced: a load then
        // finishes the new save.
        ASSERT_TRUE(after.kva == after.companion->savedGame ||
                    (after.companion->replacedDigest &&
                     SaveDigest(after.kva) == *after.companion->replacedDigest))
            << "trial " << trial;
    }
}

TEST(SavesAnywhereTest, WithoutItsCompanionOrWithABadOneASaveOpensAtItsDayStart) {
    harness::GameHarness game;
    ASSERT_TRUE(game.started()) << game.startError();
    PlayToChoice(game);
    const fs::path slot = SlotPath(game.home() / "saves", 3);
    fs::create_directories(slot.parent_path());
    ASSERT_TRUE(Saves(game).Save(slot));
    const SlotOnDisk saved = ReadSlot(slot);
    ASSERT_TRUE(saved.companion);
    // The day start as opening the .kva alone gives it.
    ASSERT_TRUE(game.app().FileCommands()->LoadGame(slot));
    game.app().FileCommands()->RestartLoadedDay();
    game.advance(10);
    const std::string dayStart = StateOf(game);

    std::string damaged = EncodeCompanion(*saved.companion);
    damaged[damaged.size() / 2] ^= 0x20;
    SavedGame other;
    ASSERT_EQ(SavedGame::Decode(saved.kva, other), SavedGame::Verdict::Ok);
    other.characters[0].affection += 5;
    struct Case {
        const char* what;
        std::optional<std::string> companion;  // nothing: none beside the .kva
        std::string kva;
        std::string message;  // the box that says so; empty for none
    };
    const Case cases[] = {
        {"no companion", std::nullopt, saved.kva, ""},
        {"a damaged companion", damaged, saved.kva, "途中の記録が壊れています。"},
        {"another .kva saved over it", EncodeCompanion(*saved.companion), other.Encode(),
         "途中の記録がこのデータと合いません。"},
    };
    for (const Case& c : cases) {
        PlayToChoice(game);
        fs::remove(CompanionPath(slot));
        if (c.companion) writeBytes(CompanionPath(slot), *c.companion);
        writeBytes(slot, c.kva);
        game.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        ASSERT_TRUE(Saves(game).Load(slot)) << c.what;
        game.advance(10);
        const drive::DriveSnapshot state = game.state();
        EXPECT_EQ(state.lastMessageBox.substr(0, c.message.size()), c.message) << c.what;
        EXPECT_EQ(state.game.phase, static_cast<int>(DayPhase::DayStart)) << c.what;
        if (c.kva == saved.kva) {
            EXPECT_EQ(StateOf(game), dayStart) << c.what;
        }
        game.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        game.advance(1000);
    }

    // Killed between its two files: the companion is the new save's, the .kva the one
    // it replaced. The load finishes the save and resumes it.
    PlayCompanion cutShort = *saved.companion;
    cutShort.replacedDigest = SaveDigest(saved.kva);
    cutShort.savedGame = other.Encode();
    writeBytes(CompanionPath(slot), EncodeCompanion(cutShort));
    writeBytes(slot, saved.kva);
    ASSERT_TRUE(Saves(game).Load(slot));
    EXPECT_EQ(readBytes(slot), cutShort.savedGame);
    EXPECT_EQ(game.state().game.affection[0], other.characters[0].affection);
    EXPECT_NE(game.state().game.phase, static_cast<int>(DayPhase::DayStart));
}

}  // namespace
